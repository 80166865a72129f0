/*
 * Summarizes a parsed statement for display: account, currency, entry count, date range and an
 * exact sum kept in minor units, then formats those values as text. Each amount is rounded to the
 * currency's minor unit before it is added, and minorUnitsText turns such an integer back into a
 * decimal string without floating point.
 */
#include "StatementSummary.h"

#include "finance/Money.h"
#include "storage/RecordValues.h"

#include <QCoreApplication>

#include <cmath>
#include <cstdlib>

namespace zelvo {

namespace {

qint64 powerOfTen(int digits)
{
    qint64 value = 1;
    for (int i = 0; i < digits; ++i)
        value *= 10;
    return value;
}

QString minorUnitsText(qint64 minor, int digits)
{
    const qint64 scale = powerOfTen(digits);
    const bool negative = minor < 0;
    // The negation is done in unsigned arithmetic, so even the smallest qint64 has a magnitude.
    const quint64 magnitude = negative ? quint64(0) - quint64(minor) : quint64(minor);
    // For example, minor -123405 with 2 digits splits into 1234 and 5, padded to "05", which gives
    // "-1234.05"; with 0 digits no point is written.
    QString text = QString::number(magnitude / quint64(scale));
    if (digits > 0)
        text += u'.' + QString::number(magnitude % quint64(scale)).rightJustified(digits, u'0');
    return negative ? u'-' + text : text;
}

QString compactAccount(const QString& account)
{
    QString compact;
    for (const QChar c : account) {
        // Blanks are dropped and letters are uppercased, so "de89 3704" and "DE893704" compare
        // equal.
        if (!c.isSpace())
            compact += c.toUpper();
    }
    return compact;
}

QString dayText(const QString& date)
{
    const QDate day = parseDateText(date);
    return day.isValid() ? day.toString(QStringLiteral("d MMM yyyy")) : date;
}

} // namespace

StatementSummary summarize_statement(const BankStatement& statement)
{
    StatementSummary summary;
    summary.account = statement.account;
    summary.currency = statement.currency;
    summary.count = statement.entries.size();
    summary.fractionDigits = currency_fraction_digits(statement.currency);
    const double scale = double(powerOfTen(summary.fractionDigits));
    for (const BankStatementEntry& entry : statement.entries) {
        // A non-finite amount adds nothing to the sum but still counts toward count.
        if (std::isfinite(entry.amount))
            summary.sumMinorUnits += std::llround(entry.amount * scale);
        if (!parseDateText(entry.date).isValid())
            continue;
        // Dates are compared as yyyy-MM-dd strings, which sort in calendar order; entries whose
        // date cannot be read are left out of the range.
        if (summary.first.isEmpty() || entry.date < summary.first)
            summary.first = entry.date;
        if (summary.last.isEmpty() || entry.date > summary.last)
            summary.last = entry.date;
    }
    return summary;
}

QString statement_sum_text(const StatementSummary& summary)
{
    return minorUnitsText(summary.sumMinorUnits, summary.fractionDigits);
}

QString decimal_amount_text(double amount, int fractionDigits)
{
    if (!std::isfinite(amount))
        return QString();
    return minorUnitsText(std::llround(amount * double(powerOfTen(fractionDigits))), fractionDigits);
}

QString statement_summary_line(const StatementSummary& summary)
{
    const QString account = summary.account.isEmpty()
                                ? QCoreApplication::translate("BankStatements", "(no account number)")
                                : summary.account;
    QString details = summary.currency.isEmpty() ? QString() : summary.currency + QStringLiteral(", ");
    details += summary.count == 1 ? QCoreApplication::translate("BankStatements", "1 entry")
                                  : QCoreApplication::translate("BankStatements", "%1 entries").arg(summary.count);
    // first is set only together with last, so one check covers both.
    if (!summary.first.isEmpty())
        details += QStringLiteral(", %1 – %2").arg(dayText(summary.first), dayText(summary.last));
    return QStringLiteral("%1 (%2)").arg(account, details);
}

bool statement_account_matches(const QString& statementAccount, const QString& named)
{
    const QString account = compactAccount(statementAccount);
    const QString wanted = compactAccount(named);
    // An empty value on either side never matches, so an empty name cannot pick an account, nor a
    // name pick an account without a number.
    if (account.isEmpty() || wanted.isEmpty())
        return false;
    // For example, "3000" matches "DE89 3704 0044 0532 0130 00" by its last four characters, and
    // so does "30 00" once compacted; "13000" has five characters, so it must match the whole
    // number.
    return account == wanted || (wanted.size() == 4 && account.endsWith(wanted));
}

} // namespace zelvo
