/*
 * Turns the export-csv arguments into a TransactionFilter, checks them and the company, and only
 * then asks transaction_list_csv_utf8 for the text, which is returned for standard output or
 * handed through write_text_file to the -o file.
 */
#include "CliDatabase.h"
#include "CommandOptions.h"
#include "CsvCommands.h"

#include "finance/Transactions.h"
#include "finance/csv/TransactionListExport.h"
#include "host/commands/FileCommands.h"
#include "records/Companies.h"
#include "storage/Error.h"

namespace zelvo::cli {

namespace {

const QString companyOption = QStringLiteral("--company");
const QString accountOption = QStringLiteral("--account");
const QString categoryOption = QStringLiteral("--category");
const QString typeOption = QStringLiteral("--type");
const QString tagOption = QStringLiteral("--tag");
const QString searchOption = QStringLiteral("--search");
const QString outputOption = QStringLiteral("-o");

void writeExport(const QString& path, const QString& text)
{
    try {
        write_text_file(path, text);
    } catch (const CommandError& error) {
        // Only a CommandError gets the path put in front, e.g. "out.csv: " followed by its
        // message; any other error passes through unchanged.
        throw CommandError(QStringLiteral("%1: %2").arg(path, error.message()));
    }
}

} // namespace

QString exportCsvCommand(const QStringList& arguments)
{
    const QString command = QStringLiteral("export-csv");
    const CommandOptions options(
        command, arguments,
        {companyOption, accountOption, categoryOption, typeOption, tagOption, searchOption, outputOption});
    if (!options.operands().isEmpty())
        throw ArgumentError(QStringLiteral("export-csv takes no operand: %1").arg(options.operands().first()));

    TransactionFilter filter;
    filter.companyId = options.required(companyOption);
    // An absent option and one given empty, such as "--account=", both leave an empty field here.
    filter.accountId = options.value(accountOption).value_or(QString());
    filter.categoryId = options.value(categoryOption).value_or(QString());
    filter.type = options.value(typeOption).value_or(QString());
    filter.tagId = options.value(tagOption).value_or(QString());
    filter.search = options.value(searchOption).value_or(QString());
    // An empty type skips the check, so "--type=" is accepted just like no --type at all.
    if (!filter.type.isEmpty() && !isTransactionType(filter.type))
        throw ArgumentError(QStringLiteral("--type must be expense, income or transfer"));
    const std::optional<QString> output = options.value(outputOption);
    if (output && output->isEmpty())
        throw ArgumentError(QStringLiteral("-o needs a file name"));

    // The database is opened only after every argument check has passed.
    CliDatabase database;
    Connection& connection = database.connection();
    if (!get_company(connection, filter.companyId))
        throw ArgumentError(QStringLiteral("unknown company: %1").arg(filter.companyId));
    const QString text = QString::fromUtf8(transaction_list_csv_utf8(connection, filter));
    if (!output)
        return text;
    writeExport(*output, text);
    // An empty result tells the caller there is nothing to print once the file is written.
    return {};
}

} // namespace zelvo::cli
