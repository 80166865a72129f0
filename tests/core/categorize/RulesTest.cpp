/*
 * Tests payee text folding and the categorization rules. It checks what a rule must hold to be
 * stored, how the stored order changes, what happens to rules when something they link to is
 * deleted, how each condition matches, and how several matching rules combine. Helpers turn an
 * ArgumentError into its message and read the stored order back as patterns. The matching cases
 * build an ImportCategorizer from rule rows and an empty PayeeIndex, so any result can come only
 * from a rule. The ordering cases build it from the database.
 */
#include "CategorizationFixture.h"

#include "finance/categorize/ImportCategorizer.h"
#include "finance/categorize/TextFolding.h"
#include "records/Campaigns.h"
#include "records/Products.h"
#include "records/Tags.h"
#include "storage/Error.h"

using namespace zelvo;
using namespace zelvo::test;

namespace {

// Returns the ArgumentError's message, or "(accepted)" when the write did not throw. Any other
// exception passes up to the test.
QString refusal(const std::function<void()>& write)
{
    try {
        write();
    } catch (const ArgumentError& error) {
        return error.message();
    }
    return QStringLiteral("(accepted)");
}

QStringList orderOf(Connection& c, const QString& companyId)
{
    // Rules are listed by their pattern rather than their id, because the tests give each rule a
    // distinct pattern.
    QStringList ids;
    for (const CategorizationRuleRow& rule : list_categorization_rules(c, companyId))
        ids.append(rule.payeePattern);
    return ids;
}

} // namespace

using CategorizationRules = CategorizationFixture;

TEST(TextFolding, FoldsCaseAndAccentsAndKeepsThePayeeWordsThatStay)
{
    // Case and accents fold to plain lower case, and ß becomes ss.
    EXPECT_EQ(fold_text(u"CAFÉ Ñandú Straße Łódź"), QStringLiteral("cafe nandu strasse lodz"));
    const struct {
        const char* payee;
        QStringList tokens;
    } cases[] = {
        {"AMZN MKTP US*2K4 05/16", {"amzn", "mktp", "us"}},
        {"UPWORK**BAL-15MAY 650-8534100 CA             05/16", {"upwork", "bal", "ca"}},
        {"POS 23,55 AT K1 16.09. 11:32 SPAR DANKT 4105 KORNEUBURG", {"pos", "at", "spar", "dankt", "korneuburg"}},
        {"Café de Flore #1234 card ...5998", {"cafe", "de", "flore", "card"}},
        {"Online Transfer to SAV ...5998 transaction#: 5335286891", {"online", "transfer", "to", "sav", "transaction"}},
        {"12345 06/07", {}},
    };
    // Going by these cases, words holding digits drop out ("2K4", "K1", "05/16", "...5998") along
    // with punctuation, so a payee made only of numbers yields no tokens.
    for (const auto& test : cases)
        EXPECT_EQ(payee_tokens(QString::fromUtf8(test.payee)), test.tokens) << test.payee;
}

TEST_F(CategorizationRules, RefuseWhatCannotMatchOrDoesNothingWithAClearMessage)
{
    // An unbalanced parenthesis. Only the start of the message is checked.
    CategorizationRule badRegex = payeeRule(ruleMatchRegex, QStringLiteral("AMZN(MKTP"), software);
    EXPECT_TRUE(refusal([&] {
                    addRule(badRegex);
                }).startsWith(QStringLiteral("The payee pattern is not a valid regular expression: ")));
    // One character over the limit, which the message gives as 200.
    CategorizationRule tooLong = payeeRule(ruleMatchContains, QString(maxRulePatternLength + 1, u'a'), software);
    EXPECT_EQ(refusal([&] { addRule(tooLong); }),
              QStringLiteral("The payee pattern is too long (at most 200 characters)."));
    // A category as action but no payee, notes, amount, sign or account condition.
    CategorizationRule noCondition;
    noCondition.companyId = companyId;
    noCondition.categoryId = software;
    EXPECT_EQ(refusal([&] { addRule(noCondition); }), QStringLiteral("A rule needs at least one condition."));
    // A condition but no category or other action.
    EXPECT_EQ(refusal([&] { addRule(payeeRule(ruleMatchContains, QStringLiteral("x"))); }),
              QStringLiteral("A rule needs at least one action."));
    CategorizationRule backwards = payeeRule(ruleMatchContains, QStringLiteral("x"), software);
    backwards.amountMin = 20;
    backwards.amountMax = 10;
    EXPECT_EQ(refusal([&] { addRule(backwards); }), QStringLiteral("The lowest amount must not be above the highest."));
    CategorizationRule otherAccount = payeeRule(ruleMatchContains, QStringLiteral("x"), software);
    // An account of a second company is refused for this company's rule.
    otherAccount.accountId = addAccount(addCompany("Other"), "Theirs");
    EXPECT_EQ(refusal([&] { addRule(otherAccount); }), QStringLiteral("The account is not one of this company's."));
    // Every refused write stored nothing.
    EXPECT_TRUE(list_categorization_rules(c, companyId).isEmpty());

    // An update that would break a stored rule writes nothing.
    const QString id = addRule(payeeRule(ruleMatchContains, QStringLiteral("adobe"), software));
    EXPECT_TRUE(refusal([&] {
                    // The change sets both fields at once, and the combined rule is checked before
                    // anything is written.
                    update_categorization_rule(c, id,
                                               ChangeSet<CategorizationRule>()
                                                   .set(&CategorizationRule::payeeMatch, ruleMatchRegex)
                                                   .set(&CategorizationRule::payeePattern, QStringLiteral("[")));
                }).startsWith(QStringLiteral("The payee pattern is not a valid regular expression")));
    // The rule still has the matcher it was created with.
    EXPECT_EQ(get_categorization_rule(c, id)->payeeMatch, ruleMatchContains);
}

TEST_F(CategorizationRules, KeepTheirOrderThroughMovesAndReorders)
{
    for (const char* pattern : {"a", "b", "c"})
        addRule(payeeRule(ruleMatchContains, QString::fromLatin1(pattern), software));
    const QList<CategorizationRuleRow> rules = list_categorization_rules(c, companyId);
    EXPECT_EQ(orderOf(c, companyId), (QStringList{"a", "b", "c"}));
    // Moves the third rule up one place, ahead of the second.
    move_categorization_rule(c, rules[2].id, -1);
    EXPECT_EQ(orderOf(c, companyId), (QStringList{"a", "c", "b"}));
    // Moving the first rule up leaves the order as it is.
    move_categorization_rule(c, rules[0].id, -1); // already first
    EXPECT_EQ(orderOf(c, companyId), (QStringList{"a", "c", "b"}));
    // A full list of ids sets the order outright.
    reorder_categorization_rules(c, companyId, {rules[1].id, rules[0].id, rules[2].id});
    EXPECT_EQ(orderOf(c, companyId), (QStringList{"b", "a", "c"}));
    // An order that misses a rule (read before another writer added one) changes nothing.
    EXPECT_EQ(refusal([&] {
                  // Only two of the three ids are given.
                  reorder_categorization_rules(c, companyId, {rules[0].id, rules[1].id});
              }),
              QStringLiteral("The order must name each of the company's rules once."));
    EXPECT_EQ(orderOf(c, companyId), (QStringList{"b", "a", "c"}));
}

TEST_F(CategorizationRules, FollowWhatTheyReferToWhenItIsDeleted)
{
    Product product;
    product.companyId = companyId;
    product.name = QStringLiteral("Book");
    product.type = QStringLiteral("book");
    product.status = QStringLiteral("active");
    product.color = QStringLiteral("#7c3aed");
    const QString productId = create_product(c, product).id;
    const QString tagId = create_tag(c, QStringLiteral("online")).id;
    CategorizationRule linked = payeeRule(ruleMatchContains, QStringLiteral("amzn"), software);
    linked.productId = productId;
    const QString linkedId = addRule(linked, {tagId});
    CategorizationRule onAccount = payeeRule(ruleMatchContains, QStringLiteral("x"), software);
    onAccount.accountId = addAccount(companyId, "Card");
    addRule(onAccount);

    // The rows are deleted with SQL directly, so whatever happens to the rule comes from the
    // database itself.
    c.execute("DELETE FROM products WHERE id = ?", {productId});
    c.execute("DELETE FROM tags WHERE id = ?", {tagId});
    const CategorizationRuleRow after = *get_categorization_rule(c, linkedId);
    EXPECT_TRUE(after.productId.isNull());
    EXPECT_TRUE(after.tagIds().isEmpty());
    // The rule stays and keeps its category; only the links to the deleted rows are cleared.
    EXPECT_EQ(after.categoryId, software);
    // A rule limited to an account goes with it: without the account it would match every row.
    delete_account(c, onAccount.accountId);
    // Of the two rules, the one limited to the deleted account is gone.
    EXPECT_EQ(list_categorization_rules(c, companyId).size(), 1);
    delete_company(c, companyId);
    // Deleting the company leaves no rule at all.
    EXPECT_EQ(c.selectValue<qint64>("SELECT count(*) FROM categorization_rules"), 0);
}

TEST_F(CategorizationRules, MatchEachConditionIgnoringCaseAndAccents)
{
    const QString card = addAccount(companyId, "Card");
    // Builds a rule row holding only the conditions that setUp gives, plus the software category.
    const auto rule = [&](auto setUp) {
        CategorizationRule r;
        r.companyId = companyId;
        r.categoryId = software;
        setUp(r);
        CategorizationRuleRow row;
        // Assigns through the base class, so only the CategorizationRule part of the row is
        // filled.
        static_cast<CategorizationRule&>(row) = r;
        return row;
    };
    // Amount bounds are checked against the size of the amount whatever its sign, to the cent. So
    // -9.990000001 meets 9.99, while -20.5 is above 20.
    const struct {
        const char* name;
        CategorizationRuleRow rule;
        CategorizationInput input;
        bool matches;
    } cases[] = {
        {"contains, other case and accents",
         rule([](auto& r) { r.payeeMatch = ruleMatchContains, r.payeePattern = QStringLiteral("cafe"); }),
         {QStringLiteral("CAFÉ DE FLORE"), {}, -4, {}},
         true},
        {"pattern with accents",
         rule([](auto& r) { r.payeeMatch = ruleMatchContains, r.payeePattern = QStringLiteral("Café"); }),
         {QStringLiteral("cafe de flore"), {}, -4, {}},
         true},
        {"contains, absent",
         rule([](auto& r) { r.payeeMatch = ruleMatchContains, r.payeePattern = QStringLiteral("tea"); }),
         {QStringLiteral("Cafe"), {}, -4, {}},
         false},
        {"starts with",
         rule([](auto& r) { r.payeeMatch = ruleMatchStartsWith, r.payeePattern = QStringLiteral("amzn"); }),
         {QStringLiteral("  AMZN Mktp US*2K4"), {}, -4, {}},
         true},
        {"starts with, later in the text",
         rule([](auto& r) { r.payeeMatch = ruleMatchStartsWith, r.payeePattern = QStringLiteral("mktp"); }),
         {QStringLiteral("AMZN Mktp"), {}, -4, {}},
         false},
        {"equals",
         rule([](auto& r) { r.payeeMatch = ruleMatchEquals, r.payeePattern = QStringLiteral("netflix"); }),
         {QStringLiteral("NETFLIX"), {}, -4, {}},
         true},
        {"equals, longer text",
         rule([](auto& r) { r.payeeMatch = ruleMatchEquals, r.payeePattern = QStringLiteral("netflix"); }),
         {QStringLiteral("NETFLIX.COM"), {}, -4, {}},
         false},
        {"regex, case-insensitive with classes",
         rule([](auto& r) { r.payeeMatch = ruleMatchRegex, r.payeePattern = QStringLiteral("^UBER\\s+\\*?TRIP\\b"); }),
         {QStringLiteral("Uber *Trip HELP.UBER.COM"), {}, -4, {}},
         true},
        {"regex, no match",
         rule([](auto& r) { r.payeeMatch = ruleMatchRegex, r.payeePattern = QStringLiteral("^trip"); }),
         {QStringLiteral("Uber Trip"), {}, -4, {}},
         false},
        {"description",
         rule([](auto& r) { r.notesMatch = ruleMatchContains, r.notesPattern = QStringLiteral("invoice"); }),
         {QStringLiteral("ACME"), QStringLiteral("Invoice 42"), 100, {}},
         true},
        {"description absent",
         rule([](auto& r) { r.notesMatch = ruleMatchContains, r.notesPattern = QStringLiteral("invoice"); }),
         {QStringLiteral("Invoice"), {}, 100, {}},
         false},
        {"amount equals, to the cent",
         rule([](auto& r) { r.amountMin = r.amountMax = 9.99; }),
         {QStringLiteral("x"), {}, -9.990000001, {}},
         true},
        {"amount equals, other",
         rule([](auto& r) { r.amountMin = r.amountMax = 9.99; }),
         {QStringLiteral("x"), {}, -10, {}},
         false},
        {"amount between, inside",
         rule([](auto& r) { r.amountMin = 10, r.amountMax = 20; }),
         {QStringLiteral("x"), {}, 15, {}},
         true},
        {"amount between, above",
         rule([](auto& r) { r.amountMin = 10, r.amountMax = 20; }),
         {QStringLiteral("x"), {}, -20.5, {}},
         false},
        {"expense only, on an expense",
         rule([](auto& r) { r.amountSign = QStringLiteral("expense"); }),
         {QStringLiteral("x"), {}, -1, {}},
         true},
        {"expense only, on an income",
         rule([](auto& r) { r.amountSign = QStringLiteral("expense"); }),
         {QStringLiteral("x"), {}, 1, {}},
         false},
        {"income only, on an income",
         rule([](auto& r) { r.amountSign = QStringLiteral("income"); }),
         {QStringLiteral("x"), {}, 1, {}},
         true},
        {"account, same", rule([&](auto& r) { r.accountId = card; }), {QStringLiteral("x"), {}, -1, card}, true},
        {"account, other", rule([&](auto& r) { r.accountId = card; }), {QStringLiteral("x"), {}, -1, accountId}, false},
        {"every condition must hold",
         rule([](auto& r) {
             // The payee matches, but 20 is below the minimum of 100, so the rule fails as a
             // whole.
             r.payeeMatch = ruleMatchContains, r.payeePattern = QStringLiteral("adobe"), r.amountMin = 100;
         }),
         {QStringLiteral("Adobe"), {}, -20, {}},
         false},
    };
    for (const auto& test : cases) {
        const ImportCategorizer categorizer({test.rule}, PayeeIndex());
        const CategorizationResult result = categorizer.categorize(test.input);
        // A match sets the software category and marks the rule as the source. No match leaves the
        // source as None.
        EXPECT_EQ(result.categoryId == software, test.matches) << test.name;
        EXPECT_EQ(result.source, test.matches ? CategorizationSource::Rule : CategorizationSource::None) << test.name;
    }
}

TEST_F(CategorizationRules, RunInOrderWithTheFirstMatchWinningEachAction)
{
    Product product;
    product.companyId = companyId;
    product.name = QStringLiteral("Course");
    product.type = QStringLiteral("course");
    product.status = QStringLiteral("active");
    product.color = QStringLiteral("#7c3aed");
    // The product and campaign exist only as link targets for the third rule.
    const QString productId = create_product(c, product).id;
    Campaign campaign;
    campaign.productId = productId;
    campaign.name = QStringLiteral("Launch");
    campaign.status = QStringLiteral("idea");
    const QString campaignId = create_campaign(c, campaign).id;
    const QString online = create_tag(c, QStringLiteral("online")).id;
    const QString books = create_tag(c, QStringLiteral("books")).id;

    // 1: renames Amazon's lines and tags them; 2: files books under travel (never reached for the category of a
    // line rule 3 would also take); 3: every Amazon line is software, linked to the campaign; 4: tags books.
    CategorizationRule rename = payeeRule(ruleMatchStartsWith, QStringLiteral("amzn mktp"));
    // This rule sets a payee and a tag but no category.
    rename.setPayee = QStringLiteral("Amazon");
    addRule(rename, {online});
    CategorizationRule booksRule = payeeRule(ruleMatchContains, QStringLiteral("books"), travel);
    addRule(booksRule);
    CategorizationRule amazon = payeeRule(ruleMatchContains, QStringLiteral("amzn"), software);
    amazon.productId = productId;
    amazon.campaignId = campaignId;
    amazon.setPayee = QStringLiteral("Amazon (later rule)");
    addRule(amazon, {books});

    // Reads the rules from the database in their stored order.
    const ImportCategorizer categorizer(c, companyId);
    // Rule 1 sets the payee and the online tag, and rule 2 does not match. Rule 3 fills only what
    // is still empty (category, product and campaign), so its payee and books tag are dropped.
    const CategorizationResult line = categorizer.categorize({QStringLiteral("AMZN MKTP US*2K4"), {}, -12, accountId});
    EXPECT_EQ(line.categoryId, software);
    EXPECT_EQ(line.payee, QStringLiteral("Amazon"));
    EXPECT_EQ(line.tagIds, QStringList{online});
    EXPECT_EQ(line.productId, productId);
    EXPECT_EQ(line.campaignId, campaignId);
    // "AMZN Books" does not start with "amzn mktp", so rule 2 takes the category first. Rule 3
    // then supplies the payee and its books tag.
    const CategorizationResult book = categorizer.categorize({QStringLiteral("AMZN Books"), {}, -30, accountId});
    EXPECT_EQ(book.categoryId, travel);
    EXPECT_EQ(book.payee, QStringLiteral("Amazon (later rule)"));
    EXPECT_EQ(book.tagIds, QStringList{books});

    // Moving the Amazon rule up makes it win the category of the book line too.
    const QList<CategorizationRuleRow> rules = list_categorization_rules(c, companyId);
    // rules[2] is the Amazon rule; moving it up one place puts it ahead of the books rule.
    move_categorization_rule(c, rules[2].id, -1);
    EXPECT_EQ(ImportCategorizer(c, companyId).categorize({QStringLiteral("AMZN Books"), {}, -30, accountId}).categoryId,
              software);
}
