#pragma once

#include "OperationRegistry.h"

#include <QStringList>
#include <QTextStream>

#include <functional>

namespace zelvo::cli {

// zelvo-cli: runs repository operations on the same database as the application.
//
//   zelvo-cli [--data-dir DIR] call OPERATION [JSON | -]
//   zelvo-cli [--data-dir DIR] operations
//   zelvo-cli [--data-dir DIR] generate-due
//   zelvo-cli [--data-dir DIR] import-csv --account ID [--category ID] [--map FIELD=N,...] [--dry-run] FILE
//   zelvo-cli [--data-dir DIR] import [--account ID] [--format F] [--statement-account N] [--dry-run] FILE
//   zelvo-cli [--data-dir DIR] export-csv --company ID [filters] [-o FILE]
//   zelvo-cli [--data-dir DIR] backup FILE | restore FILE
//   zelvo-cli --help | --version
//
// Results go to `out` as JSON; an error is one line on `err` and exit status 1, with nothing written.
class CliApplication {
public:
    CliApplication(QTextStream& out, QTextStream& err, QTextStream& in);

    // `arguments` without the program name. Returns the exit status.
    int run(const QStringList& arguments);

    OperationRegistry& registry() { return m_registry; }

private:
    int call(const QString& operationName, const QString& json);
    int listOperations();
    // Runs a command that returns its standard output and throws its error.
    int runCommand(const std::function<QString(const QStringList&)>& command, const QStringList& arguments);
    void printHelp();
    int fail(const QString& message);

    QTextStream& m_out;
    QTextStream& m_err;
    QTextStream& m_in;
    OperationRegistry m_registry;
};

} // namespace zelvo::cli
