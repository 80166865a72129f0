/*
 * Turns the text of MT940 fields into values: a YYMMDD date, a comma-decimal amount, a balance
 * field and the first line of a :61: entry. The balance and entry readers match the whole field
 * against one pattern, then pass its date and amount captures to mt940_date and mt940_amount and
 * give up if either fails. The entry reader returns either a transaction or a translated reason,
 * so the caller can list the entry as skipped instead of stopping. Debit marks turn amounts
 * negative, and zero is never negated.
 */
#include "Mt940Transaction.h"

#include "BankStatementTexts.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cmath>

namespace zelvo {

namespace {

// The entry date (MMDD) in the year that puts it nearest to the value date: a booking on 31 December may have
// its value on 2 January of the next year, and the other way round.
QDate entryDateNear(const QDate& valueDate, int month, int day)
{
    QDate nearest;
    // Three candidate years are tried. A month and day that do not exist in a year (29 February
    // outside leap years) are left out. On a tie the earlier year wins, because only a strictly
    // smaller distance replaces the current choice.
    for (int year = valueDate.year() - 1; year <= valueDate.year() + 1; ++year) {
        const QDate candidate(year, month, day);
        if (candidate.isValid() &&
            (!nearest.isValid() || std::abs(candidate.daysTo(valueDate)) < std::abs(nearest.daysTo(valueDate))))
            nearest = candidate;
    }
    // Invalid only when the MMDD is no day in any of the three years, such as month 13.
    return nearest;
}

} // namespace

QDate mt940_date(QStringView yymmdd)
{
    static const QRegularExpression shape(QStringLiteral("^\\d{6}$"));
    // Exactly six digits, so a text like "19021" or "1902AB" gives an invalid date rather than a
    // guess.
    if (!shape.match(yymmdd).hasMatch())
        return {};
    const int yy = yymmdd.first(2).toInt();
    // QDate rejects impossible months and days itself, so a six-digit text such as "191340" still
    // gives an invalid date.
    return QDate(yy < 80 ? 2000 + yy : 1900 + yy, yymmdd.sliced(2, 2).toInt(), yymmdd.sliced(4, 2).toInt());
}

std::optional<double> mt940_amount(QStringView text)
{
    static const QRegularExpression shape(QStringLiteral("^\\d{1,15},\\d{0,15}$"));
    // The size limit counts the comma too, so "12345678901234,5" (16 characters) is refused even
    // though the pattern would allow it.
    if (text.size() > 15 || !shape.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = text.toString().replace(u',', u'.').toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<Mt940Balance> read_mt940_balance(QStringView text)
{
    static const QRegularExpression shape(QStringLiteral("^([CD])(\\d{6})([A-Z]{3})(\\d+,\\d*)\\s*$"));
    const QRegularExpressionMatch match = shape.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date = mt940_date(match.capturedView(2));
    const std::optional<double> amount = mt940_amount(match.capturedView(4));
    if (!date.isValid() || !amount)
        return std::nullopt;
    Mt940Balance balance;
    // The zero test keeps a debit balance of "0," at 0 instead of -0.
    balance.amount = match.capturedView(1) == u"D" && *amount != 0 ? -*amount : *amount;
    balance.date = date;
    balance.currency = match.captured(3);
    return balance;
}

std::variant<Mt940Transaction, QString> read_mt940_transaction(QStringView line)
{
    // value date, entry date, mark (C, D, RC, RD), funds code (the third letter of the currency), amount, type
    static const QRegularExpression shape(
        QStringLiteral("^(\\d{6})(\\d{4})?(RC|RD|C|D)([A-Z])?(\\d+,\\d*)([NFS][A-Z0-9]{3})?(.*)$"));
    const QRegularExpressionMatch match = shape.match(line);
    if (!match.hasMatch())
        return BankStatements::tr("The entry line \"%1\" does not have the form of an MT940 entry.")
            .arg(line.trimmed());
    const QDate valueDate = mt940_date(match.capturedView(1));
    if (!valueDate.isValid())
        return BankStatements::tr("The entry's value date \"%1\" is no date.").arg(match.capturedView(1));
    const std::optional<double> amount = mt940_amount(match.capturedView(5));
    if (!amount)
        return BankStatements::tr("The entry's amount \"%1\" cannot be read.").arg(match.capturedView(5));

    Mt940Transaction transaction;
    transaction.date = valueDate;
    if (match.hasCaptured(2)) {
        const QStringView entry = match.capturedView(2);
        // MMDD carries no year; the year is taken from the value date, so an entry booked across a
        // year end still gets a date close to its value date.
        transaction.date = entryDateNear(valueDate, entry.first(2).toInt(), entry.sliced(2).toInt());
        if (!transaction.date.isValid())
            return BankStatements::tr("The entry's booking date \"%1\" is no date.").arg(entry);
    }
    const QStringView mark = match.capturedView(3);
    // RC (a reversed credit) takes money away and RD adds it back, so RC joins D on the negative
    // side.
    const bool negative = mark == u"D" || mark == u"RC";
    transaction.amount = negative && *amount != 0 ? -*amount : *amount;

    const QString references = match.captured(7);
    // Only the first "//" splits the two references; any later "//" stays in the bank reference.
    const qsizetype slashes = references.indexOf(QLatin1String("//"));
    const QString customer = slashes < 0 ? references : references.left(slashes);
    if (slashes >= 0)
        transaction.bankReference = references.mid(slashes + 2).trimmed();
    // The customer reference is a field of 16 characters; text behind a reference padded to that width is not
    // part of it.
    if (customer.size() > 16 && customer.at(15).isSpace()) {
        transaction.customerReference = customer.left(16).trimmed();
        transaction.referenceExtra = customer.mid(16).simplified();
    } else {
        transaction.customerReference = customer.trimmed();
    }
    return transaction;
}

} // namespace zelvo
