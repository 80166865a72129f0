/*
 * Profiles every column of a statement table in one pass and proposes which columns hold the date,
 * the amount or a debit and credit pair, the direction, the payee and the notes. analyse_statement
 * feeds each row to Profiler, which counts dates, direction marks, amounts, signs and separator
 * evidence per cell. decideDateOrder and decideDecimalSeparator then settle each column's reading
 * from those counts. proposeMapping assigns roles in a fixed order (date, money, direction, payee,
 * notes), and each later role skips the columns already held in its taken list. A file recognised
 * as the program's own export gets a fixed mapping instead, and effective_date_order and
 * effective_decimal_separator let a mapping's explicit choice override what was detected.
 */
#include "StatementAnalysis.h"

#include "ImportHeaderKeywords.h"
#include "RunningBalance.h"

#include <algorithm>
#include <cmath>

namespace zelvo {

namespace {

// Checks stop on columns whose kind is settled, so a large file costs little more than one read.
constexpr qsizetype kSettledAfter = 2000;

// Accumulates one ColumnProfile per table column, row by row, and keeps the last date read both
// ways in each column so the step sums can be built; m_rows counts the rows added so far.
class Profiler {
public:
    Profiler(qsizetype columns, int referenceYear)
        : m_profiles(columns)
        , m_previousDayFirst(columns)
        , m_previousMonthFirst(columns)
        , m_referenceYear(referenceYear)
    {}

    void add(const QStringList& cells)
    {
        // A short row leaves its missing columns untouched, and cells beyond the table's column
        // count are dropped, so profiles never grow past the size given to the constructor.
        const qsizetype columns = std::min(cells.size(), m_profiles.size());
        for (qsizetype column = 0; column < columns; ++column)
            addCell(column, cells[column]);
        ++m_rows;
    }

    // Moves the profiles out; the Profiler is spent afterwards.
    QList<ColumnProfile> take() { return std::move(m_profiles); }

private:
    void addCell(qsizetype column, const QString& raw)
    {
        const QStringView cell = QStringView(raw).trimmed();
        // A blank or whitespace-only cell counts for nothing, not even nonEmpty, so the
        // nine-in-ten tests elsewhere are taken over filled cells only.
        if (cell.isEmpty())
            return;
        ColumnProfile& p = m_profiles[column];
        ++p.nonEmpty;
        p.totalLength += cell.size();
        // Once varies is true the comparison is skipped, so each further cell costs no string
        // compare.
        if (p.nonEmpty == 1)
            p.firstValue = cell.toString();
        else if (!p.varies && cell != p.firstValue)
            p.varies = true;
        // m_rows counts the rows before this one. After kSettledAfter rows a check runs only on
        // columns it has matched at least once: a column with no date in its first 2000 rows is
        // never parsed as a date again, while one with any date keeps being counted so its ratios
        // stay true.
        const bool settled = m_rows >= kSettledAfter;
        const bool hasLetter = std::any_of(cell.begin(), cell.end(), [](QChar c) { return c.isLetter(); });
        if (hasLetter)
            ++p.letterCells;
        const bool hasDigit = std::any_of(cell.begin(), cell.end(), [](QChar c) { return c.isDigit(); });

        if (hasDigit && cell.size() <= 40 && (!settled || p.dates > 0))
            addDate(column, p, cell);
        // Direction marks are looked for only in cells of up to 12 characters; direction_of's sign
        // gives the way, and zero adds to neither count.
        if (cell.size() <= 12 && (!settled || p.directionIn + p.directionOut > 0)) {
            const int direction = direction_of(cell);
            p.directionIn += direction > 0;
            p.directionOut += direction < 0;
        }
        if (hasDigit && cell.size() <= 40 && (!settled || p.amountsWithFullStop + p.amountsWithComma > 0))
            addAmount(p, cell);
    }

    // dayFirstSteps and monthFirstSteps grow only from cells readable both ways, and only such
    // cells replace the previous date. For example, 01/02 after 03/02 adds 2 days to the day-first
    // sum but 59 or 60 to the month-first one, which is the gap between 2 January and 2 March.
    void addDate(qsizetype column, ColumnProfile& p, QStringView cell)
    {
        const DateEvidence evidence = date_evidence(cell, m_referenceYear);
        if (!evidence.isDate)
            return;
        ++p.dates;
        p.yearFirstDates += evidence.yearFirst;
        // Only dates that do not start with the year and contain a dot count as dotted.
        p.dottedDates += !evidence.yearFirst && cell.contains(u'.');
        p.provesDayFirst += evidence.provesDayFirst;
        p.provesMonthFirst += evidence.provesMonthFirst;
        p.ambiguousDates += evidence.ambiguous;
        if (evidence.dayFirst.isValid() && evidence.monthFirst.isValid()) {
            if (m_previousDayFirst[column].isValid()) {
                p.dayFirstSteps += std::abs(m_previousDayFirst[column].daysTo(evidence.dayFirst));
                p.monthFirstSteps += std::abs(m_previousMonthFirst[column].daysTo(evidence.monthFirst));
            }
            m_previousDayFirst[column] = evidence.dayFirst;
            m_previousMonthFirst[column] = evidence.monthFirst;
        }
    }

    // Each cell is read with both separators and each successful reading is counted; separator
    // evidence and the sign are taken only when at least one reading works, with the sign coming
    // from the full-stop reading when that one parses.
    static void addAmount(ColumnProfile& p, QStringView cell)
    {
        const auto fullStop = read_import_amount(cell, DecimalSeparator::FullStop);
        const auto comma = read_import_amount(cell, DecimalSeparator::Comma);
        p.amountsWithFullStop += fullStop.has_value();
        p.amountsWithComma += comma.has_value();
        if (!fullStop && !comma)
            return;
        switch (decimal_separator_evidence(cell)) {
        case SeparatorEvidence::FullStop:
            ++p.fullStopEvidence;
            break;
        case SeparatorEvidence::Comma:
            ++p.commaEvidence;
            break;
        case SeparatorEvidence::None:
            break;
        }
        const double value = fullStop ? *fullStop : *comma;
        p.negatives += value < 0;
        p.positives += value > 0;
    }

    QList<ColumnProfile> m_profiles;
    QList<QDate> m_previousDayFirst;
    QList<QDate> m_previousMonthFirst;
    int m_referenceYear;
    qsizetype m_rows = 0;
};

// The tests run in priority order and the first that applies decides. Ties in proving values go to
// DayFirst. Dotted dates need more than half of all dates. Step sums decide only with at least
// three ambiguous dates and one sum under half the other: 10 against 25 gives DayFirst. A column
// with no dates at all falls through to the currency.
void decideDateOrder(ColumnProfile& p, const ImportContext& context)
{
    if (p.dates > 0 && p.yearFirstDates == p.dates) {
        p.dateOrder = DateOrder::YearFirst;
        p.dateOrderReason = QStringLiteral("the year comes first");
    } else if (p.provesDayFirst > 0 || p.provesMonthFirst > 0) {
        p.dateOrder = p.provesDayFirst >= p.provesMonthFirst ? DateOrder::DayFirst : DateOrder::MonthFirst;
        p.dateOrderReason = QStringLiteral("a value proves it");
    } else if (p.ambiguousDates > 0 && p.dottedDates * 2 > p.dates) {
        p.dateOrder = DateOrder::DayFirst;
        p.dateOrderReason = QStringLiteral("dates written with dots");
    } else if (p.ambiguousDates >= 3 &&
               (p.dayFirstSteps * 2 < p.monthFirstSteps || p.monthFirstSteps * 2 < p.dayFirstSteps)) {
        p.dateOrder = p.dayFirstSteps < p.monthFirstSteps ? DateOrder::DayFirst : DateOrder::MonthFirst;
        p.dateOrderReason = QStringLiteral("from the order of the dates");
    } else {
        p.dateOrder = is_month_first_currency(context.currency) ? DateOrder::MonthFirst : DateOrder::DayFirst;
        p.dateOrderReason = QStringLiteral("from the account's currency");
    }
}

void decideDecimalSeparator(ColumnProfile& p, const StatementTable& table)
{
    // Separator evidence counts decide first (for example 3 comma against 0 full stop gives
    // Comma); only on a tie are the counts of parsable readings compared, and only on a second tie
    // the delimiter.
    if (p.commaEvidence != p.fullStopEvidence) {
        p.decimalSeparator =
            p.commaEvidence > p.fullStopEvidence ? DecimalSeparator::Comma : DecimalSeparator::FullStop;
        p.decimalReason = QStringLiteral("from the values");
    } else if (p.amountsWithComma != p.amountsWithFullStop) {
        p.decimalSeparator =
            p.amountsWithComma > p.amountsWithFullStop ? DecimalSeparator::Comma : DecimalSeparator::FullStop;
        p.decimalReason = QStringLiteral("from the values");
    } else {
        // Nothing in the column tells: files separated by semicolons are written where the comma is decimal.
        p.decimalSeparator =
            table.layout().format.delimiter == u';' ? DecimalSeparator::Comma : DecimalSeparator::FullStop;
        p.decimalReason = QStringLiteral("from the delimiter");
    }
}

// The best column for a role: the best header score among the columns whose content fits, none without a match.
std::optional<qsizetype> byHeader(const StatementTable& table, const QList<ColumnProfile>& profiles,
                                  const QStringList& keywords, const auto& fits, const QList<qsizetype>& taken = {})
{
    std::optional<qsizetype> best;
    int bestScore = 0;
    for (qsizetype column = 0; column < table.header().size() && column < profiles.size(); ++column) {
        if (taken.contains(column) || !fits(column))
            continue;
        const int score = header_match_score(table.header()[column], keywords);
        // A strictly greater score is needed, so on equal scores the leftmost column wins, and a
        // score of zero never wins: with no keyword match the result stays empty.
        if (score > bestScore) {
            bestScore = score;
            best = column;
        }
    }
    return best;
}

// Drops the empty optionals so only assigned columns enter a taken list.
QList<qsizetype> present(std::initializer_list<std::optional<qsizetype>> columns)
{
    QList<qsizetype> list;
    for (const auto& column : columns) {
        if (column)
            list.append(*column);
    }
    return list;
}

// The own export's columns sit at fixed positions, so no detection is run for it.
ImportMapping ownExportMapping()
{
    ImportMapping mapping;
    mapping.date = 0;
    mapping.direction = 1;
    mapping.category = 3;
    mapping.payee = 4;
    mapping.amount = 5;
    mapping.notes = 7;
    return mapping;
}

ImportMapping proposeMapping(const StatementTable& table, const QList<ColumnProfile>& profiles,
                             const ImportContext& context)
{
    // The named variants of each test accept half the filled cells, while a column found by its
    // content alone must fit on nine in ten.
    ImportMapping mapping;
    const auto header = [&](qsizetype column) { return table.header().value(column); };
    const auto isDate = [&](qsizetype column) { return profiles[column].isDateColumn(); };
    const auto isNamedDate = [&](qsizetype column) { return profiles[column].isDateColumn(true); };
    const auto isAmount = [&](qsizetype column) {
        return profiles[column].isAmountColumn() && !names_balance(header(column));
    };
    const auto isNamedAmount = [&](qsizetype column) {
        return profiles[column].isAmountColumn(true) && !names_balance(header(column));
    };
    // Debit and credit columns are often mostly empty; any amount in them will do.
    const auto isDirection = [&](qsizetype column) { return profiles[column].isDirectionColumn(); };
    const auto isNamedDirection = [&](qsizetype column) { return profiles[column].isDirectionColumn(true); };
    const auto isText = [&](qsizetype column) { return profiles[column].isTextColumn(); };
    const auto anyColumn = [&](qsizetype column) { return profiles[column].nonEmpty > 0; };

    // The date comes first, by header with the looser test, else the leftmost column that passes
    // the strict one.
    mapping.date = byHeader(table, profiles, date_header_keywords(), isNamedDate);
    if (!mapping.date) {
        for (qsizetype column = 0; column < profiles.size() && !mapping.date; ++column) {
            if (isDate(column))
                mapping.date = column;
        }
    }
    QList<qsizetype> taken = present({mapping.date});

    // Debit and credit exclude the date, and credit also excludes the debit column; the amount
    // excludes only the date, so it may land on the same column as either and is cleared then.
    mapping.debit = byHeader(table, profiles, debit_header_keywords(), isNamedAmount, taken);
    mapping.credit =
        byHeader(table, profiles, credit_header_keywords(), isNamedAmount, taken + present({mapping.debit}));
    mapping.amount = byHeader(table, profiles, amount_header_keywords(), isNamedAmount, taken);
    if (mapping.amount && (mapping.amount == mapping.debit || mapping.amount == mapping.credit))
        mapping.amount.reset();
    if (mapping.debit && mapping.credit) {
        // Money out and money in: an amount column beside them is the transaction's amount only when it is signed.
        if (mapping.amount && profiles[*mapping.amount].negatives > 0) {
            // A signed amount column carries the direction itself, so the debit and credit pair is
            // dropped.
            mapping.debit.reset();
            mapping.credit.reset();
        } else {
            mapping.amount.reset();
        }
    } else if (mapping.debit || mapping.credit) {
        // A single "Debit" or "Credit" column is the amount unless an amount column is named as such.
        if (!mapping.amount) {
            mapping.amount = mapping.debit ? mapping.debit : mapping.credit;
            // A lone debit column with no negatives writes money out as positive, so its sign is
            // flipped; a lone credit column keeps its sign.
            mapping.reverseSign = mapping.debit.has_value() && profiles[*mapping.amount].negatives == 0;
        }
        mapping.debit.reset();
        mapping.credit.reset();
    }

    if (!mapping.amount && !mapping.usesDebitCredit()) {
        // Nothing named: the numeric columns decide. Two side by side that are never both filled are money out
        // and money in (in that order, as statements write them); otherwise the first numeric column.
        QList<qsizetype> numeric;
        for (qsizetype column = 0; column < profiles.size(); ++column) {
            if (!taken.contains(column) && isAmount(column))
                numeric.append(column);
        }
        // A running balance is numeric and filled on every row, so it is removed before it can be
        // taken for an amount or one half of a pair.
        for (const qsizetype balance : running_balance_columns(table, profiles, numeric))
            numeric.removeAll(balance);
        // Money out may be written negative: then it is the one of the two that holds only negative amounts.
        for (qsizetype i = 0; i + 1 < numeric.size() && !mapping.debit; ++i) {
            const ColumnProfile& a = profiles[numeric[i]];
            const ColumnProfile& b = profiles[numeric[i + 1]];
            const qsizetype filled = a.nonEmpty + b.nonEmpty;
            // The pair must be adjacent, filled together on at least nine rows in ten, with no
            // more filled cells than rows, and each empty on some row. With 100 rows, 40 and 58
            // filled cells give 98, which passes.
            if (numeric[i + 1] != numeric[i] + 1 || filled * 10 < table.dataRowCount() * 9 ||
                filled > table.dataRowCount() || a.nonEmpty >= table.dataRowCount() ||
                b.nonEmpty >= table.dataRowCount())
                continue;
            const bool bOut = b.negatives > 0 && b.positives == 0 && a.negatives == 0;
            // The first pair that fits sets debit and stops the loop: the left column is the debit
            // when it holds a single sign and the right has no negatives; otherwise, when only the
            // right holds negatives, it is the debit.
            if ((a.negatives == 0 || a.positives == 0) && b.negatives == 0) {
                mapping.debit = numeric[i];
                mapping.credit = numeric[i + 1];
            } else if (bOut) {
                mapping.debit = numeric[i + 1];
                mapping.credit = numeric[i];
            }
        }
        // Reference and account numbers are numeric too; an amount has decimals or a sign somewhere.
        for (const qsizetype column : numeric) {
            const ColumnProfile& p = profiles[column];
            // Only the first numeric column with a negative or decimal evidence is taken, since
            // the condition fails once an amount is set.
            if (!mapping.debit && !mapping.amount && (p.negatives > 0 || p.fullStopEvidence + p.commaEvidence > 0))
                mapping.amount = column;
        }
        if (!mapping.debit && !mapping.amount && !numeric.isEmpty())
            mapping.amount = numeric.first();
    }
    taken += present({mapping.amount, mapping.debit, mapping.credit});

    if (mapping.amount) {
        // A direction column is looked for only beside a single amount column, never beside a
        // debit and credit pair.
        mapping.direction = byHeader(table, profiles, direction_header_keywords(), isNamedDirection, taken);
        if (!mapping.direction) {
            // A column of D/C marks both ways needs no name.
            for (qsizetype column = 0; column < profiles.size() && !mapping.direction; ++column) {
                const ColumnProfile& p = profiles[column];
                // Without a name, a column must pass the strict test and hold marks of both ways.
                if (!taken.contains(column) && isDirection(column) && p.directionIn > 0 && p.directionOut > 0)
                    mapping.direction = column;
            }
        }
        if (mapping.direction) {
            // A signed amount says by itself which way the money went: a column of types that are not all
            // directions (checks, deposit slips beside debits and credits) does not overrule it.
            const ColumnProfile& direction = profiles[*mapping.direction];
            if (profiles[*mapping.amount].negatives > 0 &&
                direction.directionIn + direction.directionOut < direction.nonEmpty)
                mapping.direction.reset();
        }
        if (mapping.direction) {
            // A direction column overrides any sign flip chosen for a lone debit column.
            mapping.reverseSign = false;
            taken.append(*mapping.direction);
        }
    }

    // The other party's name when a column gives it for most rows, else the bank's description of the payment. A
    // column holding one value throughout (the account holder, the account's own name) names nobody: it is taken
    // only when nothing else describes the rows.
    const auto namedPayee = [&](bool constantToo) {
        // Columns whose header names the account itself are never the payee, and constant columns
        // only on the last attempt.
        const auto fits = [&, constantToo](qsizetype column) {
            return profiles[column].nonEmpty > 0 && (constantToo || !profiles[column].isConstant()) &&
                   !names_own_account(header(column));
        };
        const auto filled = [&](qsizetype column) {
            // A column named as the payee must be filled on at least half the rows, so 50 of 100.
            return fits(column) && profiles[column].nonEmpty * 2 >= table.dataRowCount();
        };
        // Tried in order: a well-filled payee-name column, any description column, then any
        // payee-name column.
        std::optional<qsizetype> payee = byHeader(table, profiles, payee_name_header_keywords(), filled, taken);
        if (!payee)
            payee = byHeader(table, profiles, description_header_keywords(), fits, taken);
        if (!payee)
            payee = byHeader(table, profiles, payee_name_header_keywords(), fits, taken);
        return payee;
    };
    // Without a name: the text column with the longest values, which is where statements describe a payment.
    const auto longestText = [&](bool constantToo) {
        std::optional<qsizetype> payee;
        qsizetype bestLength = 0;
        for (qsizetype column = 0; column < profiles.size(); ++column) {
            const ColumnProfile& p = profiles[column];
            if (taken.contains(column) || column == mapping.notes || !isText(column) ||
                (p.isConstant() && !constantToo))
                continue;
            // The average length of the filled cells, in whole characters; isText guarantees
            // nonEmpty is above zero.
            const qsizetype length = p.totalLength / p.nonEmpty;
            if (length > bestLength) {
                bestLength = length;
                payee = column;
            }
        }
        return payee;
    };
    mapping.payee = namedPayee(false);
    // Notes are chosen after the first payee attempt but before the fallbacks, and longestText
    // skips the notes column; namedPayee(true) can still land on it, so the notes are cleared when
    // the two meet.
    mapping.notes = byHeader(table, profiles, notes_header_keywords(), anyColumn, taken + present({mapping.payee}));
    if (!mapping.payee)
        mapping.payee = longestText(false);
    if (!mapping.payee)
        mapping.payee = namedPayee(true);
    if (!mapping.payee)
        mapping.payee = longestText(true);
    if (mapping.payee == mapping.notes)
        mapping.notes.reset();

    // A card statement lists charges as positive amounts.
    if (mapping.amount && !mapping.direction && context.liabilityAccount) {
        const ColumnProfile& p = profiles[*mapping.amount];
        // The sign is flipped only when positives outnumber negatives, so a card file that already
        // writes charges negative keeps its signs.
        if (p.positives > p.negatives)
            mapping.reverseSign = true;
    }
    return mapping;
}

} // namespace

bool is_month_first_currency(const QString& currency)
{
    // The United States and the few places that write dates as it does.
    static const QStringList monthFirst = {QStringLiteral("USD"), QStringLiteral("PHP"), QStringLiteral("BZD"),
                                           QStringLiteral("FMD")};
    return monthFirst.contains(currency.trimmed().toUpper());
}

StatementAnalysis analyse_statement(const StatementTable& table, const ImportContext& context)
{
    StatementAnalysis analysis;
    Profiler profiler(table.columnCount(), context.referenceYear);
    // The rows are streamed once, and the orders and separators are decided only after every row
    // has been profiled.
    StatementTable::Rows rows = table.rows();
    QStringList cells;
    while (rows.next(cells))
        profiler.add(cells);
    analysis.columns = profiler.take();
    for (ColumnProfile& profile : analysis.columns) {
        decideDateOrder(profile, context);
        decideDecimalSeparator(profile, table);
    }
    // Only a file whose first row is a header can be recognised as the program's own export.
    analysis.ownExport = table.layout().firstRowIsHeader && is_own_export_header(table.header());
    analysis.mapping = analysis.ownExport ? ownExportMapping() : proposeMapping(table, analysis.columns, context);
    return analysis;
}

DateOrder effective_date_order(const ImportMapping& mapping, const StatementAnalysis& analysis)
{
    if (mapping.dateOrder != DateOrder::Detected)
        return mapping.dateOrder;
    // A date column missing from the profiles falls back to DayFirst.
    if (mapping.date && *mapping.date < analysis.columns.size())
        return analysis.columns[*mapping.date].dateOrder;
    return DateOrder::DayFirst;
}

DecimalSeparator effective_decimal_separator(const ImportMapping& mapping, const StatementAnalysis& analysis,
                                             std::optional<qsizetype> column)
{
    if (mapping.decimalSeparator != DecimalSeparator::Detected)
        return mapping.decimalSeparator;
    // With no column, or one outside the profiles, the full stop is used.
    if (column && *column < analysis.columns.size())
        return analysis.columns[*column].decimalSeparator;
    return DecimalSeparator::FullStop;
}

} // namespace zelvo
