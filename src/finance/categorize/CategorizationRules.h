#pragma once

#include "storage/ChangeSet.h"
#include "storage/Connection.h"
#include "storage/Record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zelvo {

// How a rule's text condition compares: the text contains the pattern, starts with it, equals it, or the pattern
// is a regular expression found in the text. Every kind ignores case and accents (TextFolding.h).
inline const QString ruleMatchContains = QStringLiteral("contains");
inline const QString ruleMatchStartsWith = QStringLiteral("starts_with");
inline const QString ruleMatchEquals = QStringLiteral("equals");
inline const QString ruleMatchRegex = QStringLiteral("regex");
bool isRuleMatchKind(const QString& kind);

// The longest pattern a rule takes. A regular expression's cost grows with its length; one this long already says
// more than any payee needs.
inline constexpr qsizetype maxRulePatternLength = 200;

// One categorization rule of a company. Conditions (all that are set must hold): payee and notes patterns, the
// amount without its sign between amount_min and amount_max (equal for "equals"; either may be open), the
// direction (amount_sign "expense" or "income") and the account. Actions: set the category, rename the payee, add
// tags (categorization_rule_tags), link a product and one of its campaigns. Rules run by position, ascending; for
// each action the first matching rule that has it wins.
struct CategorizationRule {
    static constexpr const char* table = "categorization_rules";
    static constexpr const char* noun = "rule";

    QString id;
    QString companyId;
    qint64 position = 0;
    QString payeeMatch;
    QString payeePattern;
    QString notesMatch;
    QString notesPattern;
    std::optional<double> amountMin;
    std::optional<double> amountMax;
    QString amountSign;
    QString accountId;
    QString categoryId;
    QString setPayee;
    QString productId;
    QString campaignId;
    QString createdAt;
    QString updatedAt;

    static constexpr auto columns()
    {
        return std::tuple{column("id", &CategorizationRule::id),
                          column("company_id", &CategorizationRule::companyId),
                          column("position", &CategorizationRule::position),
                          column("payee_match", &CategorizationRule::payeeMatch),
                          column("payee_pattern", &CategorizationRule::payeePattern),
                          column("notes_match", &CategorizationRule::notesMatch),
                          column("notes_pattern", &CategorizationRule::notesPattern),
                          column("amount_min", &CategorizationRule::amountMin),
                          column("amount_max", &CategorizationRule::amountMax),
                          column("amount_sign", &CategorizationRule::amountSign),
                          column("account_id", &CategorizationRule::accountId),
                          column("category_id", &CategorizationRule::categoryId),
                          column("set_payee", &CategorizationRule::setPayee),
                          column("product_id", &CategorizationRule::productId),
                          column("campaign_id", &CategorizationRule::campaignId),
                          column("created_at", &CategorizationRule::createdAt),
                          column("updated_at", &CategorizationRule::updatedAt)};
    }
};

// A rule as the Rules list shows it: the names of what it refers to (null when unset) and its tags, ids and names
// each joined by "||" in the same order (null without tags).
struct CategorizationRuleRow : CategorizationRule {
    QString accountName;
    QString categoryName;
    QString productName;
    QString campaignName;
    QString tagIdsConcat;
    QString tagNamesConcat;

    static constexpr auto columns()
    {
        return std::tuple_cat(CategorizationRule::columns(),
                              std::tuple{column("account_name", &CategorizationRuleRow::accountName),
                                         column("category_name", &CategorizationRuleRow::categoryName),
                                         column("product_name", &CategorizationRuleRow::productName),
                                         column("campaign_name", &CategorizationRuleRow::campaignName),
                                         column("tag_ids_concat", &CategorizationRuleRow::tagIdsConcat),
                                         column("tag_names_concat", &CategorizationRuleRow::tagNamesConcat)});
    }

    QStringList tagIds() const;
    QStringList tagNames() const;
};

// Why a rule cannot be saved, in words for the form; empty when it can. Checks what the rule says by itself: a
// condition and an action at least, known match kinds, a pattern for every match kind and none longer than
// maxRulePatternLength, a regular expression that compiles (the message names the error and its position), amounts
// that are numbers within the amount limits with the lower one first, a sign of expense or income, a campaign only
// with a product.
QString categorization_rule_problem(const CategorizationRule& rule, const QStringList& tagIds);

// The company's rules in their order.
QList<CategorizationRuleRow> list_categorization_rules(Connection& connection, const QString& companyId);
std::optional<CategorizationRuleRow> get_categorization_rule(Connection& connection, const QString& id);
// Adds the rule after the company's last one (its position is chosen here), with its tags. Refuses
// (ArgumentError) a rule categorization_rule_problem finds fault with, and an account, product or campaign of
// another company (or a campaign of another product).
CategorizationRule create_categorization_rule(Connection& connection, const CategorizationRule& input,
                                              const QStringList& tagIds = {});
// Changes the columns of the change set (the company and position stay; reorder moves a rule) and, when given,
// replaces the tags; the rule as it then stands is checked as a new one is, and nothing is written when it fails.
// An unknown id changes nothing.
void update_categorization_rule(Connection& connection, const QString& id, const ChangeSet<CategorizationRule>& changes,
                                const std::optional<QStringList>& tagIds = std::nullopt);
void delete_categorization_rule(Connection& connection, const QString& id);
// Puts the company's rules in the given order. Refuses (ArgumentError) a list that is not exactly the company's
// rules, each once, so an order read before another writer added or removed one is never half applied.
void reorder_categorization_rules(Connection& connection, const QString& companyId, const QStringList& orderedIds);
// Moves one rule up (negative) or down (positive) by one place; nothing at either end.
void move_categorization_rule(Connection& connection, const QString& id, int direction);

} // namespace zelvo
