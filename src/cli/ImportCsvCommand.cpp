#include "CliDatabase.h"
#include "CommandOptions.h"
#include "CsvCommands.h"

#include "finance/Accounts.h"
#include "finance/Money.h"
#include "finance/Transactions.h"
#include "finance/csv/ImportRows.h"
#include "finance/csv/ImportTexts.h"
#include "finance/csv/TransactionImport.h"
#include "host/commands/FileCommands.h"
#include "storage/Error.h"
#include "storage/RecordWrites.h"

namespace zelvo::cli {

namespace {

const QString accountOption = QStringLiteral("--account");
const QString categoryOption = QStringLiteral("--category");
const QString mapOption = QStringLiteral("--map");
const QString dryRunFlag = QStringLiteral("--dry-run");

// The preview shows as many kept rows as the dialog's.
constexpr qsizetype previewRows = 10;

struct MappedField {
    const char* name;
    std::optional<qsizetype> ImportMapping::*column;
};

constexpr MappedField mappedFields[] = {
    {"date", &ImportMapping::date},
    {"payee", &ImportMapping::payee},
    {"amount", &ImportMapping::amount},
    {"notes", &ImportMapping::notes},
};

const MappedField* fieldNamed(QStringView name)
{
    for (const MappedField& field : mappedFields) {
        if (name == QLatin1String(field.name))
            return &field;
    }
    return nullptr;
}

// Lays "--map date=N,payee=N,..." over the mapping found from the header. N counts from 1; "none" unmaps.
void applyMapOption(const QString& option, qsizetype columnCount, ImportMapping& mapping)
{
    for (const QString& part : option.split(u',')) {
        const qsizetype equals = part.indexOf(u'=');
        if (equals < 0)
            throw ArgumentError(QStringLiteral("--map takes FIELD=N pairs separated by commas, not: %1").arg(part));
        const QString name = part.left(equals).trimmed();
        const QString value = part.mid(equals + 1).trimmed();
        const MappedField* field = fieldNamed(name);
        if (!field)
            throw ArgumentError(QStringLiteral("unknown field in --map: %1 (date, payee, amount or notes)").arg(name));
        if (value == u"none") {
            (mapping.*field->column).reset();
            continue;
        }
        bool isNumber = false;
        const qsizetype position = value.toLongLong(&isNumber);
        if (!isNumber || position < 1 || position > columnCount) {
            throw ArgumentError(QStringLiteral("--map %1=%2: the file's columns are numbered 1 to %3")
                                    .arg(name, value)
                                    .arg(columnCount));
        }
        mapping.*field->column = position - 1;
    }
}

QString fileText(const QString& path)
{
    try {
        return read_text_file(path);
    } catch (const CommandError& error) {
        throw CommandError(QStringLiteral("%1: %2").arg(path, error.message()));
    }
}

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

void checkCategory(Connection& connection, const QString& id)
{
    if (!getRecord<TransactionCategory>(connection, id))
        throw ArgumentError(QStringLiteral("unknown category: %1").arg(id));
}

// "date=1 (Posting Date), payee=3 (Description), amount=4 (Amount), notes=none": the mapping in --map's own terms.
QString mappingLine(const ImportMapping& mapping, const QStringList& header)
{
    QStringList parts;
    for (const MappedField& field : mappedFields) {
        const std::optional<qsizetype> column = mapping.*field.column;
        parts.append(column ? QStringLiteral("%1=%2 (%3)")
                                  .arg(QLatin1String(field.name))
                                  .arg(*column + 1)
                                  .arg(import_column_label(header.value(*column), *column))
                            : QStringLiteral("%1=none").arg(QLatin1String(field.name)));
    }
    return QStringLiteral("Columns: ") + parts.join(QStringLiteral(", "));
}

// A cell on one line of the tab-separated preview.
QString previewCell(QString text)
{
    for (QChar& c : text) {
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    }
    return text;
}

QString previewText(const ImportTable& table, const ImportMapping& mapping, const QList<ImportRow>& kept,
                    const QString& currency)
{
    QString text = mappingLine(mapping, table.header) + u'\n';
    if (kept.isEmpty()) {
        text += QStringLiteral("Map at least Date and Amount to see a preview.\n");
    } else {
        text += QStringLiteral("Date\tPayee\tAmount\n");
        for (const ImportRow& row : kept.first(std::min(previewRows, kept.size())))
            text += QStringLiteral("%1\t%2\t%3\n")
                        .arg(*row.date, previewCell(row.payee), format_money(row.amount, currency));
    }
    return text + import_count_text(kept.size(), table.dataRows.size()) + u'\n';
}

void checkImportable(const ImportMapping& mapping, const QList<ImportRow>& kept, qsizetype dataRows)
{
    for (const auto& [field, column] : {std::pair{"date", mapping.date}, std::pair{"amount", mapping.amount}}) {
        if (!column) {
            throw ArgumentError(QStringLiteral("no column of the file was found for the %1; name it with --map %1=N "
                                               "(columns count from 1)")
                                    .arg(QLatin1String(field)));
        }
    }
    if (kept.isEmpty())
        throw ArgumentError(import_count_text(0, dataRows));
}

} // namespace

QString importCsvCommand(const QStringList& arguments)
{
    const QString command = QStringLiteral("import-csv");
    const CommandOptions options(command, arguments, {accountOption, categoryOption, mapOption}, {dryRunFlag});
    if (options.operands().size() != 1)
        throw ArgumentError(QStringLiteral("import-csv needs one FILE"));
    const QString accountId = options.required(accountOption);

    // The file is read and checked before the database is touched.
    const std::optional<ImportTable> table = read_import_table(fileText(options.operands().first()));
    if (!table)
        throw ArgumentError(import_no_data_rows_text());
    ImportMapping mapping = preset_import_mapping(table->header);
    if (const std::optional<QString> map = options.value(mapOption))
        applyMapOption(*map, table->header.size(), mapping);

    CliDatabase database;
    Connection& connection = database.connection();
    const Account account = importAccount(connection, accountId);
    const QString categoryId = options.value(categoryOption).value_or(QString());
    if (!categoryId.isEmpty())
        checkCategory(connection, categoryId);

    const QList<ImportRow> kept = kept_import_rows(table->dataRows, mapping);
    if (options.flag(dryRunFlag))
        return previewText(*table, mapping, kept, account.currency);

    checkImportable(mapping, kept, table->dataRows.size());
    const TransactionImportResult result =
        import_transactions(connection, {account.companyId, account.id, account.currency, categoryId}, kept);
    return import_result_text(result.imported, result.failed) + u'\n';
}

} // namespace zelvo::cli
