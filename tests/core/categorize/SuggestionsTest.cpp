/*
 * Tests for category suggestions built from past payees, and for how they join rules and a default
 * category on import. A PayeeIndex learns payee strings per transaction type with a weight, and
 * suggest returns a category with its share of the weight as confidence. ImportCategorizer and
 * import_transactions read the company's stored transactions, so each test first seeds rows
 * through the fixture's addTransaction and addRule and then imports or categorizes. The tests pin
 * that rules act before suggestions, that suggestions below the threshold are not applied, and
 * that only user-chosen or accepted categories teach.
 */
#include "CategorizationFixture.h"

#include "finance/categorize/ImportCategorizer.h"
#include "finance/categorize/TransactionCategoryChoice.h"
#include "finance/csv/TransactionImport.h"
#include "records/Tags.h"
#include "storage/Error.h"

using namespace zelvo;
using namespace zelvo::test;

namespace {

// Builds an import row with a fixed date, so tests differ only in payee, amount and notes; notes
// default to empty.
ImportRow row(const char* payee, double amount, const char* notes = "")
{
    ImportRow r;
    r.date = QStringLiteral("2025-05-10");
    r.payee = QString::fromUtf8(payee);
    r.notes = QString::fromUtf8(notes);
    r.amount = amount;
    return r;
}

} // namespace

using Suggestions = CategorizationFixture;

TEST_F(Suggestions, ProposeTheCategoryOfTheSameOrASimilarPayeeAndNothingForAStranger)
{
    PayeeIndex index;
    // The last argument weights the entry; the majority test shows 3 against 1 giving a share of
    // 0.75.
    index.learn(QStringLiteral("NETFLIX.COM 866-579-7172 CA 04/02"), transactionTypeExpense, software, 3);
    index.learn(QStringLiteral("DELTA AIR LINES 0062341 ATLANTA"), transactionTypeExpense, travel, 2);
    index.learn(QStringLiteral("POS PURCHASE CORNER STORE"), transactionTypeExpense, advertising);
    index.learn(QStringLiteral("STRIPE PAYOUT"), transactionTypeIncome, sales, 4);

    // Looks up expense by default, so income payees must pass the type explicitly.
    const auto suggest = [&](const char* payee, const QString& type = transactionTypeExpense) {
        return index.suggest(QString::fromUtf8(payee), type);
    };
    // The same words after the numbers and dates are gone: full confidence.
    ASSERT_TRUE(suggest("Netflix.com 866-579-7172 CA 05/02"));
    EXPECT_EQ(suggest("Netflix.com 866-579-7172 CA 05/02")->categoryId, software);
    EXPECT_DOUBLE_EQ(suggest("Netflix.com 866-579-7172 CA 05/02")->confidence, 1.0);
    // Similar: the rare words agree.
    EXPECT_EQ(suggest("DELTA AIR LINES 0069999 NEW YORK")->categoryId, travel);
    // Only a partial match, so confidence is below 1.0 but still above 0.3.
    EXPECT_GT(suggest("DELTA AIR LINES 0069999 NEW YORK")->confidence, 0.3);
    // A payee sharing only a common word is far below any threshold; one sharing nothing gets nothing.
    const auto weak = suggest("POS PURCHASE BAKERY");
    ASSERT_TRUE(weak);
    // A match exists but stays under the import threshold, so an import would not apply it.
    EXPECT_LT(weak->confidence, ImportCategorizer::defaultSuggestionThreshold);
    EXPECT_FALSE(suggest("Blue Bottle Coffee"));
    // Directions are learned apart: an income from Netflix is not a software expense.
    EXPECT_FALSE(suggest("NETFLIX.COM", transactionTypeIncome));
    EXPECT_EQ(suggest("Stripe payout 2025-05", transactionTypeIncome)->categoryId, sales);
}

// Both spellings match "AMAZON #77" as the same payee: software weighs 3 and travel 1, so software
// wins with 3 / (3 + 1) = 0.75.
TEST_F(Suggestions, ArePickedByMajorityWithTheShareAsConfidence)
{
    PayeeIndex index;
    index.learn(QStringLiteral("AMAZON"), transactionTypeExpense, software, 3);
    index.learn(QStringLiteral("Amazon"), transactionTypeExpense, travel, 1);
    const auto suggestion = index.suggest(QStringLiteral("AMAZON #77"), transactionTypeExpense);
    ASSERT_TRUE(suggestion);
    EXPECT_EQ(suggestion->categoryId, software);
    EXPECT_DOUBLE_EQ(suggestion->confidence, 0.75);
}

TEST_F(Suggestions, FillOnlyRowsWithoutACategoryAndNeverOverwriteTheUsersChoice)
{
    addTransaction(QStringLiteral("ADOBE *CREATIVE CLOUD 4029357733"), -20, software);
    addRule(payeeRule(ruleMatchContains, QStringLiteral("delta"), travel));
    // Already categorized by the user, so the matching rule must leave it alone.
    const QString own = addTransaction(QStringLiteral("DELTA AIR 123"), -300, advertising);
    const QString none = addTransaction(QStringLiteral("DELTA AIR 456"), -300);
    // Copies the uncategorized row into a transfer, which takes no category at all.
    const QString transfer = [&] {
        TransactionRecord input = stored(none);
        input.type = transactionTypeTransfer;
        input.transferAccountId = addAccount(companyId, "Savings");
        return create_transaction(c, input).id;
    }();

    // Only `none` counts: `own` already has a category and the transfer is excluded.
    EXPECT_EQ(count_rule_matches_for_uncategorized(c, companyId), 1);
    EXPECT_EQ(apply_rules_to_uncategorized(c, companyId), 1);
    EXPECT_EQ(stored(own).categoryId, advertising);
    // A null source marks a category the user chose.
    EXPECT_TRUE(stored(own).categorySource.isNull());
    EXPECT_EQ(stored(none).categoryId, travel);
    EXPECT_EQ(stored(none).categorySource, categorySourceRule);
    EXPECT_TRUE(stored(transfer).categoryId.isNull());
    EXPECT_EQ(count_rule_matches_for_uncategorized(c, companyId), 0);

    // On import: the rule, then the suggestion, and the default category fills what they leave.
    const QList<ImportRow> rows{row("DELTA AIR 789", -50), row("Adobe *Creative Cloud 4029357733", -20),
                                row("Unknown shop", -5)};
    // The last field is the default category for rows that neither rule nor suggestion fills.
    const TransactionImportTarget target{companyId, accountId, QStringLiteral("USD"), QStringLiteral("cat-office")};
    const TransactionImportResult result = import_transactions(c, target, rows);
    EXPECT_EQ(result.imported, 3);
    EXPECT_EQ(result.categorizedByRule, 1);
    // Adobe is suggested from the seeded ADOBE row; "Unknown shop" matches nothing and gets the
    // default.
    EXPECT_EQ(result.categorizedBySuggestion, 1);
    TransactionFilter filter;
    filter.companyId = companyId;
    filter.search = QStringLiteral("Unknown shop");
    const TransactionRow fallback = list_transactions(c, filter).value(0);
    EXPECT_EQ(fallback.categoryId, QStringLiteral("cat-office"));
    // The default category is stored with no source, unlike rule or suggestion.
    EXPECT_TRUE(fallback.categorySource.isNull());
}

TEST_F(Suggestions, LearnFromTheUsersChoicesButNotFromSuggestionsNotYetAccepted)
{
    addTransaction(QStringLiteral("BLUE BOTTLE COFFEE 001"), -4, travel);
    const TransactionImportTarget target{companyId, accountId, QStringLiteral("USD"), QString()};
    // No default category, so the row keeps only what the suggestion gives it.
    import_transactions(c, target, {row("Blue Bottle Coffee 002", -5)});
    TransactionFilter filter;
    filter.companyId = companyId;
    filter.search = QStringLiteral("002");
    const QString suggestedId = list_transactions(c, filter).value(0).id;
    ASSERT_FALSE(suggestedId.isEmpty());
    EXPECT_EQ(stored(suggestedId).categoryId, travel);
    EXPECT_EQ(stored(suggestedId).categorySource, categorySourceSuggested);

    // The user says coffee is advertising (say, client meetings): that row teaches, and the earlier travel row
    // still counts one against one. A second correction tips it.
    set_transaction_category(c, suggestedId, advertising);
    EXPECT_EQ(stored(suggestedId).categoryId, advertising);
    // Setting a category clears the source, which turns the row into a user choice that teaches.
    EXPECT_TRUE(stored(suggestedId).categorySource.isNull());
    const QString another = addTransaction(QStringLiteral("Blue Bottle Coffee 003"), -5, advertising);
    ASSERT_FALSE(another.isEmpty());
    // A new categorizer reads the current store, so it sees the correction made above.
    const ImportCategorizer learned(c, companyId);
    const CategorizationResult next = learned.categorize({QStringLiteral("BLUE BOTTLE COFFEE 004"), {}, -6, accountId});
    EXPECT_EQ(next.categoryId, advertising);
    EXPECT_EQ(next.source, CategorizationSource::Suggestion);
    // Travel has row 001, advertising has rows 002 and 003, giving advertising 2 / 3.
    EXPECT_NEAR(next.confidence, 2.0 / 3.0, 1e-9);

    // Unaccepted suggestions do not reinforce themselves: three suggested rows change nothing of what is learned.
    for (const char* payee : {"Corner Deli 1", "Corner Deli 2", "Corner Deli 3"})
        addTransaction(QString::fromLatin1(payee), -3, travel, categorySourceSuggested);
    // The three deli rows are marked suggested, so they teach nothing and no suggestion comes out.
    EXPECT_FALSE(
        ImportCategorizer(c, companyId).categorize({QStringLiteral("Corner Deli 4"), {}, -3, accountId}).source ==
        CategorizationSource::Suggestion);
    // Accepting one makes it teach.
    TransactionFilter deli;
    deli.companyId = companyId;
    deli.search = QStringLiteral("Corner Deli 1");
    // Accepting turns one suggested row into a taught one, so the next lookup finds travel.
    accept_transaction_category(c, list_transactions(c, deli).value(0).id);
    EXPECT_EQ(
        ImportCategorizer(c, companyId).categorize({QStringLiteral("Corner Deli 4"), {}, -3, accountId}).categoryId,
        travel);

    // A transfer takes no category.
    TransactionRecord transfer = stored(another);
    transfer.type = transactionTypeTransfer;
    transfer.transferAccountId = addAccount(companyId, "Savings");
    const QString transferId = create_transaction(c, transfer).id;
    // A transfer rejects a category with ArgumentError.
    EXPECT_THROW(set_transaction_category(c, transferId, software), ArgumentError);
}

TEST_F(Suggestions, AreAppliedOnImportAboveTheThresholdWithRulesFirstAndCounted)
{
    const QString online = create_tag(c, QStringLiteral("online")).id;
    addTransaction(QStringLiteral("TRELLO 866-364-2733 NY 05/17"), -45, software);
    addTransaction(QStringLiteral("STRIPE PAYOUT"), 900, sales);
    CategorizationRule amazon = payeeRule(ruleMatchStartsWith, QStringLiteral("amzn mktp"), travel);
    amazon.setPayee = QStringLiteral("Amazon");
    // The rule also renames the payee to "Amazon" and adds the "online" tag.
    addRule(amazon, {online});

    // The two AMZN rows go by rule, Trello and the Stripe income by suggestion, and the hotel
    // matches nothing.
    const QList<ImportRow> rows{row("AMZN MKTP US*2K4", -12.5), row("Trello 866-364-2733 NY 06/17", -45),
                                row("Stripe payout 0612", 1200), row("Hotel Zürich", -400),
                                row("AMZN Mktp US*9Z1", -8)};
    const TransactionImportTarget target{companyId, accountId, QStringLiteral("USD"), QString()};
    const TransactionImportResult result = import_transactions(c, target, rows);
    EXPECT_EQ(result.imported, 5);
    EXPECT_EQ(result.categorizedByRule, 2);
    EXPECT_EQ(result.categorizedBySuggestion, 2);

    TransactionFilter filter;
    filter.companyId = companyId;
    QHash<QString, TransactionRow> byPayee;
    for (const TransactionRow& stored : list_transactions(c, filter))
        byPayee.insert(stored.payee + u'|' + QString::number(stored.amount), stored);
    // Found under the payee the rule set, not the imported text.
    const TransactionRow amazonRow = byPayee.value(QStringLiteral("Amazon|12.5"));
    EXPECT_EQ(amazonRow.categoryId, travel);
    EXPECT_EQ(amazonRow.categorySource, categorySourceRule);
    EXPECT_EQ(tagNames(amazonRow), QStringList{QStringLiteral("online")});
    EXPECT_EQ(byPayee.value(QStringLiteral("Trello 866-364-2733 NY 06/17|45")).categorySource, categorySourceSuggested);
    EXPECT_EQ(byPayee.value(QStringLiteral("Stripe payout 0612|1200")).categoryId, sales);
    EXPECT_TRUE(byPayee.value(QStringLiteral("Hotel Zürich|400")).categoryId.isNull());

    // Without categorizing, the same rows come in as they are.
    const TransactionImportTarget plain{companyId, accountId, QStringLiteral("USD"), QString(), false};
    const TransactionImportResult bare = import_transactions(c, plain, {row("AMZN MKTP US*2K4", -1)});
    EXPECT_EQ(bare.categorizedByRule + bare.categorizedBySuggestion, 0);
    filter.search = QStringLiteral("AMZN MKTP US*2K4");
    const QList<TransactionRow> plainRows = list_transactions(c, filter);
    ASSERT_EQ(plainRows.size(), 1);
    EXPECT_TRUE(plainRows[0].categoryId.isNull());
}
