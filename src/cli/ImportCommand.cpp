/*
 * Imports bank statement files from the command line. runImport checks the options, reads the
 * bytes and settles the format before any database work; CSV files are handed to importCsvCommand
 * (or read into one statement for a dry run), while the other formats are parsed into statements,
 * one of which chosenStatement picks and import_statement_file writes into the account. A dry run
 * prints the statements as indented JSON and writes nothing. importCommand wraps it all, logging
 * any Error before passing it on.
 */
#include "CliDatabase.h"
#include "CommandOptions.h"
#include "CsvCommands.h"
#include "StatementCommands.h"

#include "finance/Accounts.h"
#include "finance/categorize/CategorizationTexts.h"
#include "finance/csv/ImportRows.h"
#include "finance/csv/ImportTexts.h"
#include "finance/csv/RememberedImportMappings.h"
#include "finance/csv/StatementFile.h"
#include "finance/csv/StatementImport.h"
#include "finance/statements/BankStatementReader.h"
#include "finance/statements/ClosingBalanceCheck.h"
#include "finance/statements/StatementFileBytes.h"
#include "finance/statements/StatementImportTexts.h"
#include "finance/statements/StatementImportWrite.h"
#include "finance/statements/StatementSummary.h"
#include "storage/Clock.h"
#include "storage/Error.h"
#include "storage/Logging.h"
#include "storage/RecordWrites.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zelvo::cli {

namespace {

const QString accountOption = QStringLiteral("--account");
const QString formatOption = QStringLiteral("--format");
const QString statementAccountOption = QStringLiteral("--statement-account");
const QString dryRunFlag = QStringLiteral("--dry-run");
const QString noRulesFlag = QStringLiteral("--no-rules");

// An empty text becomes JSON null, so absent summary fields read as null rather than "".
QJsonValue textOrNull(const QString& text) { return text.isEmpty() ? QJsonValue() : QJsonValue(text); }

QJsonObject statementJson(const BankStatement& statement)
{
    const StatementSummary summary = summarize_statement(statement);
    // The closing balance is printed with the summary's fraction digits; with no closing balance
    // the field is null.
    return QJsonObject{
        {QStringLiteral("account"), textOrNull(summary.account)},
        {QStringLiteral("currency"), textOrNull(summary.currency)},
        {QStringLiteral("count"), qint64(summary.count)},
        {QStringLiteral("sum"), statement_sum_text(summary)},
        {QStringLiteral("first"), textOrNull(summary.first)},
        {QStringLiteral("last"), textOrNull(summary.last)},
        {QStringLiteral("closingBalance"),
         statement.closingBalance ? textOrNull(decimal_amount_text(*statement.closingBalance, summary.fractionDigits))
                                  : QJsonValue()},
        {QStringLiteral("closingDate"), textOrNull(statement.closingDate)},
    };
}

} // namespace

QString statements_dry_run_json(StatementFormat format, const QList<BankStatement>& statements)
{
    QJsonArray list;
    for (const BankStatement& statement : statements)
        list.append(statementJson(statement));
    const QJsonObject report{{QStringLiteral("format"), statement_format_name(format)},
                             {QStringLiteral("statements"), list}};
    // An empty statement list still gives a report, with an empty statements array.
    return QString::fromUtf8(QJsonDocument(report).toJson(QJsonDocument::Indented));
}

namespace {

Account importAccount(Connection& connection, const QString& id)
{
    // An unknown id and an archived account both stop the import; the archived message names the
    // account rather than its id.
    const std::optional<Account> account = getRecord<Account>(connection, id);
    if (!account)
        throw ArgumentError(QStringLiteral("unknown account: %1").arg(id));
    if (account->isArchived)
        throw ArgumentError(QStringLiteral("account %1 is archived").arg(account->name));
    return *account;
}

// The kept rows of a CSV file as one statement, read with the mapping import-csv would use.
BankStatement csvStatement(const QByteArray& bytes, const std::optional<QString>& accountId)
{
    // Without an account the rows are read with defaultCurrency, as not a liability, and with the
    // current year as reference year.
    ImportContext context{defaultCurrency, false, Clock::current().today().year()};
    std::optional<Account> account;
    if (accountId) {
        // The database is open only inside this block, long enough to read the account.
        CliDatabase database;
        account = importAccount(database.connection(), *accountId);
        context = {account->currency, isLiabilityType(account->type), context.referenceYear};
    }
    StatementImport statement(decode_statement_bytes(bytes), context);
    // A file with no data rows is an ArgumentError before any remembered mapping is looked up.
    if (statement.table().dataRowCount() == 0)
        throw ArgumentError(import_no_data_rows_text());
    if (account) {
        // With an account, a mapping remembered for that account and this table replaces the one
        // the statement found itself.
        const RememberedImportMappings memory(RememberedImportMappings::defaultFilePath());
        if (const std::optional<ImportMapping> remembered = memory.find(account->id, statement.table()))
            statement.setMapping(*remembered);
    }
    BankStatement result;
    if (account)
        result.currency = account->currency;
    // Each row is read with the final mapping; rows that are not kept are dropped, and each kept
    // one carries its line number from the file.
    const ImportRowReader reader(statement.mapping(), statement.analysis(), context.referenceYear);
    StatementTable::Rows rows = statement.table().rows();
    QStringList cells;
    while (rows.next(cells)) {
        const ImportRow row = reader.read(cells, rows.line());
        if (!row.isKept())
            continue;
        BankStatementEntry entry;
        entry.date = *row.date;
        entry.amount = *row.amount;
        entry.payee = row.payee;
        entry.description = row.notes;
        entry.line = row.line;
        result.entries.append(entry);
    }
    return result;
}

QString statementList(const QList<BankStatement>& statements)
{
    QStringList lines;
    for (const BankStatement& statement : statements)
        lines.append(statement_summary_line(summarize_statement(statement)));
    // Joins each statement's summary line with "; " for the error messages below.
    return lines.join(QStringLiteral("; "));
}

// The statement of the file to import: the one named, else the only one (or the only one with entries).
const BankStatement& chosenStatement(const QList<BankStatement>& statements, const std::optional<QString>& named)
{
    if (named) {
        QList<const BankStatement*> matches;
        for (const BankStatement& statement : statements) {
            // The name is compared through statement_account_matches and must match exactly one
            // statement; the error lists every statement of the file either way.
            if (statement_account_matches(statement.account, *named))
                matches.append(&statement);
        }
        if (matches.size() == 1)
            return *matches.first();
        throw ArgumentError((matches.isEmpty()
                                 ? QStringLiteral("no statement of the file is for account %1; it holds: %2")
                                 : QStringLiteral("more than one statement of the file matches account %1; give the "
                                                  "whole number; it holds: %2"))
                                .arg(*named, statementList(statements)));
    }
    // A single statement is taken even when it has no entries.
    if (statements.size() == 1)
        return statements.first();
    const BankStatement* withEntries = nullptr;
    qsizetype count = 0;
    // Otherwise exactly one statement with entries is taken: of three statements where only one
    // has entries, that one is used, while two with entries, none with entries, or an empty file
    // all give the error.
    for (const BankStatement& statement : statements) {
        if (!statement.entries.isEmpty()) {
            withEntries = &statement;
            ++count;
        }
    }
    if (count == 1)
        return *withEntries;
    throw ArgumentError(QStringLiteral("the file holds %1 statements; choose one with --statement-account "
                                       "(the account number or its last four digits): %2")
                            .arg(statements.size())
                            .arg(statementList(statements)));
}

} // namespace

QString import_statement_file(const BankStatementFile& file, const QString& accountId,
                              const std::optional<QString>& statementAccount, bool categorize)
{
    // The statement is chosen before the database is opened, so an ambiguous file fails without
    // touching it; the reference points into file.statements.
    const BankStatement& statement = chosenStatement(file.statements, statementAccount);
    CliDatabase database;
    Connection& connection = database.connection();
    const Account account = importAccount(connection, accountId);
    // The target takes the account's company, id and currency; categorize comes from the caller,
    // which passes false for --no-rules.
    const TransactionImportTarget target{account.companyId, account.id, account.currency, QString(), categorize};
    const TransactionImportResult result = import_bank_statement(connection, target, statement);
    // The output has the result line, then a categorization line only when that text is non-empty,
    // then a closing-balance line only when a difference is reported, each ending in a newline.
    QString out = statement_import_result_text(result) + u'\n';
    if (const QString categorized = import_categorized_text(result.categorizedByRule, result.categorizedBySuggestion);
        !categorized.isEmpty())
        out += categorized + u'\n';
    if (const auto difference = closing_balance_difference(connection, account.id, account.currency, statement))
        out += closing_balance_difference_text(*difference) + u'\n';
    return out;
}

namespace {

QString runImport(const QStringList& arguments)
{
    const CommandOptions options(QStringLiteral("import"), arguments,
                                 {accountOption, formatOption, statementAccountOption}, {dryRunFlag, noRulesFlag});
    // Exactly one operand is allowed: no FILE and two files are both errors.
    if (options.operands().size() != 1)
        throw ArgumentError(QStringLiteral("import needs one FILE"));
    const QString path = options.operands().first();
    std::optional<StatementFormat> forced;
    if (const std::optional<QString> name = options.value(formatOption)) {
        forced = statement_format_from_name(*name);
        if (!forced)
            throw ArgumentError(QStringLiteral("--format must be csv, ofx, qif, camt053 or mt940"));
    }
    const bool dryRun = options.flag(dryRunFlag);
    const std::optional<QString> accountId = options.value(accountOption);
    // A dry run is the only way to go without --account.
    if (!dryRun && !accountId)
        throw ArgumentError(QStringLiteral("import needs --account ID (or --dry-run)"));

    // The file is read and checked before the database is touched.
    const QByteArray bytes = read_statement_bytes(path);
    // A --format given overrides detection; otherwise the format is detected from the bytes.
    const StatementFormat format = forced.value_or(detect_statement_format(bytes));
    if (format == StatementFormat::Csv) {
        // --statement-account is rejected for CSV even on a dry run, since a CSV file is read as
        // one statement.
        if (options.value(statementAccountOption))
            throw ArgumentError(QStringLiteral("--statement-account is for files with several statements, not CSV"));
        if (dryRun)
            return statements_dry_run_json(format, {csvStatement(bytes, accountId)});
        // Duplicates are skipped whatever the format, as for the structured ones.
        QStringList csvArguments{accountOption, *accountId, QStringLiteral("--skip-duplicates")};
        if (options.flag(noRulesFlag))
            csvArguments.append(noRulesFlag);
        // The arguments end with "--" so a path starting with a dash reaches importCsvCommand as
        // its FILE operand, not as an option.
        return importCsvCommand(csvArguments + QStringList{QStringLiteral("--"), path});
    }
    // Other formats are parsed once, and the dry run reports the format the reader returns.
    const BankStatementFile file = read_bank_statements(bytes, format);
    if (dryRun)
        return statements_dry_run_json(file.format, file.statements);
    // Rules are applied unless --no-rules is given.
    return import_statement_file(file, *accountId, options.value(statementAccountOption), !options.flag(noRulesFlag));
}

} // namespace

QString importCommand(const QStringList& arguments)
{
    try {
        return runImport(arguments);
    } catch (const Error& error) {
        // The failure is logged under the CSV category, then rethrown unchanged so the caller
        // still sees the original error type and message.
        qCWarning(lcCsv) << "import failed:" << error.message();
        throw;
    }
}

} // namespace zelvo::cli
