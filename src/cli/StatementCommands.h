#pragma once

#include "finance/statements/BankStatement.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zelvo::cli {

// import --account ID [--format csv|ofx|qif|camt053|mt940] [--statement-account N] [--dry-run] FILE
//
// Imports a bank statement file of any format the program reads. The format is detected from the content unless
// --format names it. A CSV file goes the way of import-csv (its layout and columns detected, the mapping last
// confirmed for the account proposed). A file of another format may hold several statements: the one whose
// account number is N (the whole number, blanks and case ignored, or its last four characters) is imported;
// without --statement-account the file must hold one statement, or only one with entries. Entries whose bank id
// the account holds, and entries without an id matching a transaction of the account, are skipped. It prints the
// result lines and, when the statement states a closing balance the account does not show on that day, the
// difference. With --dry-run it needs no account, writes nothing and prints JSON describing every statement:
//   {"format": "ofx", "statements": [{"account": "…", "currency": "EUR", "count": 42, "sum": "-13491.59",
//    "first": "2016-06-01", "last": "2016-06-27", "closingBalance": "…", "closingDate": "…"}]}
// where a value the file does not state is null.
QString importCommand(const QStringList& arguments);

// The two halves of `import` once a file of a structured format is read: the dry run's JSON, and the import of the
// chosen statement into the account (the result lines and the closing-balance difference), categorized by the
// company's rules and learned suggestions unless categorize is false (--no-rules).
QString statements_dry_run_json(StatementFormat format, const QList<BankStatement>& statements);
QString import_statement_file(const BankStatementFile& file, const QString& accountId,
                              const std::optional<QString>& statementAccount, bool categorize = true);

} // namespace zelvo::cli
