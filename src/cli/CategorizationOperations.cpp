/*
 * Registers the categorization operations. Each entry gives a name, its accepted argument keys,
 * whether it reads or writes, and a lambda that reads typed Arguments and calls the categorization
 * functions. A rule is printed as its record's JSON plus a tagIds list. A create takes the same
 * shape back, with tagIds split off before the record is built from the remaining keys.
 */
#include "OperationRegistry.h"

#include "finance/categorize/CategorizationRules.h"
#include "finance/categorize/ImportCategorizer.h"
#include "finance/categorize/TransactionCategoryChoice.h"

namespace zelvo::cli {

namespace {

using Kind = Operation::Kind;
// Key names shared by several operations, so the accepted-key lists and the getters use the same
// text.
const QString id = QStringLiteral("id");
const QString companyId = QStringLiteral("companyId");
const QString tagIds = QStringLiteral("tagIds");
const QString transactionId = QStringLiteral("transactionId");

QJsonObject ruleJson(const CategorizationRuleRow& row)
{
    QJsonObject json = toJson(row);
    // The tag ids are not one of the record's columns, so toJson does not carry them; they are
    // added beside the columns.
    json.insert(tagIds, QJsonArray::fromStringList(row.tagIds()));
    return json;
}

// A create's rule: the record's columns, with the tag ids under tagIds beside them.
std::pair<CategorizationRule, QStringList> ruleInput(const Arguments& a)
{
    // A copy of the arguments, with tagIds taken out so that only column keys reach
    // recordFromJson.
    QJsonObject json = a.json();
    json.remove(tagIds);
    json.insert(QStringLiteral("position"), 0); // chosen by the create: after the company's last rule
    // A missing or null tagIds gives an empty list.
    return {recordFromJson<CategorizationRule>(json), a.has(tagIds) ? a.textList(tagIds) : QStringList()};
}

} // namespace

void addCategorizationOperations(OperationRegistry& registry)
{
    registry.add(
        {QStringLiteral("list_categorization_rules"), {companyId}, Kind::Read, [](Connection& c, const Arguments& a) {
             QJsonArray rules;
             for (const CategorizationRuleRow& row : list_categorization_rules(c, a.text(companyId)))
                 rules.append(ruleJson(row));
             return QJsonValue(rules);
         }});
    // A new rule goes last; reorder_categorization_rules moves it.
    QStringList createKeys = inputKeysOf<CategorizationRule>();
    // Dropping position from the accepted keys makes call reject it as an unknown argument; tagIds
    // is added because it is not a column.
    createKeys.removeAll(QStringLiteral("position"));
    createKeys.append(tagIds);
    registry.add(
        {QStringLiteral("create_categorization_rule"), createKeys, Kind::Write, [](Connection& c, const Arguments& a) {
             const auto [rule, tags] = ruleInput(a);
             const CategorizationRule created = create_categorization_rule(c, rule, tags);
             // The created rule is read back so the result has the same shape as
             // list_categorization_rules, tag ids included.
             return QJsonValue(ruleJson(*get_categorization_rule(c, created.id)));
         }});
    registry.add({QStringLiteral("update_categorization_rule"),
                  {id, QStringLiteral("changes"), tagIds},
                  Kind::Write,
                  [](Connection& c, const Arguments& a) {
                      // Both changes and tagIds may be left out. A missing changes becomes an
                      // empty change set, and a missing tagIds passes std::nullopt rather than an
                      // empty list.
                      const ChangeSet<CategorizationRule> changes = a.has(QStringLiteral("changes"))
                                                                        ? a.changes<CategorizationRule>()
                                                                        : ChangeSet<CategorizationRule>();
                      update_categorization_rule(c, a.text(id), changes,
                                                 a.has(tagIds) ? std::optional(a.textList(tagIds)) : std::nullopt);
                      return nothing();
                  }});
    registry.add(
        {QStringLiteral("delete_categorization_rule"), {id}, Kind::Write, [](Connection& c, const Arguments& a) {
             delete_categorization_rule(c, a.text(id));
             return nothing();
         }});
    registry.add({QStringLiteral("reorder_categorization_rules"),
                  {companyId, QStringLiteral("ids")},
                  Kind::Write,
                  [](Connection& c, const Arguments& a) {
                      reorder_categorization_rules(c, a.text(companyId), a.textList(QStringLiteral("ids")));
                      return nothing();
                  }});
    registry.add({QStringLiteral("count_rule_matches_for_uncategorized"),
                  {companyId},
                  Kind::Read,
                  [](Connection& c, const Arguments& a) {
                      // The count is converted to qint64 so that QJsonValue stores it as a JSON
                      // number.
                      return QJsonValue(qint64(count_rule_matches_for_uncategorized(c, a.text(companyId))));
                  }});
    registry.add(
        {QStringLiteral("apply_categorization_rules"), {companyId}, Kind::Write, [](Connection& c, const Arguments& a) {
             return QJsonValue(qint64(apply_rules_to_uncategorized(c, a.text(companyId))));
         }});
    registry.add({QStringLiteral("set_transaction_category"),
                  {transactionId, QStringLiteral("categoryId")},
                  Kind::Write,
                  [](Connection& c, const Arguments& a) {
                      // A missing or null categoryId reaches set_transaction_category as a null
                      // QString.
                      set_transaction_category(c, a.text(transactionId), a.optionalText(QStringLiteral("categoryId")));
                      return nothing();
                  }});
    registry.add({QStringLiteral("accept_transaction_category"),
                  {transactionId},
                  Kind::Write,
                  [](Connection& c, const Arguments& a) {
                      accept_transaction_category(c, a.text(transactionId));
                      return nothing();
                  }});
}

} // namespace zelvo::cli
