/*
 * Finds which candidate columns hold a running balance by checking, over up to the first 500 data
 * rows, whether each row's change in one column matches the amount in another. Rows are parsed
 * once into lists of optional numbers. Every ordered pair of candidates then goes to
 * followsAmounts, which tries four readings of sign and row order. A column is returned once it
 * follows any other candidate.
 */
#include "RunningBalance.h"

#include "ImportAmount.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace zelvo {

namespace {

constexpr qsizetype kSampleRows = 500;

// Half a cent: 10.00 and 10.004 count as the same.
bool sameMoney(double a, double b) { return std::abs(a - b) < 0.005; }

using Values = QList<std::optional<double>>;

// Whether the balance column follows the amount column in one of the four readings.
bool followsAmounts(const QList<Values>& rows, qsizetype balance, qsizetype amount)
{
    qsizetype pairs = 0;
    qsizetype moves = 0;
    // After the transaction, oldest first; before it, oldest first; after it, newest first; before it, newest
    // first.
    std::array<qsizetype, 4> fits{};
    // Example: balances 100, 90, 115 with amounts -10 and 25 on the later rows give steps -10 and
    // 25, and both fit reading 0.
    for (qsizetype row = 1; row < rows.size(); ++row) {
        const std::optional<double>& previous = rows[row - 1][balance];
        const std::optional<double>& current = rows[row][balance];
        const std::optional<double>& previousAmount = rows[row - 1][amount];
        const std::optional<double>& currentAmount = rows[row][amount];
        // A pair with any empty or unreadable value is skipped and not counted.
        if (!previous || !current || !previousAmount || !currentAmount)
            continue;
        ++pairs;
        const double step = *current - *previous;
        moves += !sameMoney(step, 0);
        fits[0] += sameMoney(step, *currentAmount);
        fits[1] += sameMoney(step, *previousAmount);
        fits[2] += sameMoney(step, -*previousAmount);
        fits[3] += sameMoney(step, -*currentAmount);
    }
    const qsizetype best = *std::max_element(fits.cbegin(), fits.cend());
    // Needs at least two pairs, at least half of the steps non-zero (so a flat column cannot match
    // a column of zeros), and one reading fitting at least 90% of the pairs, e.g. 18 of 20.
    return pairs >= 2 && moves * 2 >= pairs && best * 10 >= pairs * 9;
}

} // namespace

QList<qsizetype> running_balance_columns(const StatementTable& table, const QList<ColumnProfile>& profiles,
                                         const QList<qsizetype>& candidates)
{
    if (candidates.size() < 2)
        return {};
    QList<Values> rows;
    StatementTable::Rows reader = table.rows();
    QStringList cells;
    while (rows.size() < kSampleRows && reader.next(cells)) {
        Values values;
        values.reserve(candidates.size());
        for (const qsizetype column : candidates) {
            // Indices below are positions in candidates, not table columns; a short row's missing
            // cell reads as empty.
            const QStringView cell = column < cells.size() ? QStringView(cells[column]).trimmed() : QStringView();
            values.append(cell.isEmpty() ? std::nullopt
                                         : read_import_amount(cell, profiles.value(column).decimalSeparator));
        }
        rows.append(std::move(values));
    }
    QList<qsizetype> balances;
    for (qsizetype balance = 0; balance < candidates.size(); ++balance) {
        for (qsizetype amount = 0; amount < candidates.size(); ++amount) {
            // The break adds each balance column at most once; the same column may still serve as
            // the amount for another.
            if (amount != balance && followsAmounts(rows, balance, amount)) {
                balances.append(candidates[balance]);
                break;
            }
        }
    }
    return balances;
}

} // namespace zelvo
