/*
 * Builds an in-memory index of learned payees from grouped transaction counts and suggests
 * categories by weighted overlap of payee words. load passes each grouped (payee, type, category,
 * count) row to learn. learn merges rows with the same tokens and type into one Entry and records,
 * for each token, the entries that hold it. suggest scores only the entries that share a token
 * with the query and caches its answer per tokens and type in m_answers. learn clears that cache,
 * because any new row changes the weights and shares.
 */
#include "PayeeSuggestions.h"

#include "TextFolding.h"

#include "finance/Transactions.h"

#include <cmath>

namespace zelvo {

namespace {

// Tokens hold only letters and digits, so the control character keeps the type from running into
// them. Word order is part of the key.
QString keyOf(const QStringList& tokens, const QString& type) { return type + u'\x1f' + tokens.join(u' '); }

} // namespace

PayeeIndex PayeeIndex::load(Connection& connection, const QString& companyId)
{
    PayeeIndex index;
    const QList<SqlRow> rows = connection.select(
        "SELECT payee, type, category_id, count(*) FROM transactions "
        "WHERE company_id = ? AND category_id IS NOT NULL AND type <> 'transfer' AND payee IS NOT NULL "
        "AND (category_source IS NULL OR category_source <> 'suggested') "
        "GROUP BY payee, type, category_id",
        {companyId});
    for (const SqlRow& row : rows) {
        // A row whose values are not of the expected types, a null for example, is skipped instead
        // of learned.
        const auto* payee = std::get_if<QString>(&row.values.at(0));
        const auto* type = std::get_if<QString>(&row.values.at(1));
        const auto* category = std::get_if<QString>(&row.values.at(2));
        const auto* count = std::get_if<qint64>(&row.values.at(3));
        if (payee && type && category && count)
            index.learn(*payee, *type, *category, *count);
    }
    return index;
}

void PayeeIndex::learn(const QString& payee, const QString& type, const QString& categoryId, qint64 rows)
{
    const QStringList tokens = payee_tokens(payee);
    if (tokens.isEmpty() || categoryId.isEmpty() || rows <= 0)
        return;
    // Cached answers were computed with the old counts and weights.
    m_answers.clear();
    const QString key = keyOf(tokens, type);
    auto found = m_byKey.constFind(key);
    qsizetype at = 0;
    if (found == m_byKey.constEnd()) {
        at = m_entries.size();
        // firstPayee keeps the spelling first learned for these tokens. "SPAR 4105" and "SPAR 7"
        // both give the token spar and share this entry.
        m_entries.append(Entry{tokens, type, payee, {}, 0});
        m_byKey.insert(key, at);
        for (const QString& token : tokens)
            m_postings[token].append(at);
    } else {
        at = *found;
    }
    Entry& entry = m_entries[at];
    entry.categoryRows[categoryId] += rows;
    entry.rows += rows;
}

double PayeeIndex::weight(const QString& token) const
{
    // With 10 entries, a word held by 1 weighs log(11) ≈ 2.40 and a word held by all 10 weighs
    // log(2) ≈ 0.69.
    const qsizetype holding = m_postings.value(token).size();
    // A word no learned payee has still counts as a difference, as much as the rarest.
    return std::log(1.0 + double(std::max<qsizetype>(m_entries.size(), 1)) / double(std::max<qsizetype>(holding, 1)));
}

std::optional<PayeeSuggestion> PayeeIndex::suggest(const QString& payee, const QString& type) const
{
    const QStringList tokens = payee_tokens(payee);
    if (tokens.isEmpty() || m_entries.isEmpty())
        return std::nullopt;
    const QString key = keyOf(tokens, type);
    if (const auto known = m_answers.constFind(key); known != m_answers.constEnd())
        return *known;

    double queryWeight = 0;
    QHash<qsizetype, double> shared;
    for (const QString& token : tokens) {
        const double w = weight(token);
        queryWeight += w;
        // Entries of the other type add nothing, so a payee known only as income gets no
        // suggestion for an expense.
        for (const qsizetype at : m_postings.value(token)) {
            if (m_entries.at(at).type == type)
                shared[at] += w;
        }
    }
    std::optional<PayeeSuggestion> best;
    for (auto it = shared.cbegin(); it != shared.cend(); ++it) {
        const Entry& entry = m_entries.at(it.key());
        double entryWeight = 0;
        for (const QString& token : entry.tokens)
            entryWeight += weight(token);
        // Weighted Jaccard: shared weight over the weight of the union.
        const double likeness = it.value() / (queryWeight + entryWeight - it.value());
        QString category;
        qint64 categoryRows = 0;
        for (auto c = entry.categoryRows.cbegin(); c != entry.categoryRows.cend(); ++c) {
            // Equal counts go to the smaller category id, so the choice does not depend on hash
            // order.
            if (c.value() > categoryRows || (c.value() == categoryRows && c.key() < category)) {
                category = c.key();
                categoryRows = c.value();
            }
        }
        // A likeness of 0.8 with 3 of the entry's 4 rows in the category gives 0.6.
        const double confidence = likeness * double(categoryRows) / double(entry.rows);
        const bool better = !best || confidence > best->confidence ||
                            (confidence == best->confidence && entry.firstPayee < best->learnedPayee);
        if (better)
            best = PayeeSuggestion{category, confidence, entry.firstPayee};
    }
    // A miss (nullopt) is cached too, so a repeated unknown payee costs one lookup.
    m_answers.insert(key, best);
    return best;
}

} // namespace zelvo
