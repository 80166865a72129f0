#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

namespace zelvo {

// The statement formats banks export. CSV is read through the column mapping of the CSV importer; the others
// carry their own structure and are read into BankStatements.
enum class StatementFormat { Csv, Ofx, Qif, Camt053, Mt940 };

// "csv", "ofx", "qif", "camt053", "mt940": the names the command line and the dry-run report use.
QString statement_format_name(StatementFormat format);
std::optional<StatementFormat> statement_format_from_name(const QString& name);

// One booked entry of a statement, as the account holder sees it.
struct BankStatementEntry {
    // The statement's own calendar date, "yyyy-MM-dd" (never shifted into the machine's time zone).
    QString date;
    // Signed: negative is money leaving the account (a charge on a card is negative too).
    double amount = 0;
    // The counterparty as the bank names it; may be empty.
    QString payee;
    // The memo, remittance information or booking details; may be empty.
    QString description;
    // The bank's own id of the entry where the format has one (OFX FITID, CAMT AcctSvcrRef / NtryRef /
    // EndToEndId, MT940 bank reference); empty when the file gives none.
    QString bankId;
    // The cheque or reference number the file gives the entry (OFX CHECKNUM, QIF N); may be empty.
    QString checkNumber;
    // The line of the file on which the entry begins (1-based), for reports.
    qsizetype line = 0;
};

// Something in the file that looked like an entry but could not be read unambiguously; it is left out, never
// guessed, and reported with its reason.
struct SkippedStatementEntry {
    qsizetype line = 0;
    QString reason;
};

// One account's statement within a file.
struct BankStatement {
    // The account number or IBAN as the file gives it (or its last digits where that is all it gives); empty
    // when the file names no account.
    QString account;
    // ISO 4217 code, upper case; empty when the file states none.
    QString currency;
    QList<BankStatementEntry> entries;
    // The closing (booked) balance and its date, where the file states them.
    std::optional<double> closingBalance;
    QString closingDate;
    QList<SkippedStatementEntry> skipped;
};

// Everything one file holds.
struct BankStatementFile {
    StatementFormat format = StatementFormat::Csv;
    QList<BankStatement> statements;
};

} // namespace zelvo
