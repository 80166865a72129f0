/*
 * Tests the transaction repository functions against the FinanceFixture database, using its
 * connection c, clock and companyId along with its account and transaction helpers. The cases
 * cover rows carrying their joined names, filters and newest-first ordering, and windows of the
 * first rows. They also check that invalid input is refused with nothing stored, that savepoints
 * nest inside an outer transaction, that tag links are deleted and replaced as whole sets, and
 * that categories are ordered by kind and then by name. Each test builds its own rows, then checks
 * what the list and get functions return.
 */
#include "FinanceFixture.h"

#include "records/Products.h"
#include "storage/Error.h"
#include "storage/Transaction.h"

#include <cmath>

using namespace zelvo;

namespace {

class Transactions : public test::FinanceFixture {
protected:
    QString addTag(const char* name)
    {
        // Inserts with plain SQL, skipping any repository function; the id is the name with "-id"
        // added, so "tax" becomes "tax-id".
        const QString id = QString::fromLatin1(name) + QStringLiteral("-id");
        c.execute("INSERT INTO tags (id, name) VALUES (?, ?)", {id, QString::fromLatin1(name)});
        return id;
    }

    QStringList payees(const TransactionFilter& filter)
    {
        // Reduces each listed row to its payee, keeping the list order, so expectations read as
        // names.
        QStringList list;
        for (const TransactionRow& row : list_transactions(c, filter))
            list.append(row.payee);
        return list;
    }

    QString addWithPayee(const QString& account, const char* type, const char* payee, const char* date,
                         const char* notes = nullptr, const QString& category = {})
    {
        TransactionRecord input = transaction(account, type, 10, date);
        input.payee = QString::fromUtf8(payee);
        input.notes = notes ? QString::fromUtf8(notes) : QString();
        input.categoryId = category;
        // Moving the clock before each create gives rows on the same date distinct creation times;
        // the "later created first" ordering checked below relies on this.
        clock.advanceMs(1);
        return create_transaction(c, input).id;
    }
};

} // namespace

TEST_F(Transactions, ListRowsCarryEveryJoinedName)
{
    const QString checking = addAccount("Business checking", "USD");
    const QString euro = addAccount("Euro", "EUR");
    Product product;
    product.name = QStringLiteral("Atlas");
    product.type = QStringLiteral("book");
    product.status = QStringLiteral("active");
    product.color = QStringLiteral("#7c3aed");
    product.companyId = companyId;
    const QString productId = create_product(c, product).id;
    c.execute("INSERT INTO campaigns (id, product_id, name) VALUES ('cmp', ?, 'Spring launch')", {productId});

    TransactionRecord expense = transaction(checking, "expense", 49.99, "2025-05-02");
    expense.categoryId = QStringLiteral("cat-software");
    expense.payee = QStringLiteral("Adobe");
    expense.productId = productId;
    expense.campaignId = QStringLiteral("cmp");
    const TransactionRecord created = create_transaction(c, expense);
    // A new row's creation and update times are the same.
    EXPECT_EQ(created.createdAt, created.updatedAt);
    EXPECT_EQ(created.payee, QStringLiteral("Adobe"));
    const QString transfer = addTransfer(checking, euro, 100, "2025-05-01", 92);
    set_transaction_tags(c, created.id, {addTag("tax"), addTag("q2")});

    const QList<TransactionRow> rows = list_transactions(c, {.companyId = companyId});
    // Newest date first: the expense dated 2025-05-02 comes before the transfer dated 2025-05-01.
    ASSERT_EQ(rows.size(), 2);
    const TransactionRow& first = rows[0];
    EXPECT_EQ(first.id, created.id);
    EXPECT_EQ(first.accountName, QStringLiteral("Business checking"));
    EXPECT_EQ(first.accountCurrency, QStringLiteral("USD"));
    EXPECT_EQ(first.categoryName, QStringLiteral("Software & Subscriptions"));
    EXPECT_EQ(first.categoryColor, QStringLiteral("#2563eb"));
    EXPECT_TRUE(first.transferAccountName.isNull());
    EXPECT_EQ(first.productName, QStringLiteral("Atlas"));
    EXPECT_EQ(first.campaignName, QStringLiteral("Spring launch"));
    // Exact double comparison: the stored amount reads back unchanged.
    EXPECT_EQ(first.amount, 49.99);
    QStringList tags = tagNames(first);
    // Sorted because the tags' order in the row is not fixed.
    tags.sort();
    EXPECT_EQ(tags, (QStringList{"q2", "tax"}));

    const TransactionRow& second = rows[1];
    EXPECT_EQ(second.id, transfer);
    EXPECT_EQ(second.transferAccountName, QStringLiteral("Euro"));
    // 92 is the received amount passed to addTransfer, here in the euro account.
    EXPECT_EQ(second.toAmount, 92);
    EXPECT_TRUE(second.categoryName.isNull());
    EXPECT_TRUE(second.productName.isNull());
    // A row without tag links gives a null concatenation, not an empty one, and tagNames turns
    // that into an empty list.
    EXPECT_TRUE(second.tagsConcat.isNull());
    EXPECT_TRUE(tagNames(second).isEmpty());
}

TEST_F(Transactions, FiltersNarrowTheListAndOrderIsNewestFirst)
{
    const QString checking = addAccount("Checking");
    const QString savings = addAccount("Savings");
    const QString tax = addTag("tax");
    const QString q2 = addTag("q2");
    const QString adobe =
        addWithPayee(checking, "expense", "Adobe", "2025-05-02", nullptr, QStringLiteral("cat-software"));
    addWithPayee(checking, "income", "Client 501", "2025-05-03", "invoice paid");
    addWithPayee(savings, "expense", "abc store", "2025-05-01", "snacks 50% off");
    const QString move = addWithPayee(checking, "transfer", "Move", "2025-05-02");
    // Sets the transfer's other side to savings with SQL, so a filter on savings also matches it
    // from the receiving side.
    c.execute("UPDATE transactions SET transfer_account_id = ? WHERE id = ?", {savings, move});
    addWithPayee(checking, "expense", "Later same day", "2025-05-02");
    set_transaction_tags(c, adobe, {tax, q2});

    // A row in another company is left out by every filter on companyId and shows up only when the
    // filter is empty.
    const QString otherCompany = addCompany("Other", "USD");
    const QString otherAccount = addAccount("Elsewhere", "USD", 0, "checking", otherCompany);
    TransactionRecord foreign = transaction(otherAccount, "expense", 1, "2025-05-09");
    foreign.companyId = otherCompany;
    foreign.payee = QStringLiteral("Adobe elsewhere");
    create_transaction(c, foreign);

    // Dates trace the first case: Client 501 is on 05-03, Adobe, Move and Later same day are on
    // 05-02 and were created in that order, so they come out reversed, and abc store is on 05-01.
    // With no filter, the foreign row dated 05-09 comes first.
    const struct {
        const char* name;
        TransactionFilter filter;
        QStringList expected;
    } cases[] = {
        {"company only, newest first; same date: later created first",
         {.companyId = companyId},
         {"Client 501", "Later same day", "Move", "Adobe", "abc store"}},
        {"account matches both sides of a transfer",
         {.companyId = companyId, .accountId = savings},
         {"Move", "abc store"}},
        {"category", {.companyId = companyId, .categoryId = QStringLiteral("cat-software")}, {"Adobe"}},
        {"type", {.companyId = companyId, .type = QStringLiteral("income")}, {"Client 501"}},
        {"tag, listed once though it has two tags", {.companyId = companyId, .tagId = tax}, {"Adobe"}},
        {"search ignores ASCII case", {.companyId = companyId, .search = QStringLiteral("adobe")}, {"Adobe"}},
        {"search looks in notes", {.companyId = companyId, .search = QStringLiteral("PAID")}, {"Client 501"}},
        {"percent is a wildcard",
         {.companyId = companyId, .search = QStringLiteral("50%")},
         {"Client 501", "abc store"}},
        {"underscore is a wildcard", {.companyId = companyId, .search = QStringLiteral("a_c")}, {"abc store"}},
        {"quotes are only text", {.companyId = companyId, .search = QStringLiteral("x' OR '1'='1")}, {}},
        {"members combine",
         {.companyId = companyId, .accountId = checking, .type = QStringLiteral("expense")},
         {"Later same day", "Adobe"}},
        {"empty members select every company",
         {},
         {"Adobe elsewhere", "Client 501", "Later same day", "Move", "Adobe", "abc store"}},
    };
    for (const auto& entry : cases) {
        // "50%" matches "Client 501" (50 followed by anything) and the notes "snacks 50% off";
        // "a_c" matches "abc" in "abc store".
        EXPECT_EQ(payees(entry.filter), entry.expected) << entry.name;
        // A window of the list is its first rows, in the same order, whatever the filter.
        for (const qsizetype limit : {0, 1, 2, 10}) {
            QStringList first;
            for (const TransactionRow& row : list_transactions_first(c, entry.filter, limit))
                first.append(row.payee);
            EXPECT_EQ(first, entry.expected.mid(0, limit)) << entry.name << " limit " << limit;
        }
    }
}

TEST_F(Transactions, CreateRefusesWhatBalancesCannotReadAndStoresNothing)
{
    const QString checking = addAccount("Checking");
    const struct {
        const char* name;
        const char* type;
        double amount;
        std::optional<double> received;
        const char* date;
    } cases[] = {
        {"negative amount", "expense", -5, std::nullopt, "2025-05-01"},
        {"not a number", "expense", std::nan(""), std::nullopt, "2025-05-01"},
        {"negative received", "transfer", 5, -1, "2025-05-01"},
        {"unknown type", "refund", 5, std::nullopt, "2025-05-01"},
        {"not a date", "expense", 5, std::nullopt, "05/01/2025"},
        {"no such day", "expense", 5, std::nullopt, "2025-02-30"},
    };
    for (const auto& bad : cases) {
        TransactionRecord input = transaction(checking, bad.type, bad.amount, bad.date);
        // Only the "negative received" case sets a received amount; the others pass nullopt.
        input.toAmount = bad.received;
        EXPECT_THROW(create_transaction(c, input), ArgumentError) << bad.name;
    }
    TransactionRecord noAccount = transaction(QStringLiteral("missing"), "expense", 5, "2025-05-01");
    // A missing account passes the value checks but fails in the database, so it gets a
    // DatabaseError rather than an ArgumentError.
    EXPECT_THROW(create_transaction(c, noAccount), DatabaseError);
    // None of the refused creates left a row behind.
    EXPECT_EQ(c.selectValue<qint64>("SELECT count(*) FROM transactions"), 0);

    add(checking, "expense", 0, "2025-05-01"); // zero is a valid amount
    EXPECT_EQ(c.selectValue<qint64>("SELECT count(*) FROM transactions"), 1);
}

TEST_F(Transactions, CreateWorksInsideAnOuterTransactionWithASavepointPerRow)
{
    const QString checking = addAccount("Checking");
    Transaction import(c);
    for (const char* date : {"2025-05-01", "bad", "2025-05-03"}) {
        Transaction row(c);
        try {
            create_transaction(c, transaction(checking, "income", 1, date));
            row.commit();
        } catch (const Error&) {
            // the row's savepoint rolls back alone
        }
    }
    import.commit();
    // "bad" fails only its own row, so two of the three dates survive the outer commit.
    EXPECT_EQ(c.selectValue<qint64>("SELECT count(*) FROM transactions"), 2);
}

TEST_F(Transactions, DeletingATransactionTakesItsTagLinks)
{
    const QString checking = addAccount("Checking");
    const QString id = add(checking, "expense", 5, "2025-05-01");
    set_transaction_tags(c, id, {addTag("tax")});
    delete_transaction(c, id);
    EXPECT_FALSE(get_transaction(c, id));
    // Deleting the transaction removes its tag links, but the tag itself stays.
    EXPECT_EQ(c.selectValue<qint64>("SELECT count(*) FROM transaction_tags"), 0);
    EXPECT_EQ(c.selectValue<qint64>("SELECT count(*) FROM tags"), 1);
}

TEST_F(Transactions, TagSetsAreReplacedWhole)
{
    const QString checking = addAccount("Checking");
    const QString id = add(checking, "expense", 5, "2025-05-01");
    const QString a = addTag("a");
    const QString b = addTag("b");
    // Given as b then a; the stored set is compared after sorting.
    set_transaction_tags(c, id, {b, a});
    QStringList tags = get_transaction_tags(c, id);
    tags.sort();
    EXPECT_EQ(tags, (QStringList{a, b}));

    // A tag that does not exist fails the whole replacement: the old set stays.
    EXPECT_THROW(set_transaction_tags(c, id, {a, QStringLiteral("nope")}), DatabaseError);
    // The failed replacement kept both old tags.
    EXPECT_EQ(get_transaction_tags(c, id).size(), 2);

    set_transaction_tags(c, id, {});
    EXPECT_TRUE(get_transaction_tags(c, id).isEmpty());
    // An empty id gives an empty list rather than an error.
    EXPECT_TRUE(get_transaction_tags(c, QString()).isEmpty());
}

TEST_F(Transactions, CategoriesListExpenseThenIncomeEachByName)
{
    TransactionCategory input;
    input.name = QStringLiteral("Internet");
    input.kind = QStringLiteral("expense");
    input.color = QStringLiteral("#0891b2");
    const TransactionCategory created = create_category(c, input);
    EXPECT_EQ(created.id.size(), 36);

    const QList<TransactionCategory> categories = list_categories(c);
    // 13 seeded categories plus Internet. Index 9 is the first income category, so positions 0 to
    // 8 are expenses and 9 to 13 are incomes, each group ordered by name.
    ASSERT_EQ(categories.size(), 14);
    QStringList names;
    for (const TransactionCategory& category : categories)
        names.append(category.kind + u':' + category.name);
    EXPECT_EQ(names.first(), QStringLiteral("expense:Advertising & Marketing"));
    EXPECT_TRUE(names.indexOf(QStringLiteral("expense:Internet")) <
                names.indexOf(QStringLiteral("expense:Office Supplies")));
    EXPECT_EQ(names[9], QStringLiteral("income:Affiliate Income"));
    EXPECT_EQ(names.last(), QStringLiteral("income:Service Revenue"));
}
