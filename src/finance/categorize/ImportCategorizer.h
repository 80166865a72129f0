#pragma once

#include "PayeeSuggestions.h"
#include "RuleMatcher.h"

#include "storage/Connection.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zelvo {

// Where a categorized row's values came from.
enum class CategorizationSource { None, Rule, Suggestion };

// What the rules and the learned suggestions give one row. Empty members leave the row as it was.
struct CategorizationResult {
    // The category, or empty. Its source says which.
    QString categoryId;
    CategorizationSource source = CategorizationSource::None;
    // The suggestion's confidence (0 to 1); 1 for a rule.
    double confidence = 0;
    // The learned payee a suggestion resembles (empty for a rule).
    QString learnedPayee;
    // A rule's new payee ("Amazon" for "AMZN MKTP US*2K4"), or empty to keep the row's.
    QString payee;
    QStringList tagIds;
    QString productId;
    QString campaignId;

    // The value of transactions.category_source for the category: "rule", "suggested", or null.
    QString categorySource() const;
};

// Categorizes rows as they are imported, for one company. Built once per import: it reads the company's rules in
// their order and the payee index of its categorized transactions, so each row then costs a few comparisons and no
// statement. Every reader of statements (CSV, OFX, QIF, CAMT, MT940) uses it the same way:
//
//     ImportCategorizer categorizer(connection, companyId);
//     const CategorizationResult result = categorizer.categorize({payee, description, signedAmount, accountId});
//     record.categoryId = result.categoryId;           // only when the row has none of its own
//     record.categorySource = result.categorySource();
//     if (!result.payee.isEmpty()) record.payee = result.payee;
//     ... insert, then add result.tagIds; result.productId and result.campaignId go on the record.
//
// Rules come first: for each action (category, payee, tags, product with campaign) the first matching rule that
// has it wins. A row no rule gives a category gets the learned one when its confidence reaches the threshold
// (suggestionThreshold unless set otherwise), marked as suggested; below it the row stays without one.
class ImportCategorizer {
public:
    static constexpr double defaultSuggestionThreshold = 0.6;

    ImportCategorizer(Connection& connection, const QString& companyId);
    // From rules and an index already at hand (tests, and callers that keep them).
    ImportCategorizer(const QList<CategorizationRuleRow>& rules, PayeeIndex index);

    void setSuggestionThreshold(double threshold) { m_threshold = threshold; }
    double suggestionThreshold() const { return m_threshold; }
    // Rules only (applying rules to stored rows; a caller that wants no learning).
    void setSuggestionsEnabled(bool enabled) { m_suggestions = enabled; }

    CategorizationResult categorize(const CategorizationInput& input) const;

    qsizetype ruleCount() const { return m_rules.size(); }
    const PayeeIndex& payeeIndex() const { return m_index; }

private:
    QList<RuleMatcher> m_rules;
    PayeeIndex m_index;
    double m_threshold = defaultSuggestionThreshold;
    bool m_suggestions = true;
};

// How many of the company's stored transactions without a category (transfers aside) a rule would categorize:
// what the Rules section shows before "Apply to existing uncategorized transactions" runs.
qsizetype count_rule_matches_for_uncategorized(Connection& connection, const QString& companyId);

// Runs the company's rules over its stored transactions that have no category (transfers aside), in one database
// transaction: a matching rule's category (marked as coming from a rule), a renamed payee, tags added to those the
// row has, and a product and campaign where the row has none. A row that has a category is never touched, so the
// user's own choice stays. Returns how many rows got a category.
qsizetype apply_rules_to_uncategorized(Connection& connection, const QString& companyId);

} // namespace zelvo
