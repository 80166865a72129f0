/*
 * Parses the command line and dispatches it. Leading options are taken first: --help and --version
 * end the run at once, and --data-dir sets the data directory override. The command then picks
 * listOperations, call or runCommand with one of the command functions. call looks the operation
 * up in the registry and checks the JSON arguments against the operation's keys before any
 * database is opened. It then runs the operation, inside a transaction for Write, and prints the
 * result. Every failure goes through fail(), which writes one line to err and returns exit status
 * 1.
 */
#include "CliApplication.h"

#include "BackupCommands.h"
#include "CliDatabase.h"
#include "CsvCommands.h"
#include "StatementCommands.h"

#include "host/AppIdentity.h"
#include "host/AppPaths.h"
#include "storage/Connection.h"
#include "storage/Error.h"
#include "storage/Transaction.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>

namespace zelvo::cli {

namespace {

const QString usage = QStringLiteral(
    "Usage: zelvo-cli [--data-dir DIR] COMMAND\n"
    "\n"
    "Runs the operations of Zelvo Management Software on its database.\n"
    "\n"
    "Commands:\n"
    "  call OPERATION [JSON]   run one operation with a JSON object of arguments (\"-\" reads it from\n"
    "                          standard input) and print its result as JSON\n"
    "  operations              list every operation with its argument keys\n"
    "  generate-due            generate the recurring transactions that have fallen due and print their count\n"
    "  import-csv --account ID [--category ID] [--map FIELD=N,...] [--date-order ORDER] [--decimal SEP]\n"
    "             [--skip-lines N] [--header | --no-header] [--reverse-sign] [--skip-duplicates]\n"
    "             [--quotes-as-text] [--no-rules] [--dry-run] FILE\n"
    "                          import the transactions of a CSV statement into an account; its layout, columns,\n"
    "                          date order and decimal separator are detected, the options correct them (--map\n"
    "                          names columns of date, payee, amount, notes, debit, credit, direction, category,\n"
    "                          N counting from 1, \"none\" leaving a field out); --dry-run prints what was detected\n"
    "                          and a preview and writes nothing; the company's categorization rules and learned\n"
    "                          suggestions categorize the rows unless --no-rules\n"
    "  import --account ID [--format csv|ofx|qif|camt053|mt940] [--statement-account N] [--no-rules] [--dry-run]\n"
    "         FILE\n"
    "                          import a bank statement file (CSV, OFX/QFX, QIF, CAMT.053 or MT940, detected from\n"
    "                          its content unless --format names it) into an account, skipping entries the\n"
    "                          account already holds; --statement-account picks one statement of several by its\n"
    "                          account number or last four digits; --dry-run needs no account, writes nothing\n"
    "                          and prints the file's statements as JSON; the company's categorization rules and\n"
    "                          learned suggestions categorize the entries unless --no-rules\n"
    "  export-csv --company ID [--account ID] [--category ID] [--type T] [--tag ID] [--search S] [-o FILE]\n"
    "                          write the company's transactions, filtered as the transaction list, as CSV to\n"
    "                          standard output or to FILE\n"
    "  backup FILE             write the database and the assets folder to FILE, one tar archive, while the\n"
    "                          program may go on running\n"
    "  restore FILE            check the backup FILE, keep the current data as a dated backup in the data\n"
    "                          directory, then replace the database and the assets with the backup's\n"
    "\n"
    "Options:\n"
    "  --data-dir DIR          use the data directory DIR (created if missing) instead of the application's\n"
    "  --help                  show this help\n"
    "  --version               show the version\n");

// The longest JSON argument text of one call, in characters: far beyond any record (the longest text a record
// keeps is 100,000 characters), and small enough that a runaway pipe cannot fill the memory.
constexpr qsizetype maxArgumentsLength = 10 * 1024 * 1024;

// Objects and arrays print indented. A QJsonDocument cannot hold a bare scalar, so a scalar is
// wrapped in a one-element array, printed compact and stripped of its brackets: 42 becomes "[42]"
// and then "42", null prints "null", and a string keeps its quotes.
QString jsonText(const QJsonValue& value)
{
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Indented)).trimmed();
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Indented)).trimmed();
    // A scalar: the text of a one-element list without its brackets.
    const QString wrapped = QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
    return wrapped.mid(1, wrapped.size() - 2);
}

} // namespace

CliApplication::CliApplication(QTextStream& out, QTextStream& err, QTextStream& in)
    : m_out(out)
    , m_err(err)
    , m_in(in)
{}

int CliApplication::fail(const QString& message)
{
    // Newlines become spaces, so a multi-line message still takes one line on err.
    m_err << "zelvo-cli: " << QString(message).replace(u'\n', u' ') << Qt::endl;
    return 1;
}

void CliApplication::printHelp() { m_out << usage << Qt::flush; }

int CliApplication::run(const QStringList& arguments)
{
    QStringList rest = arguments;
    QString dataDir;
    // Options are read only before the command. The loop stops at the first argument that does not
    // start with "--", so a --data-dir given after the command goes to that command's own
    // arguments instead.
    while (!rest.isEmpty() && rest.first().startsWith(u"--")) {
        const QString option = rest.takeFirst();
        if (option == u"--help") {
            printHelp();
            return 0;
        }
        if (option == u"--version") {
            m_out << "zelvo-cli " << app::version() << Qt::endl;
            return 0;
        }
        // "--data-dir DIR" and "--data-dir=DIR" are both accepted; when both are given, the last
        // one wins.
        if (option == u"--data-dir") {
            if (rest.isEmpty())
                return fail(QStringLiteral("--data-dir needs a directory"));
            dataDir = rest.takeFirst();
            continue;
        }
        if (option.startsWith(u"--data-dir=")) {
            // 11 is the length of "--data-dir=", so the rest of the option is the directory. A
            // bare "--data-dir=" leaves dataDir empty, so no override is set.
            dataDir = option.mid(11);
            continue;
        }
        return fail(QStringLiteral("unknown option: %1 (see zelvo-cli --help)").arg(option));
    }
    // Set before any command runs, because CliDatabase reads the data directory when it is
    // constructed.
    if (!dataDir.isEmpty())
        AppPaths::setDataDirOverride(dataDir);

    // With no command, the help goes to out, but the exit status is 1.
    if (rest.isEmpty()) {
        printHelp();
        return 1;
    }
    const QString command = rest.takeFirst();
    if (command == u"operations")
        return rest.isEmpty() ? listOperations() : fail(QStringLiteral("operations takes no arguments"));
    if (command == u"generate-due")
        return rest.isEmpty() ? call(QStringLiteral("generate_due_transactions"), QString())
                              : fail(QStringLiteral("generate-due takes no arguments"));
    if (command == u"import-csv")
        return runCommand(importCsvCommand, rest);
    if (command == u"import")
        return runCommand(importCommand, rest);
    if (command == u"export-csv")
        return runCommand(exportCsvCommand, rest);
    if (command == u"backup")
        return runCommand(backupCommand, rest);
    if (command == u"restore")
        return runCommand(restoreCommand, rest);
    if (command == u"call") {
        if (rest.isEmpty())
            return fail(QStringLiteral("call needs an operation name (see zelvo-cli operations)"));
        const QString operation = rest.takeFirst();
        // At most one JSON argument; without it the operation gets an empty object.
        if (rest.size() > 1)
            return fail(QStringLiteral("call takes one JSON object of arguments"));
        return call(operation, rest.isEmpty() ? QString() : rest.first());
    }
    return fail(QStringLiteral("unknown command: %1 (see zelvo-cli --help)").arg(command));
}

int CliApplication::listOperations()
{
    // One line per operation: its name, then its argument keys separated by spaces, or only the
    // name when it takes none.
    for (const Operation* operation : m_registry.all())
        m_out << operation->name
              << (operation->argumentKeys.isEmpty() ? QString() : u' ' + operation->argumentKeys.join(u' ')) << '\n';
    m_out.flush();
    return 0;
}

int CliApplication::call(const QString& operationName, const QString& jsonArgument)
{
    const Operation* operation = m_registry.find(operationName);
    if (!operation)
        return fail(QStringLiteral("unknown operation: %1 (see zelvo-cli operations)").arg(operationName));

    QJsonObject arguments;
    // Standard input is read only one character past the limit, so an endless stream ends the call too.
    const QString source = jsonArgument == u"-" ? m_in.read(maxArgumentsLength + 1) : jsonArgument;
    if (source.size() > maxArgumentsLength)
        return fail(QStringLiteral("the JSON arguments may be at most 10 MB (10,485,760 characters)"));
    // Bytes that are not UTF-8 arrive as U+FFFD, the replacement character; they would be stored as that, silently.
    // (The character itself can still be given as the escape \ufffd.)
    if (source.contains(QChar(QChar::ReplacementCharacter)))
        return fail(QStringLiteral("the JSON arguments are not valid UTF-8 text"));
    // Blank or whitespace-only arguments, an empty standard input included, count as an empty
    // object.
    if (!source.trimmed().isEmpty()) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(source.toUtf8(), &error);
        if (error.error != QJsonParseError::NoError)
            return fail(
                QStringLiteral("malformed JSON arguments: %1 at offset %2").arg(error.errorString()).arg(error.offset));
        // Valid JSON that is an array or a scalar is still refused.
        if (!document.isObject())
            return fail(QStringLiteral("the arguments must be one JSON object"));
        arguments = document.object();
    }
    // Each key is checked before the database is opened, so a misspelt key fails without touching
    // the data; the first unknown key found is the one reported.
    for (auto it = arguments.begin(); it != arguments.end(); ++it) {
        if (!operation->argumentKeys.contains(it.key()))
            return fail(QStringLiteral("unknown argument for %1: %2").arg(operation->name, it.key()));
    }

    try {
        CliDatabase database;
        Connection& connection = database.connection();
        QJsonValue result;
        // Any kind other than Read gets the quick check, but only Write is wrapped in a
        // transaction here.
        if (operation->kind != Operation::Kind::Read)
            database.checkBeforeWrite();
        if (operation->kind == Operation::Kind::Write) {
            // commit() is reached only when run returns normally; a throw skips it and goes to the
            // catch clauses below.
            Transaction transaction(connection);
            result = operation->run(connection, Arguments(arguments));
            transaction.commit();
        } else {
            result = operation->run(connection, Arguments(arguments));
        }
        // Printed only after the commit, so a run whose commit throws prints nothing to out.
        m_out << jsonText(result) << Qt::endl;
        return 0;
    } catch (const Error& error) {
        return fail(error.message());
    } catch (const std::exception& error) {
        return fail(QString::fromUtf8(error.what()));
    }
}

int CliApplication::runCommand(const std::function<QString(const QStringList&)>& command, const QStringList& arguments)
{
    try {
        // Output is written only after the command returns, so a command that throws leaves out
        // empty and reports through fail().
        const QString output = command(arguments);
        m_out << output << Qt::flush;
        return 0;
    } catch (const Error& error) {
        return fail(error.message());
    } catch (const std::exception& error) {
        return fail(QString::fromUtf8(error.what()));
    }
}

} // namespace zelvo::cli
