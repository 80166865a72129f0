/*
 * Turns transaction rows into what the finance screens show: titles with their fallbacks, amounts
 * signed by type, and amount colours from the palette.
 */
#include "TransactionTexts.h"

#include "finance/Money.h"
#include "ui/theme/ThemePalette.h"

#include <QObject>

namespace zelvo {

QString transactionListTitle(const TransactionRow& row)
{
    if (!row.payee.isEmpty())
        return row.payee;
    if (!row.categoryName.isEmpty())
        return row.categoryName;
    return row.type == transactionTypeTransfer ? QObject::tr("Transfer") : QObject::tr("Untitled");
}

QString transactionTitle(const TransactionRow& row)
{
    if (!row.payee.isEmpty())
        return row.payee;
    if (!row.categoryName.isEmpty())
        return row.categoryName;
    return QObject::tr("Transaction");
}

QString signedAmountText(const TransactionRecord& row)
{
    if (row.type == transactionTypeExpense)
        return signedMoneyText(u'-', row.amount, row.currency);
    if (row.type == transactionTypeIncome)
        return signedMoneyText(u'+', row.amount, row.currency);
    // Every type other than expense and income, a transfer among them, shows without a sign.
    return format_money(row.amount, row.currency);
}

QString signedMoneyText(QChar sign, double amount, const QString& currency)
{
    const QString money = format_money(amount, currency);
    // The text is compared with zero's own text, so any amount format_money renders the same as
    // zero gets no sign.
    return money == format_money(0, currency) ? money : sign + money;
}

QColor amountColor(const QString& type, const ThemePalette& palette)
{
    if (type == transactionTypeExpense)
        return palette.destructive;
    if (type == transactionTypeIncome)
        return palette.success;
    return palette.foreground;
}

QString capitalizeWords(const QString& text)
{
    QString out = text;
    bool start = true;
    // Only a letter right after whitespace, or the very first one, is raised; the others keep
    // their case, so "mIXed" becomes "MIXed".
    for (QChar& c : out) {
        if (c.isSpace()) {
            start = true;
        } else if (start) {
            c = c.toUpper();
            start = false;
        }
    }
    return out;
}

} // namespace zelvo
