/*
 * Builds the words the categorization screens show: the import's count line, a label for each
 * match kind, and a one-line summary of a rule. The summary takes names and tags from a
 * CategorizationRuleRow as the shared list SELECT fills them. A bare rule's ids alone would print
 * empty names.
 */
#include "CategorizationTexts.h"

#include <QLocale>
#include <QStringList>

namespace zelvo {

namespace {

// Amounts always use US English with two decimals, whatever the system locale, so 12.5 shows as
// 12.50.
QString amountText(double amount) { return QLocale(QLocale::English, QLocale::UnitedStates).toString(amount, 'f', 2); }

} // namespace

QString import_categorized_text(qsizetype byRule, qsizetype bySuggestion)
{
    // When neither count is nonzero, there is no line. Otherwise both counts print, for example 3
    // and 0 gives "3 categorized by a rule, 0 by a suggestion."
    if (byRule == 0 && bySuggestion == 0)
        return {};
    return QStringLiteral("%1 categorized by a rule, %2 by a suggestion.").arg(byRule).arg(bySuggestion);
}

QString rule_match_label(const QString& kind)
{
    if (kind == ruleMatchContains)
        return QStringLiteral("contains");
    if (kind == ruleMatchStartsWith)
        return QStringLiteral("starts with");
    if (kind == ruleMatchEquals)
        return QStringLiteral("equals");
    if (kind == ruleMatchRegex)
        return QStringLiteral("matches");
    // An unknown kind is shown as stored.
    return kind;
}

QString categorization_rule_summary(const CategorizationRuleRow& rule)
{
    QStringList conditions;
    if (!rule.payeeMatch.isEmpty())
        conditions.append(QStringLiteral("Payee %1 \"%2\"").arg(rule_match_label(rule.payeeMatch), rule.payeePattern));
    if (!rule.notesMatch.isEmpty())
        conditions.append(
            QStringLiteral("Description %1 \"%2\"").arg(rule_match_label(rule.notesMatch), rule.notesPattern));
    // Equal bounds print one amount, two bounds print a range, and a single bound prints "at
    // least" or "at most". For example, min = max = 9.99 gives "Amount 9.99".
    if (rule.amountMin && rule.amountMax && *rule.amountMin == *rule.amountMax)
        conditions.append(QStringLiteral("Amount %1").arg(amountText(*rule.amountMin)));
    else if (rule.amountMin && rule.amountMax)
        conditions.append(QStringLiteral("Amount %1–%2").arg(amountText(*rule.amountMin), amountText(*rule.amountMax)));
    else if (rule.amountMin)
        conditions.append(QStringLiteral("Amount at least %1").arg(amountText(*rule.amountMin)));
    else if (rule.amountMax)
        conditions.append(QStringLiteral("Amount at most %1").arg(amountText(*rule.amountMax)));
    if (rule.amountSign == u"expense")
        conditions.append(QStringLiteral("Expense"));
    else if (rule.amountSign == u"income")
        conditions.append(QStringLiteral("Income"));
    if (!rule.accountId.isEmpty())
        conditions.append(QStringLiteral("Account %1").arg(rule.accountName));

    QStringList actions;
    if (!rule.categoryId.isEmpty())
        actions.append(rule.categoryName);
    if (!rule.setPayee.isEmpty())
        actions.append(QStringLiteral("payee \"%1\"").arg(rule.setPayee));
    if (!rule.tagNames().isEmpty())
        actions.append(QStringLiteral("tags %1").arg(rule.tagNames().join(QStringLiteral(", "))));
    // The campaign appears only beside its product, since a rule with a campaign but no product is
    // refused.
    if (!rule.productId.isEmpty())
        actions.append(rule.campaignId.isEmpty()
                           ? QStringLiteral("product %1").arg(rule.productName)
                           : QStringLiteral("product %1, campaign %2").arg(rule.productName, rule.campaignName));
    // Conditions and actions are each joined by middle dots. With no actions, the text ends at the
    // arrow.
    return conditions.join(QStringLiteral(" · ")) + QStringLiteral(" → ") + actions.join(QStringLiteral(" · "));
}

} // namespace zelvo
