/*
 * Validates, stores, lists and orders a company's categorization rules. Each create and update
 * passes through checkRule: categorization_rule_problem first judges what the rule says by itself,
 * then checkReferences asks the database who owns the referenced account, product and campaign.
 * Lists and single reads share one SELECT that adds the referenced names and folds the tags into
 * "||"-joined id and name columns. Writes that touch several rows run under a Transaction guard
 * and commit only after every step has passed. Moving a rule builds the whole new order and hands
 * it to reorder.
 */
#include "CategorizationRules.h"

#include "TextFolding.h"

#include "storage/RecordValues.h"
#include "storage/RecordWrites.h"
#include "storage/Transaction.h"
#include "values/AmountLimits.h"

#include <QRegularExpression>

namespace zelvo {

namespace {

// Both tag subqueries sort by g.name, then g.id, so the nth id and the nth name describe the same
// tag. The LEFT JOINs leave a name null when its reference is unset.
constexpr const char* ruleListSelect = R"sql(
    SELECT r.*,
           a.name AS account_name,
           c.name AS category_name,
           p.name AS product_name,
           cp.name AS campaign_name,
           (SELECT group_concat(tag_id, '||') FROM (SELECT rt.tag_id FROM categorization_rule_tags rt
                JOIN tags g ON g.id = rt.tag_id WHERE rt.rule_id = r.id ORDER BY g.name, g.id)) AS tag_ids_concat,
           (SELECT group_concat(name, '||') FROM (SELECT g.name FROM categorization_rule_tags rt
                JOIN tags g ON g.id = rt.tag_id WHERE rt.rule_id = r.id ORDER BY g.name, g.id)) AS tag_names_concat
    FROM categorization_rules r
    LEFT JOIN accounts a ON a.id = r.account_id
    LEFT JOIN transaction_categories c ON c.id = r.category_id
    LEFT JOIN products p ON p.id = r.product_id
    LEFT JOIN campaigns cp ON cp.id = r.campaign_id)sql";

// The rule-to-tag link table, keyed by rule_id and tag_id, which create and update pass to
// replaceLinkSet.
const LinkTable ruleTags{"categorization_rule_tags", "rule_id", "tag_id"};

// A match kind and a pattern go together. A pattern without a kind asks for the kind, a kind
// without a pattern asks for text, and neither set means there is no condition. The checks run in
// order, and the first failing one gives the message.
QString conditionProblem(const QString& match, const QString& pattern, const QString& field)
{
    if (match.isEmpty()) {
        if (!pattern.isEmpty())
            return QStringLiteral("Choose how the %1 is compared.").arg(field);
        return {};
    }
    if (!isRuleMatchKind(match))
        return QStringLiteral("The %1 is compared by contains, starts_with, equals or regex.").arg(field);
    if (pattern.isEmpty())
        return QStringLiteral("Enter the %1 text to look for.").arg(field);
    if (pattern.size() > maxRulePatternLength)
        return QStringLiteral("The %1 pattern is too long (at most %2 characters).")
            .arg(field)
            .arg(maxRulePatternLength);
    // Only regex patterns are compiled; for the other kinds the pattern is plain text. The
    // reported position is one-based, so an offset of 0 shows as character 1.
    if (match == ruleMatchRegex) {
        const QRegularExpression expression(pattern);
        if (!expression.isValid()) {
            return QStringLiteral("The %1 pattern is not a valid regular expression: %2 (at character %3).")
                .arg(field, expression.errorString())
                .arg(expression.patternErrorOffset() + 1);
        }
    }
    return {};
}

QString amountsProblem(const CategorizationRule& rule)
{
    // Each bound that is set goes through nonNegativeAmountProblem with its wording, and only then
    // is the order checked. For example, min 50 and max 20 is refused, while equal bounds pass, as
    // an "equals" amount needs.
    for (const auto& [value, name] :
         {std::pair{rule.amountMin, u"lowest amount"}, std::pair{rule.amountMax, u"highest amount"}}) {
        if (value) {
            const QString problem = nonNegativeAmountProblem(*value, name);
            if (!problem.isEmpty())
                return problem;
        }
    }
    if (rule.amountMin && rule.amountMax && *rule.amountMin > *rule.amountMax)
        return QStringLiteral("The lowest amount must not be above the highest.");
    return {};
}

std::optional<QString> ownerOf(Connection& connection, const QByteArray& sql, const QString& id)
{
    return connection.selectValue<QString>(sql, {id});
}

// The rule's references must be the company's own: a rule of one company never files rows under another's
// product or account.
void checkReferences(Connection& connection, const CategorizationRule& rule)
{
    // An id that no row has yields nullopt, which never equals a company id. An unknown account or
    // product is therefore refused just like another company's.
    if (!rule.accountId.isEmpty() &&
        ownerOf(connection, "SELECT company_id FROM accounts WHERE id = ?", rule.accountId) != rule.companyId)
        throw ArgumentError(QStringLiteral("The account is not one of this company's."));
    if (!rule.productId.isEmpty() &&
        ownerOf(connection, "SELECT company_id FROM products WHERE id = ?", rule.productId) != rule.companyId)
        throw ArgumentError(QStringLiteral("The product is not one of this company's."));
    // The campaign is compared with the rule's product, not its company. It belongs to the company
    // through the product, which the check above has already tied to it.
    if (!rule.campaignId.isEmpty() &&
        ownerOf(connection, "SELECT product_id FROM campaigns WHERE id = ?", rule.campaignId) != rule.productId)
        throw ArgumentError(QStringLiteral("The campaign is not one of the product's."));
}

// Empty texts as null, so an unset condition or action is stored as the schema means it.
CategorizationRule withNulls(CategorizationRule rule)
{
    // Pointer-to-member loop over the text columns, so that none of them is stored as an empty
    // string.
    for (QString CategorizationRule::*member :
         {&CategorizationRule::payeeMatch, &CategorizationRule::payeePattern, &CategorizationRule::notesMatch,
          &CategorizationRule::notesPattern, &CategorizationRule::amountSign, &CategorizationRule::accountId,
          &CategorizationRule::categoryId, &CategorizationRule::setPayee, &CategorizationRule::productId,
          &CategorizationRule::campaignId})
        rule.*member = nullWhenEmpty(rule.*member);
    // setPayee is trimmed as well, so a payee of only spaces becomes null, meaning no rename.
    rule.setPayee = nullWhenEmpty(rule.setPayee.trimmed());
    return rule;
}

// The rule's own content is checked first, and the database lookups run only when it passes.
void checkRule(Connection& connection, const CategorizationRule& rule, const QStringList& tagIds)
{
    const QString problem = categorization_rule_problem(rule, tagIds);
    if (!problem.isEmpty())
        throw ArgumentError(problem);
    checkReferences(connection, rule);
}

} // namespace

bool isRuleMatchKind(const QString& kind)
{
    return kind == ruleMatchContains || kind == ruleMatchStartsWith || kind == ruleMatchEquals ||
           kind == ruleMatchRegex;
}

QStringList CategorizationRuleRow::tagIds() const { return splitTagNames(tagIdsConcat); }
QStringList CategorizationRuleRow::tagNames() const { return splitTagNames(tagNamesConcat); }

QString categorization_rule_problem(const CategorizationRule& rule, const QStringList& tagIds)
{
    for (const QString& problem :
         {conditionProblem(rule.payeeMatch, rule.payeePattern, QStringLiteral("payee")),
          conditionProblem(rule.notesMatch, rule.notesPattern, QStringLiteral("description")), amountsProblem(rule)}) {
        if (!problem.isEmpty())
            return problem;
    }
    // Direction is checked after the condition and amount messages, so those come first when
    // several problems exist.
    if (!rule.amountSign.isEmpty() && rule.amountSign != u"expense" && rule.amountSign != u"income")
        return QStringLiteral("The direction is expense or income.");
    // A set bound counts as a condition whatever its value, so amount_min 0 alone is enough.
    // hasAction trims setPayee the same way withNulls does.
    const bool hasCondition = !rule.payeeMatch.isEmpty() || !rule.notesMatch.isEmpty() || rule.amountMin ||
                              rule.amountMax || !rule.amountSign.isEmpty() || !rule.accountId.isEmpty();
    if (!hasCondition)
        return QStringLiteral("A rule needs at least one condition.");
    const bool hasAction = !rule.categoryId.isEmpty() || !rule.setPayee.trimmed().isEmpty() || !tagIds.isEmpty() ||
                           !rule.productId.isEmpty() || !rule.campaignId.isEmpty();
    if (!hasAction)
        return QStringLiteral("A rule needs at least one action.");
    if (!rule.campaignId.isEmpty() && rule.productId.isEmpty())
        return QStringLiteral("Choose the campaign's product too.");
    return {};
}

QList<CategorizationRuleRow> list_categorization_rules(Connection& connection, const QString& companyId)
{
    return connection.selectAs<CategorizationRuleRow>(
        QByteArray(ruleListSelect) + " WHERE r.company_id = ? ORDER BY r.position, r.created_at, r.id", {companyId});
}

std::optional<CategorizationRuleRow> get_categorization_rule(Connection& connection, const QString& id)
{
    return connection.selectOne<CategorizationRuleRow>(QByteArray(ruleListSelect) + " WHERE r.id = ?", {id});
}

CategorizationRule create_categorization_rule(Connection& connection, const CategorizationRule& input,
                                              const QStringList& tagIds)
{
    CategorizationRule rule = withNulls(input);
    checkRule(connection, rule, tagIds);
    // The guard opens after the checks. Position is read inside it, in the same unit as the
    // insert. For example, stored positions 0, 1 and 4 give the new rule 5; with no rules,
    // coalesce gives 0.
    Transaction write(connection);
    rule.position = connection
                        .selectValue<qint64>("SELECT coalesce(max(position) + 1, 0) FROM categorization_rules "
                                             "WHERE company_id = ?",
                                             {input.companyId})
                        .value_or(0);
    // createRecord returns the stored rule, whose id the tag links need.
    rule = createRecord(connection, rule);
    if (!tagIds.isEmpty())
        replaceLinkSet(connection, ruleTags, rule.id, tagIds);
    write.commit();
    return rule;
}

void update_categorization_rule(Connection& connection, const QString& id, const ChangeSet<CategorizationRule>& changes,
                                const std::optional<QStringList>& tagIds)
{
    // Changes to company_id and position are refused before anything is written.
    for (const auto& change : changes.changes()) {
        const std::string_view column(change.column);
        if (column == "company_id" || column == "position")
            throw ArgumentError(QStringLiteral("column %1 cannot be changed").arg(QLatin1String(change.column)));
    }
    Transaction write(connection);
    // The change is applied first and then checked on the stored result, so an unchanged column
    // still counts. A failing check throws before commit.
    updateRecord(connection, id, changes);
    if (tagIds)
        replaceLinkSet(connection, ruleTags, id, *tagIds);
    // tagIds() is read back from the stored links, so the action check sees the current tags
    // whether or not new ones were given. An unknown id skips the check.
    if (const std::optional<CategorizationRuleRow> rule = get_categorization_rule(connection, id))
        checkRule(connection, *rule, rule->tagIds());
    write.commit();
}

void delete_categorization_rule(Connection& connection, const QString& id)
{
    deleteRecord<CategorizationRule>(connection, id);
}

void reorder_categorization_rules(Connection& connection, const QString& companyId, const QStringList& orderedIds)
{
    Transaction write(connection);
    QStringList stored;
    for (const SqlRow& row : connection.select("SELECT id FROM categorization_rules WHERE company_id = ?", {companyId}))
        stored.append(std::get<QString>(row.values.at(0)));
    // The lists are compared as sorted sets, and the raw length is compared too. For example,
    // stored {a,b} and given [a,a,b] deduplicate to equal sets, but 3 ≠ 2, so the order is
    // refused. An id of another company makes the sets differ.
    QStringList given = orderedIds;
    given.removeDuplicates();
    QStringList sortedStored = stored;
    sortedStored.sort();
    given.sort();
    if (given != sortedStored || orderedIds.size() != stored.size())
        throw ArgumentError(QStringLiteral("The order must name each of the company's rules once."));
    // Positions are rewritten as 0..n-1 in list order, which closes the gaps left by deletes.
    for (qsizetype i = 0; i < orderedIds.size(); ++i)
        updateRecord(connection, orderedIds.at(i),
                     ChangeSet<CategorizationRule>().set(&CategorizationRule::position, i));
    write.commit();
}

void move_categorization_rule(Connection& connection, const QString& id, int direction)
{
    const std::optional<CategorizationRuleRow> rule = get_categorization_rule(connection, id);
    // An unknown id or a direction of zero does nothing.
    if (!rule || direction == 0)
        return;
    Transaction write(connection);
    QStringList order;
    // The order comes from the list query (position, created_at, id), so ties are broken as the
    // list shows them.
    for (const CategorizationRuleRow& row : list_categorization_rules(connection, rule->companyId))
        order.append(row.id);
    const qsizetype from = order.indexOf(id);
    // Only the sign counts: direction -3 at index 2 moves the rule to index 1.
    const qsizetype to = from + (direction < 0 ? -1 : 1);
    if (to < 0 || to >= order.size())
        return;
    order.swapItemsAt(from, to);
    // The full swapped order goes to reorder, which checks it against the stored rules and
    // renumbers every position.
    reorder_categorization_rules(connection, rule->companyId, order);
    write.commit();
}

} // namespace zelvo
