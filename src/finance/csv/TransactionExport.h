#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace zelvo {

// One listed transaction as the export writes it.
struct TransactionExportRow {
    QString date;
    QString type;
    QString accountName;
    // Empty without a category.
    QString categoryName;
    // Empty without a payee.
    QString payee;
    double amount = 0;
    QString currency;
    QString notes;
};

// The CSV text of the listed transactions, in the order given: the header record "Date", "Type", "Account",
// "Category", "Payee", "Amount", "Currency", "Notes", then one record per row. Every field is enclosed in double
// quotes with inner quotes doubled; fields are joined by commas and records by a line feed, with no line feed
// after the last record and no byte-order mark. The amount is written by export_amount_text; in the notes every
// line break (\r\n, \n or \r) becomes one blank, so each transaction stays on one line. A text cell (account,
// category, payee, currency, notes) that begins with =, +, -, @, a tab or a carriage return gets an apostrophe in
// front, so a spreadsheet opening the file shows it as text instead of running it as a formula; the import takes
// the apostrophe away again. Amounts stay numbers.
// An empty list gives the header alone; the transactions tab exports nothing in that case.
QString transactions_csv_text(const QList<TransactionExportRow>& rows);

// Whether a spreadsheet would read a text cell as a formula (it begins with =, +, -, @, a tab or a carriage return).
bool is_formula_like(QStringView text);

// One record of the export (without a line break), appended to UTF-8 text: the same bytes transactions_csv_text
// writes for the row. Exports stream their rows through it.
void append_transaction_csv_record(QByteArray& out, QByteArrayView date, QByteArrayView type,
                                   QByteArrayView accountName, QByteArrayView categoryName, QByteArrayView payee,
                                   double amount, QByteArrayView currency, QByteArrayView notes);
// The header record in UTF-8.
QByteArray transactions_csv_header();

// The shortest decimal text that reads back as the same number, never with an exponent: 12.5 (not 12.50),
// 1234567.891, 1000000, 0.1. Negative zero is written 0.
QString export_amount_text(double amount);

// The name the save dialog suggests: the company name + "-transactions.csv".
QString transactions_export_file_name(const QString& companyName);

} // namespace zelvo
