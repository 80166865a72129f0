/*
 * Drives categorization rules and the categorizing CSV import through the command-line program, in
 * a fresh temporary data directory per test. The fixture creates a company and a checking account
 * through call. Its helpers run call expecting success or failure, build a rule's JSON, and list
 * rule patterns in stored order. One test takes a rule from creation through reordering, updating,
 * refused input and deletion. The other imports a statement with and without rules and checks
 * which rows a rule or a suggestion filled.
 */
#include "CliRunner.h"
#include "host/AppPaths.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelvo;

namespace {

// The categorization operations of zelvo-cli call and the categorizing import-csv, in process, on a temporary
// data directory with one company and its account.
class CategorizationCli : public ::testing::Test {
protected:
    CategorizationCli()
    {
        // The company's id is read from the create_company reply and used in every later request,
        // including the account created next.
        companyId = call("create_company", R"({"name": "Acme", "color": "#7c3aed", "reporting_currency": "USD"})")
                        .toObject()
                        .value(QStringLiteral("id"))
                        .toString();
        accountId =
            call("create_account", QStringLiteral(R"({"company_id": "%1", "name": "Checking", "type": "checking",
                                                               "currency": "USD", "opening_balance": 0,
                                                               "color": "#2563eb", "is_archived": false})")
                                       .arg(companyId))
                .toObject()
                .value(QStringLiteral("id"))
                .toString();
    }
    // Clearing the override keeps a later test from using this fixture's temporary folder, which
    // is removed along with it.
    ~CategorizationCli() override { AppPaths::setDataDirOverride({}); }

    test::CliRun run(const QStringList& arguments) { return test::runCli(dir.path(), arguments); }

    QJsonValue call(const char* operation, const QString& json)
    {
        const test::CliRun result = run({QStringLiteral("call"), QString::fromLatin1(operation), json});
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value; a failed call still returns and the test reports the checks that follow.
        EXPECT_EQ(result.status, 0) << operation << ": " << result.err.toStdString();
        return result.json();
    }

    QString callError(const char* operation, const QString& json)
    {
        const test::CliRun result = run({QStringLiteral("call"), QString::fromLatin1(operation), json});
        EXPECT_NE(result.status, 0) << operation;
        // Trimmed so checks on the message are not thrown off by the trailing newline.
        return result.err.trimmed();
    }

    QString ruleJson(const char* pattern, const char* category, const char* extra = "")
    {
        // extra is spliced in right after category_id, so it must begin with a comma, e.g. ",
        // \"position\": 3".
        return QStringLiteral(R"({"company_id": "%1", "payee_match": "contains", "payee_pattern": "%2",
                                  "category_id": "%3"%4})")
            .arg(companyId, QString::fromUtf8(pattern), QString::fromLatin1(category), QString::fromUtf8(extra));
    }

    QStringList patterns()
    {
        QStringList list;
        // The list keeps the order the rules are stored in, which is what the reorder checks
        // compare against.
        for (const QJsonValue rule :
             call("list_categorization_rules", QStringLiteral(R"({"companyId": "%1"})").arg(companyId)).toArray())
            list.append(rule.toObject().value(QStringLiteral("payee_pattern")).toString());
        return list;
    }

    QTemporaryDir dir;
    QString companyId;
    QString accountId;
};

} // namespace

TEST_F(CategorizationCli, CreatesListsUpdatesReordersAndDeletesRules)
{
    const QString tagId = call("create_tag", R"({"name": "online"})").toObject().value(QStringLiteral("id")).toString();
    const QJsonObject amazon =
        call("create_categorization_rule",
             ruleJson("amzn", "cat-office", ", \"set_payee\": \"Amazon\", \"tagIds\": [\"" + tagId.toUtf8() + "\"]"))
            .toObject();
    // The company's first rule gets position 0, and the reply includes the category's name looked
    // up from its id.
    EXPECT_EQ(amazon.value(QStringLiteral("position")).toInteger(), 0);
    EXPECT_EQ(amazon.value(QStringLiteral("category_name")).toString(), QStringLiteral("Office Supplies"));
    EXPECT_EQ(amazon.value(QStringLiteral("tagIds")).toArray(), QJsonArray{tagId});
    const QString netflix =
        call("create_categorization_rule", ruleJson("netflix", "cat-software")).toObject().value("id").toString();
    // The second rule is placed after the first.
    EXPECT_EQ(patterns(), (QStringList{"amzn", "netflix"}));

    call("reorder_categorization_rules", QStringLiteral(R"({"companyId": "%1", "ids": ["%2", "%3"]})")
                                             .arg(companyId, netflix, amazon.value("id").toString()));
    // The ids array lists every rule of the company in the new order.
    EXPECT_EQ(patterns(), (QStringList{"netflix", "amzn"}));
    call("update_categorization_rule",
         QStringLiteral(R"({"id": "%1", "changes": {"payee_pattern": "NETFLIX.COM"}, "tagIds": []})").arg(netflix));
    // Changing the pattern keeps the rule's place.
    EXPECT_EQ(patterns(), (QStringList{"NETFLIX.COM", "amzn"}));

    // A regex rule whose pattern does not compile is refused, with a message saying so.
    EXPECT_TRUE(callError("create_categorization_rule",
                          QStringLiteral(R"({"company_id": "%1", "payee_match": "regex", "payee_pattern": "(",
                                            "category_id": "cat-office"})")
                              .arg(companyId))
                    .contains(QStringLiteral("not a valid regular expression")));
    // Positions change only through reordering: an update that sets one and a create that gives
    // one are both refused.
    EXPECT_FALSE(callError("update_categorization_rule",
                           QStringLiteral(R"({"id": "%1", "changes": {"position": 5}})").arg(netflix))
                     .isEmpty());
    EXPECT_FALSE(callError("create_categorization_rule", ruleJson("x", "cat-office", ", \"position\": 3")).isEmpty());

    call("delete_categorization_rule", QStringLiteral(R"({"id": "%1"})").arg(netflix));
    EXPECT_EQ(patterns(), QStringList{"amzn"});
}

TEST_F(CategorizationCli, ImportCsvAppliesRulesAndSuggestionsUnlessToldNotTo)
{
    call("create_categorization_rule", ruleJson("amzn mktp", "cat-office", ", \"set_payee\": \"Amazon\""));
    // An earlier Trello payment, already under cat-software and differing from the imported line
    // only in its dates, is what the import's suggestion for that line comes from.
    call("create_transaction", QStringLiteral(R"({"company_id": "%1", "account_id": "%2", "type": "expense",
                                                 "category_id": "cat-software", "amount": 45, "currency": "USD",
                                                 "date": "2025-04-17", "payee": "TRELLO 866-364-2733 NY 04/17"})")
                                   .arg(companyId, accountId));
    const QString path = dir.filePath(QStringLiteral("statement.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Date,Description,Amount\n"
               "2025-05-16,AMZN MKTP US*2K4,-12.50\n"
               "2025-05-17,TRELLO 866-364-2733 NY 05/17,-45.00\n"
               "2025-05-18,Corner bakery,-3.20\n");
    file.close();

    const test::CliRun imported = run({QStringLiteral("import-csv"), QStringLiteral("--account"), accountId, path});
    ASSERT_EQ(imported.status, 0) << imported.err.toStdString();
    // The Amazon line matches the "amzn mktp" rule despite its upper case and takes the rule's
    // payee; the Trello line gets a suggested category; the bakery line stays uncategorized.
    EXPECT_EQ(imported.out, QStringLiteral("Imported 3 transactions.\n1 categorized by a rule, 1 by a suggestion.\n"));
    // Rows are keyed by payee followed by date, e.g. "Amazon" and "2025-05-16" give
    // "Amazon2025-05-16".
    QHash<QString, QJsonObject> byPayee;
    for (const QJsonValue row :
         call("list_transactions", QStringLiteral(R"({"companyId": "%1"})").arg(companyId)).toArray())
        byPayee.insert(row.toObject().value("payee").toString() + row.toObject().value("date").toString(),
                       row.toObject());
    EXPECT_EQ(byPayee.value("Amazon2025-05-16").value("category_source").toString(), QStringLiteral("rule"));
    const QJsonObject trello = byPayee.value("TRELLO 866-364-2733 NY 05/172025-05-17");
    EXPECT_EQ(trello.value("category_id").toString(), QStringLiteral("cat-software"));
    EXPECT_EQ(trello.value("category_source").toString(), QStringLiteral("suggested"));
    EXPECT_TRUE(byPayee.value("Corner bakery2025-05-18").value("category_id").isNull());

    // Accepting the suggestion makes it the user's; the rules fill nothing more.
    call("accept_transaction_category",
         QStringLiteral(R"({"transactionId": "%1"})").arg(trello.value("id").toString()));
    // The bakery row is still uncategorized, but no rule matches it yet, so the count is 0.
    EXPECT_EQ(call("count_rule_matches_for_uncategorized", QStringLiteral(R"({"companyId": "%1"})").arg(companyId))
                  .toInteger(),
              0);

    const test::CliRun plain =
        run({QStringLiteral("import-csv"), QStringLiteral("--account"), accountId, QStringLiteral("--no-rules"), path});
    ASSERT_EQ(plain.status, 0) << plain.err.toStdString();
    // With --no-rules the second summary line about rules and suggestions is left out.
    EXPECT_EQ(plain.out, QStringLiteral("Imported 3 transactions.\n"));
    // A rule added afterwards fills the uncategorized rows it matches when applied.
    call("create_categorization_rule", ruleJson("bakery", "cat-other-expense"));
    const QString count = QStringLiteral(R"({"companyId": "%1"})").arg(companyId);
    // The Amazon line of the plain import and both bakery lines.
    EXPECT_EQ(call("count_rule_matches_for_uncategorized", count).toInteger(), 3);
    // Applying the rules returns how many rows it filled, the same 3 the count predicted.
    EXPECT_EQ(call("apply_categorization_rules", count).toInteger(), 3);
    // Once those rows are filled, no uncategorized row is left for a rule to match.
    EXPECT_EQ(call("count_rule_matches_for_uncategorized", count).toInteger(), 0);
}
