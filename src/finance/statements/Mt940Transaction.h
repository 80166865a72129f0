#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>
#include <variant>

namespace zelvo {

// A balance field (:60F:, :62F:, ...): "C190215EUR194,57".
struct Mt940Balance {
    double amount = 0; // negative for a debit balance
    QDate date;
    QString currency;
};
std::optional<Mt940Balance> read_mt940_balance(QStringView text);

// The first line of a :61: field: value date, optional entry date, mark, optional funds code, amount, transaction
// type and references.
struct Mt940Transaction {
    // The booking date: the entry date where the line gives one (the day the bank booked it, the date the account
    // holder sees on the statement), else the value date.
    QDate date;
    // Signed as the account holder sees it: C and RD (a reversed debit) are positive, D and RC negative.
    double amount = 0;
    QString customerReference; // before "//"
    QString bankReference;     // after "//"
    // Text after a customer reference padded to its full 16 characters: some Dutch banks put the counterparty's
    // name there, behind its account number.
    QString referenceExtra;
};

// The transaction of a :61: line, or the reason it cannot be read.
std::variant<Mt940Transaction, QString> read_mt940_transaction(QStringView line);

// A YYMMDD date: years 00-79 are 2000-2079, 80-99 are 1980-1999. Invalid when it is no date.
QDate mt940_date(QStringView yymmdd);

// An MT940 amount: digits with one decimal comma ("1234,5", "300,", "0,"). Never negative.
std::optional<double> mt940_amount(QStringView text);

} // namespace zelvo
