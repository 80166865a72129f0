/*
 * Rewrites Quicken's QIF dates into the form date_evidence reads and decides one day/month order
 * for a whole file. Use takes two passes: add is called for every date of the file first, then
 * read interprets each date with what all of them proved. Both passes normalize and weigh a date
 * with the same reference year, so each date is seen the same way twice.
 */
#include "QifDates.h"

#include "BankStatementTexts.h"

#include "storage/RecordValues.h"

#include <QCoreApplication>

#include <algorithm>

namespace zelvo {

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

QString normalized_qif_date(QStringView text)
{
    QString out;
    out.reserve(text.size() + 2);
    // Only the first apostrophe splits the text; whatever follows it, blanks removed, is the year.
    const qsizetype apostrophe = text.indexOf(u'\'');
    const QStringView date = apostrophe < 0 ? text : text.first(apostrophe);
    for (const QChar c : date) {
        if (!c.isSpace())
            out += c;
    }
    // Without an apostrophe the result is the text with its blanks removed: "6 / 1 / 2016" gives
    // "6/1/2016".
    if (apostrophe < 0)
        return out;
    QString year;
    for (const QChar c : text.sliced(apostrophe + 1)) {
        if (!c.isSpace())
            year += c;
    }
    out += u'/';
    const bool digits = !year.isEmpty() && std::all_of(year.cbegin(), year.cend(), isDigit);
    // An empty year, one with other characters, or one of three or more digits is appended as it
    // stands; "'6" gives "2006".
    if (digits && year.size() <= 2)
        out += QStringLiteral("20") + year.rightJustified(2, u'0');
    else
        out += year;
    return out;
}

QifDateOrder::QifDateOrder(int referenceYear)
    : m_referenceYear(referenceYear)
{}

void QifDateOrder::add(QStringView text)
{
    const DateEvidence evidence = date_evidence(normalized_qif_date(text), m_referenceYear);
    // The flags only ever turn on, so the order of the add calls makes no difference.
    m_provesDayFirst = m_provesDayFirst || evidence.provesDayFirst;
    m_provesMonthFirst = m_provesMonthFirst || evidence.provesMonthFirst;
}

QifDateOrder::Result QifDateOrder::read(QStringView text) const
{
    const DateEvidence evidence = date_evidence(normalized_qif_date(text), m_referenceYear);
    if (!evidence.isDate)
        return {std::nullopt, BankStatements::tr("The date \"%1\" is no date.").arg(text.toString())};
    QDate date;
    // Not ambiguous: whichever reading is valid is taken.
    if (!evidence.ambiguous)
        date = evidence.dayFirst.isValid() ? evidence.dayFirst : evidence.monthFirst;
    else if (m_provesDayFirst && m_provesMonthFirst)
        return {std::nullopt,
                BankStatements::tr("The date \"%1\" can be read day first or month first, and this file writes dates "
                                   "both ways.")
                    .arg(text.toString())};
    else
        date = m_provesDayFirst ? evidence.dayFirst : evidence.monthFirst;
    // Reached when the reading taken is not a valid date.
    if (!date.isValid())
        return {std::nullopt, BankStatements::tr("The date \"%1\" is no date.").arg(text.toString())};
    return {dateText(date), {}};
}

} // namespace zelvo
