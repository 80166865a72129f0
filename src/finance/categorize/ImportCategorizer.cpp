/*
 * Turns a company's categorization rules and learned payee index into a result for each row, and
 * runs the rules alone over stored transactions that have no category. categorize walks the
 * RuleMatchers in stored order, filling each action from the first matching rule that offers it.
 * Only when no rule gave a category does it ask PayeeIndex::suggest, if suggestions are enabled.
 * count_rule_matches_for_uncategorized and apply_rules_to_uncategorized build their categorizer
 * with rulesOnly and read rows with uncategorizedRows, so the count and the apply see the same
 * rules and the same rows. The apply writes inside one Transaction, committed after the loop over
 * all rows.
 */
#include "ImportCategorizer.h"

#include "TextFolding.h"

#include "finance/Transactions.h"
#include "storage/RecordValues.h"
#include "storage/Transaction.h"

namespace zelvo {

namespace {

// Any change the result makes to a row: a category, a new payee, tags or a product. The campaign
// is not tested on its own, because categorize sets it only together with a product.
bool hasAnyAction(const CategorizationResult& result)
{
    return !result.categoryId.isEmpty() || !result.payee.isEmpty() || !result.tagIds.isEmpty() ||
           !result.productId.isEmpty();
}

// A stored transaction without a category, as the rules see it.
struct UncategorizedRow {
    QString id;
    QString type;
    double amount = 0;
    QString accountId;
    QString payee;
    QString notes;
    QString productId;

    static constexpr auto columns()
    {
        // The names here are the columns selected in uncategorizedRows.
        return std::tuple{column("id", &UncategorizedRow::id),
                          column("type", &UncategorizedRow::type),
                          column("amount", &UncategorizedRow::amount),
                          column("account_id", &UncategorizedRow::accountId),
                          column("payee", &UncategorizedRow::payee),
                          column("notes", &UncategorizedRow::notes),
                          column("product_id", &UncategorizedRow::productId)};
    }

    CategorizationInput input() const
    {
        // An expense is negated so rules see its direction in the sign: an expense with amount
        // 12.5 gives signedAmount -12.5, while income passes through unchanged.
        return {payee, notes, type == transactionTypeExpense ? -amount : amount, accountId};
    }
};

QList<UncategorizedRow> uncategorizedRows(Connection& connection, const QString& companyId)
{
    // Transfers are left out, since set_transaction_category refuses a category for a transfer.
    return connection.selectAs<UncategorizedRow>(
        "SELECT id, type, amount, account_id, payee, notes, product_id FROM transactions "
        "WHERE company_id = ? AND category_id IS NULL AND type <> 'transfer'",
        {companyId});
}

ImportCategorizer rulesOnly(Connection& connection, const QString& companyId)
{
    // An empty PayeeIndex with suggestions off makes results depend on the stored rules alone.
    ImportCategorizer categorizer(list_categorization_rules(connection, companyId), PayeeIndex());
    categorizer.setSuggestionsEnabled(false);
    return categorizer;
}

} // namespace

QString CategorizationResult::categorySource() const
{
    // A result that only renames the payee or adds tags has no source, so category_source is
    // written as null.
    if (categoryId.isEmpty())
        return {};
    switch (source) {
    case CategorizationSource::Rule:
        return categorySourceRule;
    case CategorizationSource::Suggestion:
        return categorySourceSuggested;
    case CategorizationSource::None:
        break;
    }
    return {};
}

ImportCategorizer::ImportCategorizer(Connection& connection, const QString& companyId)
    : ImportCategorizer(list_categorization_rules(connection, companyId), PayeeIndex::load(connection, companyId))
{}

ImportCategorizer::ImportCategorizer(const QList<CategorizationRuleRow>& rules, PayeeIndex index)
    : m_index(std::move(index))
{
    m_rules.reserve(rules.size());
    // Rules keep the given order, which decides which rule wins each action.
    for (const CategorizationRuleRow& rule : rules)
        m_rules.append(RuleMatcher(rule, rule.tagIds()));
}

CategorizationResult ImportCategorizer::categorize(const CategorizationInput& input) const
{
    CategorizationResult result;
    if (!m_rules.isEmpty()) {
        const QString payee = fold_text(input.payee);
        const QString description = fold_text(input.description);
        bool tagsSet = false;
        bool productSet = false;
        for (const RuleMatcher& matcher : m_rules) {
            const CategorizationRule& rule = matcher.rule();
            // Skips the match test for a rule whose every action is already filled. For example,
            // once a category and a payee are set, a rule offering only those two is never
            // evaluated. A payee made only of whitespace counts as none.
            const bool wanted = (result.categoryId.isEmpty() && !rule.categoryId.isEmpty()) ||
                                (result.payee.isEmpty() && !rule.setPayee.trimmed().isEmpty()) ||
                                (!tagsSet && !matcher.tagIds().isEmpty()) || (!productSet && !rule.productId.isEmpty());
            if (!wanted || !matcher.matches(input, payee, description))
                continue;
            if (result.categoryId.isEmpty() && !rule.categoryId.isEmpty()) {
                result.categoryId = rule.categoryId;
                result.source = CategorizationSource::Rule;
                // A rule's category always has confidence 1.
                result.confidence = 1;
            }
            if (result.payee.isEmpty() && !rule.setPayee.trimmed().isEmpty())
                result.payee = rule.setPayee.trimmed();
            // Tags come whole from the first matching rule that has any; later rules' tags are not
            // merged in.
            if (!tagsSet && !matcher.tagIds().isEmpty()) {
                result.tagIds = matcher.tagIds();
                tagsSet = true;
            }
            if (!productSet && !rule.productId.isEmpty()) {
                result.productId = rule.productId;
                // The campaign comes from the same rule as the product, even when that rule's
                // campaign is empty.
                result.campaignId = rule.campaignId;
                productSet = true;
            }
        }
    }
    // This runs after every rule, so a rule's category always wins over a learned one.
    if (result.categoryId.isEmpty() && m_suggestions) {
        // The payee as the bank wrote it: a rule's new name is the user's, not what earlier rows were learned by.
        const QString type = input.signedAmount < 0 ? transactionTypeExpense : transactionTypeIncome;
        // A zero amount is looked up as income. The threshold is inclusive: with the default 0.6,
        // a suggestion of exactly 0.6 is taken.
        if (const std::optional<PayeeSuggestion> suggestion = m_index.suggest(input.payee, type);
            suggestion && suggestion->confidence >= m_threshold) {
            result.categoryId = suggestion->categoryId;
            result.source = CategorizationSource::Suggestion;
            result.confidence = suggestion->confidence;
            result.learnedPayee = suggestion->learnedPayee;
        }
    }
    return result;
}

qsizetype count_rule_matches_for_uncategorized(Connection& connection, const QString& companyId)
{
    const ImportCategorizer categorizer = rulesOnly(connection, companyId);
    // Without rules no row can match, so the rows are not read.
    if (categorizer.ruleCount() == 0)
        return 0;
    qsizetype count = 0;
    for (const UncategorizedRow& row : uncategorizedRows(connection, companyId)) {
        if (hasAnyAction(categorizer.categorize(row.input())))
            ++count;
    }
    return count;
}

qsizetype apply_rules_to_uncategorized(Connection& connection, const QString& companyId)
{
    // Opened before the reads, so the rules, the rows and every update happen in one database
    // transaction.
    Transaction write(connection);
    const ImportCategorizer categorizer = rulesOnly(connection, companyId);
    qsizetype categorized = 0;
    if (categorizer.ruleCount() == 0)
        return 0;
    // One timestamp for every row updated in this run.
    const QString now = nowTimestamp();
    for (const UncategorizedRow& row : uncategorizedRows(connection, companyId)) {
        const CategorizationResult result = categorizer.categorize(row.input());
        if (!hasAnyAction(result))
            continue;
        // Each value only where the row has none (the payee excepted: renaming is what the rule is for); the
        // condition on category_id keeps a row another writer categorized meanwhile as that writer left it.
        const bool linkProduct = !result.productId.isEmpty() && row.productId.isEmpty();
        // A null argument to coalesce keeps the row's payee or product. The campaign is replaced
        // only when linkProduct is 1, so it arrives together with a product the row lacked. For a
        // row that already has product P, productId and the CASE flag are null and 0, so neither
        // column changes.
        connection.execute("UPDATE transactions SET category_id = ?, category_source = ?, payee = coalesce(?, payee), "
                           "product_id = coalesce(?, product_id), campaign_id = CASE WHEN ? THEN ? ELSE campaign_id "
                           "END, updated_at = ? WHERE id = ? AND category_id IS NULL",
                           {nullWhenEmpty(result.categoryId), nullWhenEmpty(result.categorySource()),
                            nullWhenEmpty(result.payee), linkProduct ? nullWhenEmpty(result.productId) : SqlValue(),
                            qint64(linkProduct), nullWhenEmpty(result.campaignId), now, row.id});
        // INSERT OR IGNORE leaves tags the row already has and adds only the rule's new ones.
        for (const QString& tagId : result.tagIds)
            connection.execute("INSERT OR IGNORE INTO transaction_tags (transaction_id, tag_id) VALUES (?, ?)",
                               {row.id, tagId});
        // Only rows that get a category are counted, not rows that were only renamed or tagged.
        if (!result.categoryId.isEmpty())
            ++categorized;
    }
    write.commit();
    return categorized;
}

} // namespace zelvo
