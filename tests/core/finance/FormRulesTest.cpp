/*
 * Exercises the form rules for transactions, categories and recurring templates as plain
 * functions, with no database. A draft holds what the user typed as text, helper functions derive
 * labels and button states from it, and a final conversion returns the record to write, or nothing
 * when the draft cannot be submitted. Most tests share a two-account list, with USD first and EUR
 * second.
 */
#include "finance/CategoryRules.h"
#include "finance/FieldRules.h"
#include "finance/RecurringRules.h"
#include "finance/TransactionRules.h"

#include <gtest/gtest.h>

using namespace zelvo;

namespace {

// Sets only id, name and currency; every other field keeps its default.
AccountRow account(const char* id, const char* name, const char* currency)
{
    AccountRow row;
    row.id = QString::fromLatin1(id);
    row.name = QString::fromLatin1(name);
    row.currency = QString::fromLatin1(currency);
    return row;
}

// Order matters: "chk" is first, so it is the account a new draft defaults to.
const QList<AccountRow> accounts{account("chk", "Business checking", "USD"), account("eur", "Euro", "EUR")};

} // namespace

// Accepts plain decimals with an optional leading or trailing point and surrounding spaces, and
// rejects signs, exponents, grouping commas and empty or point-only text. Extra zeros past two
// decimals are fine ("12.500" is 12.5), but a third significant decimal ("12.345") is not.
TEST(FormAmount, NonNegativeWithAtMostTwoDecimals)
{
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"12", 12},
        {"12.5", 12.5},
        {"12.50", 12.5},
        {" 0.01 ", 0.01},
        {".5", 0.5},
        {"5.", 5},
        {"0", 0},
        {"12.500", 12.5},
        {"12.345", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {"1e3", std::nullopt},
        {"1,000", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const auto& a : cases)
        EXPECT_EQ(parseFormAmount(QString::fromLatin1(a.text)), a.value) << '"' << a.text << '"';
}

TEST(TransactionRules, StartsOnAnExpenseFromTheFirstAccountToday)
{
    // With no accounts loaded yet, the draft has no account and the amount label shows a dash
    // instead of a currency.
    TransactionDraft state = initialTransactionDraft({}, QDate(2025, 5, 15));
    EXPECT_EQ(state.type, QStringLiteral("expense"));
    EXPECT_TRUE(state.accountId.isEmpty());
    EXPECT_EQ(state.date, QStringLiteral("2025-05-15"));
    EXPECT_EQ(amountLabel(state, accounts), QStringLiteral("Amount (—)"));
    // There is no account and no amount, so the button stays disabled.
    EXPECT_FALSE(canPressLogTransaction(state, false));

    chooseFirstAccountIfNone(state, accounts); // the account list arrived
    EXPECT_EQ(state.accountId, QStringLiteral("chk"));
    state.accountId = QStringLiteral("eur");
    chooseFirstAccountIfNone(state, accounts); // a choice is kept
    EXPECT_EQ(state.accountId, QStringLiteral("eur"));
    EXPECT_EQ(amountLabel(state, accounts), QStringLiteral("Amount (EUR)"));

    state.amount = QStringLiteral("5");
    EXPECT_TRUE(canPressLogTransaction(state, false));
    // A valid draft still cannot be submitted while the second argument is true.
    EXPECT_FALSE(canPressLogTransaction(state, true));
}

TEST(TransactionRules, LabelsAndOptionsFollowTheType)
{
    EXPECT_EQ(accountFieldLabel(QStringLiteral("transfer")), QStringLiteral("From account"));
    EXPECT_EQ(accountFieldLabel(QStringLiteral("income")), QStringLiteral("Account"));
    EXPECT_EQ(accountOptionLabel(accounts[0]), QStringLiteral("Business checking (USD)"));
    // The source account "chk" is left out of the destinations, leaving only "eur".
    const QList<AccountRow> destinations = destinationOptions(accounts, QStringLiteral("chk"));
    ASSERT_EQ(destinations.size(), 1);
    EXPECT_EQ(destinations[0].id, QStringLiteral("eur"));
    EXPECT_EQ(categoryKindFor(QStringLiteral("income")), QStringLiteral("income"));
    EXPECT_EQ(categoryKindFor(QStringLiteral("expense")), QStringLiteral("expense"));

    TransactionDraft state = initialTransactionDraft(accounts, QDate(2025, 5, 15));
    state.type = QStringLiteral("transfer");
    // Without a destination the label has no currency, and once "eur" is chosen it names EUR; with
    // no amount the placeholder reads "Same as amount", and after typing 100 it echoes that
    // amount.
    EXPECT_EQ(receivedAmountLabel(state, accounts), QStringLiteral("Received amount"));
    EXPECT_EQ(receivedAmountPlaceholder(state), QStringLiteral("Same as amount"));
    state.transferAccountId = QStringLiteral("eur");
    state.amount = QStringLiteral("100");
    EXPECT_EQ(receivedAmountLabel(state, accounts), QStringLiteral("Received amount (EUR)"));
    EXPECT_EQ(receivedAmountPlaceholder(state), QStringLiteral("100"));

    state.productId = QStringLiteral("p1");
    state.campaignId = QStringLiteral("c1");
    // Switching to another product clears the campaign.
    chooseProduct(state, QStringLiteral("p2"));
    EXPECT_EQ(state.productId, QStringLiteral("p2"));
    EXPECT_TRUE(state.campaignId.isEmpty());
}

TEST(TransactionRules, SubmitRules)
{
    // Each case starts from a copy of this valid expense and applies one change, so a failing case
    // isolates a single rule.
    TransactionDraft base = initialTransactionDraft(accounts, QDate(2025, 5, 15));
    base.amount = QStringLiteral("49.99");
    base.categoryId = QStringLiteral("cat-software");

    const struct {
        const char* name;
        std::function<void(TransactionDraft&)> change;
        bool submits;
    } cases[] = {
        {"as it is", [](TransactionDraft&) {}, true},
        {"no account", [](TransactionDraft& s) { s.accountId.clear(); }, false},
        {"no amount", [](TransactionDraft& s) { s.amount.clear(); }, false},
        {"zero amount", [](TransactionDraft& s) { s.amount = QStringLiteral("0"); }, true},
        {"negative amount", [](TransactionDraft& s) { s.amount = QStringLiteral("-1"); }, false},
        {"three decimals", [](TransactionDraft& s) { s.amount = QStringLiteral("1.005"); }, false},
        {"no date", [](TransactionDraft& s) { s.date.clear(); }, false},
        {"transfer without destination", [](TransactionDraft& s) { s.type = QStringLiteral("transfer"); }, false},
        {"transfer to itself",
         [](TransactionDraft& s) {
             s.type = QStringLiteral("transfer");
             s.transferAccountId = s.accountId;
         },
         false},
        {"transfer with a bad received amount",
         [](TransactionDraft& s) {
             s.type = QStringLiteral("transfer");
             s.transferAccountId = QStringLiteral("eur");
             s.receivedAmount = QStringLiteral("9.999");
         },
         false},
    };
    // Zero is an allowed amount; a transfer needs a destination other than its source, and a
    // received amount, when given, follows the same two-decimal rule as the amount.
    for (const auto& entry : cases) {
        TransactionDraft state = base;
        entry.change(state);
        EXPECT_EQ(transactionFromDraft(state, accounts, QStringLiteral("acme")).has_value(), entry.submits)
            << entry.name;
    }
}

TEST(TransactionRules, ProducesTheCreateInput)
{
    TransactionDraft state = initialTransactionDraft(accounts, QDate(2025, 5, 15));
    state.amount = QStringLiteral("12.5");
    state.categoryId = QStringLiteral("cat-software");
    state.transferAccountId = QStringLiteral("eur"); // left over from a transfer: not saved for an expense
    state.receivedAmount = QStringLiteral("11");
    state.type = QStringLiteral("income"); // the category stays chosen across the switch
    // The draft's type decides which fields survive: after the switch to income, the category is
    // kept and the leftover destination and received amount are dropped.
    auto input = transactionFromDraft(state, accounts, QStringLiteral("acme"));
    ASSERT_TRUE(input);
    EXPECT_EQ(input->companyId, QStringLiteral("acme"));
    EXPECT_EQ(input->type, QStringLiteral("income"));
    EXPECT_EQ(input->categoryId, QStringLiteral("cat-software"));
    EXPECT_EQ(input->amount, 12.5);
    EXPECT_FALSE(input->toAmount);
    EXPECT_TRUE(input->transferAccountId.isNull());
    // The currency comes from the chosen account's row, not from the draft.
    EXPECT_EQ(input->currency, QStringLiteral("USD"));
    EXPECT_EQ(input->date, QStringLiteral("2025-05-15"));
    EXPECT_TRUE(input->payee.isEmpty() && !input->payee.isNull()); // empty text, not null
    EXPECT_TRUE(input->notes.isEmpty() && !input->notes.isNull());
    EXPECT_TRUE(input->productId.isNull());
    EXPECT_TRUE(input->campaignId.isNull());
    EXPECT_TRUE(input->recurringTemplateId.isNull());

    state.type = QStringLiteral("transfer");
    input = transactionFromDraft(state, accounts, QStringLiteral("acme"));
    ASSERT_TRUE(input);
    // As a transfer the category is written as null, while the destination and the received amount
    // of 11 are kept; clearing the received amount leaves toAmount empty.
    EXPECT_TRUE(input->categoryId.isNull());
    EXPECT_EQ(input->transferAccountId, QStringLiteral("eur"));
    EXPECT_EQ(input->toAmount, 11);
    state.receivedAmount.clear();
    EXPECT_FALSE(transactionFromDraft(state, accounts, QStringLiteral("acme"))->toAmount);

    state.accountId = QStringLiteral("not-loaded"); // an account missing from the list: USD
    state.transferAccountId = QStringLiteral("eur");
    state.payee = QStringLiteral("Adobe");
    state.productId = QStringLiteral("p1");
    state.campaignId = QStringLiteral("c1");
    input = transactionFromDraft(state, accounts, QStringLiteral("acme"));
    ASSERT_TRUE(input);
    // The source id is not in the list, so the currency falls back to USD; payee, product and
    // campaign are passed through.
    EXPECT_EQ(input->currency, QStringLiteral("USD"));
    EXPECT_EQ(input->payee, QStringLiteral("Adobe"));
    EXPECT_EQ(input->productId, QStringLiteral("p1"));
    EXPECT_EQ(input->campaignId, QStringLiteral("c1"));
    state.accountId = QStringLiteral("eur");
    state.transferAccountId = QStringLiteral("chk");
    // With "eur" as the source, the currency becomes EUR.
    EXPECT_EQ(transactionFromDraft(state, accounts, QStringLiteral("acme"))->currency, QStringLiteral("EUR"));
}

TEST(CategoryRules, NewCategoriesTakeTheNextSwatchAndATrimmedName)
{
    // Index 16 gives the same swatch as index 0, so the index wraps around the palette.
    EXPECT_EQ(newCategoryColor(0), QStringLiteral("#7c3aed"));
    EXPECT_EQ(newCategoryColor(13), QStringLiteral("#dc2626"));
    EXPECT_EQ(newCategoryColor(16), QStringLiteral("#7c3aed"));
    // A name of only spaces gives no input; otherwise the name is trimmed, the kind is passed
    // through and the colour is picked by index.
    EXPECT_FALSE(newCategoryInput(QStringLiteral("   "), QStringLiteral("expense"), 13));
    const auto input = newCategoryInput(QStringLiteral("  Internet "), QStringLiteral("income"), 15);
    ASSERT_TRUE(input);
    EXPECT_EQ(input->name, QStringLiteral("Internet"));
    EXPECT_EQ(input->kind, QStringLiteral("income"));
    EXPECT_EQ(input->color, QStringLiteral("#4b5563"));

    const QList<TransactionCategory> categories{
        {"a", "Ads", "expense", "#000000"}, {"s", "Sales", "income", "#000000"}, {"t", "Travel", "expense", "#000000"}};
    // Filters by kind and keeps the input order, so "Travel" follows "Ads".
    const QList<TransactionCategory> expense = categoriesOfKind(categories, QStringLiteral("expense"));
    ASSERT_EQ(expense.size(), 2);
    EXPECT_EQ(expense[1].name, QStringLiteral("Travel"));
}

TEST(RecurringRules, NewAndEditProduceTheirWrites)
{
    // A new recurring draft defaults to the first account, a monthly frequency and today as the
    // next due date, but it has no amount, so it cannot be submitted.
    RecurringDraft state = initialRecurringDraft(accounts, QDate(2025, 5, 15));
    EXPECT_EQ(state.accountId, QStringLiteral("chk"));
    EXPECT_EQ(state.frequency, QStringLiteral("monthly"));
    EXPECT_EQ(state.nextDueDate, QStringLiteral("2025-05-15"));
    EXPECT_FALSE(canPressRecurringSubmit(state, false));
    EXPECT_FALSE(recurringTemplateFromDraft(state, QStringLiteral("acme")));
    EXPECT_EQ(recurringSubmitLabel(false), QStringLiteral("Create recurring template"));
    EXPECT_EQ(recurringSubmitLabel(true), QStringLiteral("Save changes"));

    state.amount = QStringLiteral("29");
    state.categoryId = QStringLiteral("cat-software");
    EXPECT_TRUE(canPressRecurringSubmit(state, false));
    // A created template starts active with isActive 1, with empty text for the payee and null for
    // unset ids.
    const auto created = recurringTemplateFromDraft(state, QStringLiteral("acme"));
    ASSERT_TRUE(created);
    EXPECT_EQ(created->companyId, QStringLiteral("acme"));
    EXPECT_EQ(created->isActive, 1);
    EXPECT_EQ(created->amount, 29);
    EXPECT_EQ(created->categoryId, QStringLiteral("cat-software"));
    EXPECT_FALSE(created->toAmount);
    EXPECT_TRUE(created->productId.isNull());
    EXPECT_TRUE(created->payee.isEmpty() && !created->payee.isNull());

    RecurringTemplate existing = *created;
    existing.type = QStringLiteral("transfer");
    existing.transferAccountId = QStringLiteral("eur");
    existing.amount = 0.1;
    existing.nextDueDate = QStringLiteral("2025-06-01T00:00:00");
    // Loading an existing template keeps only the date part of its next due date and writes the
    // amount back as text, so 0.1 becomes "0.1".
    RecurringDraft editing = recurringDraftFrom(existing);
    EXPECT_EQ(editing.nextDueDate, QStringLiteral("2025-06-01"));
    EXPECT_EQ(editing.amount, QStringLiteral("0.1"));
    // An edit yields a list of column changes, and the test pins their order, so adding or moving
    // a column changes this expectation.
    const auto changes = recurringChangesFromDraft(editing);
    ASSERT_TRUE(changes);
    QStringList columns;
    for (const auto& change : changes->changes())
        columns.append(QLatin1String(change.column));
    EXPECT_EQ(columns, (QStringList{"account_id", "type", "category_id", "transfer_account_id", "amount", "to_amount",
                                    "payee", "frequency", "next_due_date"}));
    EXPECT_TRUE(isNull(changes->changes()[2].value)); // no category for a transfer

    // An edit is refused for a transfer without a destination, and for a frequency outside the
    // supported set.
    editing.transferAccountId.clear();
    EXPECT_FALSE(recurringChangesFromDraft(editing));
    editing.transferAccountId = QStringLiteral("eur");
    editing.frequency = QStringLiteral("daily");
    EXPECT_FALSE(recurringChangesFromDraft(editing));
}
