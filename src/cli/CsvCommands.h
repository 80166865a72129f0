#pragma once

#include <QString>
#include <QStringList>

namespace zelvo::cli {

// The CSV commands of zelvo-cli. Each takes the arguments after its name and returns what it prints on standard
// output. A failure throws an Error whose message is the one line for standard error; by then nothing is written.

// import-csv --account ID [--category ID] [--map FIELD=N,...] [--dry-run] FILE
//
// Reads FILE as the import dialog does (valid UTF-8, the first row naming the columns) and imports its kept rows into
// the account, for the account's company, in the account's currency, each with the category when one is given. The
// columns are found by their names as in the dialog; --map names them instead, FIELD being date, payee, amount or
// notes and N the column's position counted from 1 (as the dialog's "Column n" labels count), or "none" to leave the
// field unmapped; fields --map does not name keep the column found for them. With --dry-run it prints the mapping,
// the preview of the first ten kept rows and the count line, and writes nothing; otherwise it prints the result line.
QString importCsvCommand(const QStringList& arguments);

// export-csv --company ID [--account ID] [--category ID] [--type T] [--tag ID] [--search S] [-o FILE]
//
// The company's transactions that the filters of the transaction list select, newest first, as the export text of
// the transactions tab: on standard output, or written to FILE as UTF-8 without a byte-order mark. The file is
// replaced only once the whole text is written, so a failed write leaves an existing file as it was.
QString exportCsvCommand(const QStringList& arguments);

} // namespace zelvo::cli
