#pragma once

#include "finance/Transactions.h"

#include <QColor>
#include <QString>

namespace zelvo {

struct ThemePalette;

// How the finance screens name and show a transaction.

// The list row's title: the payee, else the category name, else "Transfer" for a transfer and "Untitled" for the
// others.
QString transactionListTitle(const TransactionRow& row);
// The detail panel's and the overview's title: the payee, else the category name, else "Transaction".
QString transactionTitle(const TransactionRow& row);
// The amount in the transaction's currency, "-" before an expense and "+" before an income, nothing for a transfer.
QString signedAmountText(const TransactionRecord& row);
// format_money with a leading sign ('+' or '-'), except for an amount that shows as zero: "$0.00", never "-$0.00".
QString signedMoneyText(QChar sign, double amount, const QString& currency);
// The destructive colour for an expense, the success colour for an income, the foreground for a transfer.
QColor amountColor(const QString& type, const ThemePalette& palette);
// The first letter of each word in upper case ("expense" is "Expense", "business checking" "Business Checking").
QString capitalizeWords(const QString& text);

} // namespace zelvo
