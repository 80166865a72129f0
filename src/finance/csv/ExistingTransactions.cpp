/*
 * Counts an account's stored transactions under a key built from the date, the type, the amount in
 * whole cents and the trimmed payee, so imported rows can be matched against them one for one.
 * load feeds every transaction of the account through add. use then takes one count per matching
 * row, so two identical stored transactions match at most two identical imported rows.
 */
#include "ExistingTransactions.h"

#include "ImportRows.h"

#include <cmath>

namespace zelvo {

QString ExistingTransactions::key(const QString& date, const QString& type, double amount, const QString& payee)
{
    // Only the magnitude is kept, in cents: 12.5 and -12.5 both give "1250". The parts are joined
    // with U+001F.
    return date + u'\x1f' + type + u'\x1f' + QString::number(std::llround(std::abs(amount) * 100)) + u'\x1f' +
           payee.trimmed();
}

ExistingTransactions ExistingTransactions::load(Connection& connection, const QString& accountId)
{
    ExistingTransactions existing;
    for (const SqlRow& row :
         connection.select("SELECT date, type, amount, payee FROM transactions WHERE account_id = ?", {accountId})) {
        const auto text = [&](int column) {
            const auto* value = std::get_if<QString>(&row.values[column]);
            // A column that does not hold text, such as a NULL, reads as an empty string.
            return value ? *value : QString();
        };
        const SqlValue& amount = row.values[2];
        // The amount may come back as a real or as an integer. Anything else counts as 0.
        const double value = std::holds_alternative<double>(amount)   ? std::get<double>(amount)
                             : std::holds_alternative<qint64>(amount) ? double(std::get<qint64>(amount))
                                                                      : 0.0;
        existing.add(text(0), text(1), value, text(3));
    }
    return existing;
}

void ExistingTransactions::add(const QString& date, const QString& type, double amount, const QString& payee)
{
    ++m_remaining[key(date, type, amount, payee)];
    ++m_count;
}

bool ExistingTransactions::use(const ImportRow& row)
{
    // Rows without a date or an amount never match. An empty map returns early, before any key is
    // built.
    if (!row.date || !row.amount || m_remaining.isEmpty())
        return false;
    const ImportedTransactionValues values = imported_transaction_values(row);
    // The key is built from imported_transaction_values, so the row is compared in the form it
    // would take as a transaction.
    const auto found = m_remaining.find(key(values.date, values.type, values.amount, row.payee));
    // A count already at zero means every stored copy has been taken by an earlier row.
    if (found == m_remaining.end() || *found == 0)
        return false;
    --*found;
    return true;
}

} // namespace zelvo
