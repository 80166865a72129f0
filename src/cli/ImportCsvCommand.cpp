/*
 * Implements the import-csv command, which reads a bank statement file and turns its rows into
 * transactions of one account, or previews them with --dry-run. The steps run in a fixed order.
 * First the options are checked, then the file is read, and only then is the database opened to
 * look up the account and category. A StatementImport holds the parsed table. Its proposed mapping
 * is replaced by the one remembered for this account and header, then corrected by the options.
 * The mapping is remembered again only after import_statement has stored the rows.
 */
#include "CliDatabase.h"
#include "CommandOptions.h"
#include "CsvCommands.h"

#include "finance/Accounts.h"
#include "finance/Money.h"
#include "finance/Transactions.h"
#include "finance/categorize/CategorizationTexts.h"
#include "finance/csv/ExistingTransactions.h"
#include "finance/csv/ImportTexts.h"
#include "finance/csv/RememberedImportMappings.h"
#include "finance/csv/StatementImport.h"
#include "finance/csv/TransactionImport.h"
#include "storage/Clock.h"
#include "storage/Error.h"
#include "storage/RecordWrites.h"
#include "storage/Transaction.h"

namespace zelvo::cli {

namespace {

// Options that take a value; the flags below take none. Both lists are handed to CommandOptions in
// importCsvCommand, so a name added here must also be added there to be accepted.
const QString accountOption = QStringLiteral("--account");
const QString categoryOption = QStringLiteral("--category");
const QString mapOption = QStringLiteral("--map");
const QString dateOrderOption = QStringLiteral("--date-order");
const QString decimalOption = QStringLiteral("--decimal");
const QString skipLinesOption = QStringLiteral("--skip-lines");
const QString headerFlag = QStringLiteral("--header");
const QString noHeaderFlag = QStringLiteral("--no-header");
const QString reverseSignFlag = QStringLiteral("--reverse-sign");
const QString skipDuplicatesFlag = QStringLiteral("--skip-duplicates");
const QString quotesAsTextFlag = QStringLiteral("--quotes-as-text");
const QString dryRunFlag = QStringLiteral("--dry-run");
const QString noRulesFlag = QStringLiteral("--no-rules");

// The preview shows as many rows as the dialog's.
constexpr qsizetype previewRows = 10;

// Linear search of kImportFields by key. It returns a pointer into that table, whose entry's
// column member pointer selects the mapping field, or null for an unknown name so the caller can
// report it.
const ImportFieldLabel* fieldNamed(QStringView name)
{
    for (const ImportFieldLabel& field : kImportFields) {
        if (name == QLatin1String(field.key))
            return &field;
    }
    return nullptr;
}

// Lays "--map date=N,payee=N,..." over the proposed mapping. N counts from 1; "none" unmaps.
void applyMapOption(const QString& option, qsizetype columnCount, ImportMapping& mapping)
{
    // An empty part, for example from a trailing comma, has no '=' and is rejected like any other
    // malformed pair.
    for (const QString& part : option.split(u',')) {
        const qsizetype equals = part.indexOf(u'=');
        if (equals < 0)
            throw ArgumentError(QStringLiteral("--map takes FIELD=N pairs separated by commas, not: %1").arg(part));
        const QString name = part.left(equals).trimmed();
        const QString value = part.mid(equals + 1).trimmed();
        const ImportFieldLabel* field = fieldNamed(name);
        if (!field) {
            throw ArgumentError(QStringLiteral("unknown field in --map: %1 (date, payee, amount, notes, debit, credit, "
                                               "direction or category)")
                                    .arg(name));
        }
        // The field's member pointer reaches the optional column in the mapping, so "none" clears
        // that one field and moves on.
        if (value == u"none") {
            (mapping.*field->column).reset();
            continue;
        }
        bool isNumber = false;
        // The number is 1-based as shown to the user and stored 0-based. With 5 columns, "payee=3"
        // stores index 2, while "payee=0", "payee=6" or "payee=x" throw.
        const qsizetype position = value.toLongLong(&isNumber);
        if (!isNumber || position < 1 || position > columnCount) {
            throw ArgumentError(QStringLiteral("--map %1=%2: the file's columns are numbered 1 to %3")
                                    .arg(name, value)
                                    .arg(columnCount));
        }
        mapping.*field->column = position - 1;
    }
    // Debit and credit replace a single amount column; naming one of them unmaps the other shape.
    if (option.contains(QStringLiteral("debit=")) || option.contains(QStringLiteral("credit="))) {
        // The substring test looks at the whole option text. For example, "debit=2,credit=3"
        // clears a remembered amount column once the mapping really uses debit and credit.
        if (mapping.usesDebitCredit())
            mapping.amount.reset();
    } else if (option.contains(QStringLiteral("amount=")) && mapping.amount) {
        // "amount=none" also contains "amount=", but the amount was just reset, so debit and
        // credit are left alone.
        mapping.debit.reset();
        mapping.credit.reset();
    }
}

// Called once early, only to fail fast on a bad value, and again when the mapping is built, so
// both calls give the same answer for the same text.
DateOrder dateOrderOf(const QString& value)
{
    if (value == u"day-first")
        return DateOrder::DayFirst;
    if (value == u"month-first")
        return DateOrder::MonthFirst;
    if (value == u"year-first")
        return DateOrder::YearFirst;
    if (value == u"detected")
        return DateOrder::Detected;
    throw ArgumentError(QStringLiteral("--date-order must be detected, day-first, month-first or year-first"));
}

DecimalSeparator decimalOf(const QString& value)
{
    if (value == u"full-stop")
        return DecimalSeparator::FullStop;
    if (value == u"comma")
        return DecimalSeparator::Comma;
    if (value == u"detected")
        return DecimalSeparator::Detected;
    throw ArgumentError(QStringLiteral("--decimal must be detected, full-stop or comma"));
}

// Detected, and any value not listed, falls through to "detected".
QString dateOrderText(DateOrder order)
{
    switch (order) {
    case DateOrder::DayFirst:
        return QStringLiteral("day first");
    case DateOrder::MonthFirst:
        return QStringLiteral("month first");
    case DateOrder::YearFirst:
        return QStringLiteral("year first");
    case DateOrder::Detected:
        break;
    }
    return QStringLiteral("detected");
}

// Any separator other than Comma prints "full stop". Callers pass the separator resolved by the
// statement.
QString separatorText(DecimalSeparator separator)
{
    return separator == DecimalSeparator::Comma ? QStringLiteral("comma") : QStringLiteral("full stop");
}

QString delimiterText(QChar delimiter)
{
    switch (delimiter.unicode()) {
    case u',':
        return QStringLiteral("comma");
    case u';':
        return QStringLiteral("semicolon");
    case u'\t':
        return QStringLiteral("tab");
    case u'|':
        return QStringLiteral("vertical bar");
    default:
        // Other delimiters print as four lowercase hex digits, so ':' shows as "U+003a".
        return QStringLiteral("U+%1").arg(delimiter.unicode(), 4, 16, QLatin1Char('0'));
    }
}

// Returns the account by value. Archived accounts are refused just like unknown ids.
Account importAccount(Connection& connection, const QString& id)
{
    const std::optional<Account> account = getRecord<Account>(connection, id);
    if (!account)
        throw ArgumentError(QStringLiteral("unknown account: %1").arg(id));
    // The dialog offers only the accounts in use.
    if (account->isArchived)
        throw ArgumentError(QStringLiteral("account %1 is archived").arg(account->name));
    return *account;
}

// Only checks that the category exists; the id itself is passed on unchanged to the import target.
void checkCategory(Connection& connection, const QString& id)
{
    if (!getRecord<TransactionCategory>(connection, id))
        throw ArgumentError(QStringLiteral("unknown category: %1").arg(id));
}

// "date=1 (Posting Date), payee=3 (Description), amount=4 (Amount), notes=none": the mapping in --map's own terms.
// Debit, credit, direction and category appear when they are mapped.
// A cell or header quoted in a message or the preview: on one line, and cut after kShownCellLength characters, so a
// file with one enormous cell (a one-line file of megabytes) does not print it whole.
constexpr qsizetype kShownCellLength = 80;

// A 100-character cell becomes its first 79 characters plus one ellipsis, 80 in all. Tabs and line
// breaks become spaces so the tab-separated preview keeps one row per line.
QString shownCell(QStringView cell)
{
    QString text =
        cell.size() > kShownCellLength ? cell.left(kShownCellLength - 1).toString() + QChar(0x2026) : cell.toString();
    for (QChar& c : text) {
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    }
    return text;
}

QString mappingLine(const ImportMapping& mapping, const StatementTable& table)
{
    QStringList parts;
    for (const ImportFieldLabel& field : kImportFields) {
        const std::optional<qsizetype> column = mapping.*field.column;
        // These four fields print as "field=none" when unmapped, so the line always shows the
        // basic shape.
        const bool always = QLatin1String(field.key) == u"date" || QLatin1String(field.key) == u"payee" ||
                            QLatin1String(field.key) == u"amount" || QLatin1String(field.key) == u"notes";
        if (column) {
            // The column index is printed 1-based to match --map. Index 0 with header "Posting
            // Date" prints "date=1 (Posting Date)".
            parts.append(QStringLiteral("%1=%2 (%3)")
                             .arg(QLatin1String(field.key))
                             .arg(*column + 1)
                             .arg(shownCell(table.columnLabel(*column))));
        } else if (always) {
            parts.append(QStringLiteral("%1=none").arg(QLatin1String(field.key)));
        }
    }
    return parts.join(QStringLiteral(", "));
}

// Builds the lines shown above the preview: file format, whether this is a recognised own export,
// date order, decimal separators, sign and the column mapping.
QString detectionText(const StatementImport& statement, bool remembered)
{
    const StatementTable& table = statement.table();
    const StatementLayout& layout = table.layout();
    const ImportMapping& mapping = statement.mapping();
    QString text =
        QStringLiteral("File: %1, %2-separated, %3 line(s) skipped at top, %4\n")
            .arg(statement.source().encoding, delimiterText(layout.format.delimiter))
            .arg(layout.skipLines)
            .arg(layout.firstRowIsHeader ? QStringLiteral("first row is a header") : QStringLiteral("no header row"));
    if (statement.analysis().ownExport)
        text += QStringLiteral("Recognised as this program's own export: the direction comes from Type.\n");
    if (mapping.date) {
        // The date order is explained from the date column's profile only when it was detected; a
        // value given with --date-order is reported as "chosen".
        const ColumnProfile& date = statement.analysis().columns.value(*mapping.date);
        text += QStringLiteral("Date order: %1 (%2)\n")
                    .arg(dateOrderText(statement.dateOrder()),
                         mapping.dateOrder == DateOrder::Detected ? date.dateOrderReason : QStringLiteral("chosen"));
    }
    for (const std::optional<qsizetype>& column : {mapping.amount, mapping.debit, mapping.credit}) {
        // Skips unmapped columns, and skips the amount column when debit and credit are in use, so
        // only the columns that are actually read get a separator line.
        if (!column || (mapping.usesDebitCredit() && column == mapping.amount))
            continue;
        const ColumnProfile& profile = statement.analysis().columns.value(*column);
        text += QStringLiteral("Decimal separator of %1: %2 (%3)\n")
                    .arg(shownCell(table.columnLabel(*column)), separatorText(statement.decimalSeparator(column)),
                         mapping.decimalSeparator == DecimalSeparator::Detected ? profile.decimalReason
                                                                                : QStringLiteral("chosen"));
    }
    if (mapping.reverseSign)
        text += QStringLiteral("Sign: reversed (positive amounts are expenses)\n");
    text +=
        (remembered ? QStringLiteral("Columns (as last confirmed for this account): ") : QStringLiteral("Columns: ")) +
        mappingLine(mapping, table) + u'\n';
    return text;
}

QString previewText(const StatementImport& statement, const ImportPreview& preview, const QString& currency,
                    bool remembered)
{
    QString text = detectionText(statement, remembered);
    // When no row is kept and the mapping lacks its required fields, a hint replaces the row
    // table.
    if (preview.kept == 0 && !statement.mapping().isComplete()) {
        text += QStringLiteral("Map at least Date and Amount to see a preview.\n");
    } else {
        text += QStringLiteral("Date\tPayee\tAmount\n");
        for (const ImportRow& row : preview.rows) {
            text += QStringLiteral("%1\t%2\t%3")
                        .arg(row.date.value_or(QStringLiteral("?")), shownCell(row.payee),
                             row.amount ? format_money(*row.amount, currency) : QStringLiteral("?"));
            // Rows that were left out still appear in place, with their line number and reason.
            if (!row.isKept())
                text += QStringLiteral("\t(line %1 left out: %2)").arg(row.line).arg(left_out_reason_text(row.leftOut));
            text += u'\n';
        }
        for (const ImportRow& row : preview.leftOutRows) {
            // Left-out rows beyond the last shown row are listed after it; those within the shown
            // range already appeared inline.
            if (row.line > preview.rows.constLast().line)
                text += QStringLiteral("Line %1 left out: %2\n").arg(row.line).arg(left_out_reason_text(row.leftOut));
        }
    }
    // The totals cover every data row of the file, not just the previewed ones.
    text += import_count_text(preview.kept, preview.dataRows, preview.leftOutBy) + u'\n';
    if (preview.alreadyImported > 0)
        text += import_already_imported_text(preview.alreadyImported) + u'\n';
    return text;
}

} // namespace

// Returns the text to print. Any input problem is raised as an ArgumentError before anything is
// written.
QString importCsvCommand(const QStringList& arguments)
{
    const QString command = QStringLiteral("import-csv");
    const CommandOptions options(
        command, arguments, {accountOption, categoryOption, mapOption, dateOrderOption, decimalOption, skipLinesOption},
        {dryRunFlag, headerFlag, noHeaderFlag, reverseSignFlag, skipDuplicatesFlag, quotesAsTextFlag, noRulesFlag});
    if (options.operands().size() != 1)
        throw ArgumentError(QStringLiteral("import-csv needs one FILE"));
    const QString accountId = options.required(accountOption);
    if (options.flag(headerFlag) && options.flag(noHeaderFlag))
        throw ArgumentError(QStringLiteral("--header and --no-header exclude each other"));
    std::optional<qsizetype> skipLines;
    if (const auto value = options.value(skipLinesOption)) {
        bool isNumber = false;
        // "-1" and "abc" are both rejected; 0 is allowed.
        skipLines = value->toLongLong(&isNumber);
        if (!isNumber || *skipLines < 0)
            throw ArgumentError(QStringLiteral("--skip-lines takes a number of lines, 0 or more"));
    }
    // Checked now, so a mistyped option fails before the file is read.
    const std::optional<QString> dateOrder = options.value(dateOrderOption);
    if (dateOrder)
        dateOrderOf(*dateOrder);
    const std::optional<QString> decimal = options.value(decimalOption);
    if (decimal)
        decimalOf(*decimal);

    // The file is read and checked before the database is touched.
    StatementText text = read_statement_file(options.operands().first());

    CliDatabase database;
    Connection& connection = database.connection();
    const Account account = importAccount(connection, accountId);
    const QString categoryId = options.value(categoryOption).value_or(QString());
    if (!categoryId.isEmpty())
        checkCategory(connection, categoryId);

    // The same context goes to the StatementImport and to import_statement, so the preview and the
    // stored rows read amounts and dates the same way.
    const ImportContext context{account.currency, isLiabilityType(account.type), Clock::current().today().year()};
    StatementImport statement(std::move(text), context);
    // These settings change which lines are data, so they are applied before the data row count is
    // checked.
    if (options.flag(quotesAsTextFlag))
        statement.setQuotesAsText(true);
    if (skipLines)
        statement.setSkipLines(*skipLines);
    if (options.flag(headerFlag) || options.flag(noHeaderFlag))
        statement.setFirstRowIsHeader(options.flag(headerFlag));
    if (statement.table().dataRowCount() == 0)
        throw ArgumentError(import_no_data_rows_text());

    // The mapping confirmed last time for this header and account comes first; the options correct it.
    const RememberedImportMappings memory(RememberedImportMappings::defaultFilePath());
    ImportMapping mapping = statement.mapping();
    const std::optional<ImportMapping> remembered = memory.find(account.id, statement.table());
    // A remembered mapping replaces the proposed one whole, not field by field.
    if (remembered)
        mapping = *remembered;
    if (const std::optional<QString> map = options.value(mapOption))
        applyMapOption(*map, statement.table().columnCount(), mapping);
    if (dateOrder)
        mapping.dateOrder = dateOrderOf(*dateOrder);
    if (decimal)
        mapping.decimalSeparator = decimalOf(*decimal);
    if (options.flag(reverseSignFlag))
        mapping.reverseSign = !mapping.reverseSign;
    statement.setMapping(mapping);

    const bool skipDuplicates = options.flag(skipDuplicatesFlag);
    // The dry run never writes. Existing transactions are loaded only with --skip-duplicates, so
    // that the preview can count rows already imported.
    if (options.flag(dryRunFlag)) {
        std::optional<ExistingTransactions> existing;
        if (skipDuplicates)
            existing = ExistingTransactions::load(connection, account.id);
        QString out = previewText(statement, statement.preview(existing ? &*existing : nullptr, previewRows),
                                  account.currency, remembered && mapping == *remembered);
        if (const std::optional<QString> problem = statement.table().problem())
            out += *problem + u'\n';
        return out;
    }

    // A table problem is only appended in a dry run, but it stops a real import.
    if (const std::optional<QString> problem = statement.table().problem())
        throw ArgumentError(*problem + QStringLiteral(" (see --quotes-as-text)"));
    database.checkBeforeWrite();
    // The date is always required. The amount is required unless debit and credit are mapped
    // instead.
    for (const auto& [field, column] : {std::pair{"date", mapping.date}, std::pair{"amount", mapping.amount}}) {
        if (!column && !(QLatin1String(field) == u"amount" && mapping.usesDebitCredit())) {
            throw ArgumentError(QStringLiteral("no column of the file was found for the %1; name it with --map %1=N "
                                               "(columns count from 1)")
                                    .arg(QLatin1String(field)));
        }
    }
    // A preview with no rows and no duplicate check, used only to count kept rows and to refuse a
    // file where none would be imported.
    const ImportPreview counts = statement.preview(nullptr, 0);
    if (counts.kept == 0)
        throw ArgumentError(import_count_text(0, counts.dataRows, counts.leftOutBy));

    // The final field turns categorisation rules on unless --no-rules is given.
    const TransactionImportTarget target{account.companyId, account.id, account.currency, categoryId,
                                         !options.flag(noRulesFlag)};
    const TransactionImportResult result =
        import_statement(connection, target, statement.table(), mapping, statement.analysis(), context, skipDuplicates);
    QString out = import_result_text(result.imported, result.failed) + u'\n';
    if (const QString leftOut = import_left_out_text(result.leftOutBy); !leftOut.isEmpty())
        out += leftOut + u'\n';
    if (const QString categorized = import_categorized_text(result.categorizedByRule, result.categorizedBySuggestion);
        !categorized.isEmpty())
        out += categorized + u'\n';
    try {
        // The catch returns at once, so on that path the output ends with the mapping message.
        memory.remember(account.id, statement.table(), mapping);
    } catch (const CommandError& error) {
        // The transactions are stored; only the proposal for next time is lost, and the message says so.
        return out + QStringLiteral("The column mapping could not be remembered: %1\n").arg(error.message());
    }
    if (result.alreadyImported > 0)
        out += import_skipped_text(result.alreadyImported) + u'\n';
    return out;
}

} // namespace zelvo::cli
