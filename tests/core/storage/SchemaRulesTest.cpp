/*
 * Loads a fixture of linked companies, products, marketing records and finance records into a
 * fresh test database, then deletes one company, product or channel and checks the schema's delete
 * rules. Each rule shows as which rows go with the parent, which stay with the reference cleared
 * to NULL, and which are untouched. The ids helper turns a table into one sorted, comma-joined
 * string, so a whole table is compared in one assertion. A last test checks that unique
 * constraints refuse duplicates with SQLite's exact message. The fixture refers to channel, metric
 * type, template and category ids that it does not insert itself.
 */
#include "storage/Error.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zelvo;

namespace {

// Two companies with finance records, products under the first, and marketing records under the products.
const char* fixture = R"sql(
INSERT INTO companies (id, name) VALUES ('co1', 'First'), ('co2', 'Second');
INSERT INTO products (id, name, company_id) VALUES ('p1', 'Atlas', 'co1'), ('p2', 'Beacon', 'co1');
INSERT INTO campaigns (id, product_id, name) VALUES ('cp1', 'p1', 'Launch'), ('cp2', 'p2', 'Other');
INSERT INTO tasks (id, product_id, campaign_id, channel_id, title, company_id) VALUES
    ('t-product', 'p1', NULL, 'ch-x', 'product task', NULL),
    ('t-campaign', NULL, 'cp1', NULL, 'campaign task', NULL),
    ('t-company', NULL, NULL, NULL, 'company task', 'co1'),
    ('t-kept-product-company', 'p2', NULL, NULL, 'p2 task with company', 'co1'),
    ('t-p2', 'p2', NULL, 'ch-x', 'p2 task', NULL);
INSERT INTO tags (id, name) VALUES ('tag1', 'Launch');
INSERT INTO task_tags (task_id, tag_id) VALUES ('t-product', 'tag1'), ('t-company', 'tag1'), ('t-p2', 'tag1');
INSERT INTO metrics (id, product_id, campaign_id, channel_id, metric_type_id, date, value) VALUES
    ('m-p1', 'p1', NULL, 'ch-x', 'mt-clicks', '2025-01-01', 1),
    ('m-p2-on-cp1', 'p2', 'cp1', NULL, 'mt-clicks', '2025-01-01', 2);
INSERT INTO notes (id, product_id, campaign_id, body) VALUES ('n-p1', 'p1', NULL, 'x'), ('n-cp1', NULL, 'cp1', 'y');
INSERT INTO assets (id, product_id, campaign_id, company_id, type) VALUES
    ('a-p1', 'p1', NULL, NULL, 'link'), ('a-cp1', NULL, 'cp1', NULL, 'link'), ('a-co1', NULL, NULL, 'co1', 'link');
INSERT INTO campaign_template_tasks (id, template_id, title, channel_id) VALUES ('tt', 'tpl-book-launch', 'x', 'ch-x');
INSERT INTO accounts (id, company_id, name) VALUES ('acc1', 'co1', 'Checking'), ('acc2', 'co2', 'Savings');
INSERT INTO transactions (id, company_id, account_id, type, amount, date, product_id, campaign_id,
                          transfer_account_id) VALUES
    ('tx1', 'co1', 'acc1', 'expense', 5, '2025-01-01', 'p1', 'cp1', NULL),
    ('tx2', 'co2', 'acc2', 'transfer', 5, '2025-01-01', NULL, NULL, 'acc1');
INSERT INTO transaction_tags (transaction_id, tag_id) VALUES ('tx1', 'tag1');
INSERT INTO assets (id, transaction_id, type) VALUES ('a-tx1', 'tx1', 'link');
INSERT INTO budgets (id, company_id, category_id, monthly_amount) VALUES ('b1', 'co1', 'cat-travel', 100);
INSERT INTO recurring_templates (id, company_id, account_id, amount, next_due_date, product_id, transfer_account_id)
    VALUES ('r1', 'co1', 'acc1', 5, '2025-02-01', 'p1', NULL), ('r2', 'co2', 'acc2', 5, '2025-02-01', 'p2', 'acc1');
)sql";

// Returns a table's ids sorted and joined by commas, for example "p1,p2" for products. For an
// empty table it returns a null QString, which is what the tests compare against QString().
QString ids(Connection& c, const char* table)
{
    // The ORDER BY sits in a subquery so that group_concat sees the ids in sorted order. On no
    // rows group_concat yields NULL, and value_or turns that into the null string.
    return c
        .selectValue<QString>(QByteArray("SELECT group_concat(id, ',') FROM (SELECT id FROM ") + table +
                              " ORDER BY id)")
        .value_or(QString());
}

// SetUp runs before each test, so every TEST_F starts from its own database holding the full
// fixture.
class SchemaRules : public ::testing::Test {
protected:
    void SetUp() override { c.executeScript(fixture); }
    // db is declared before c so that it is constructed first. If the two were swapped, c would
    // bind to the connection of a database not yet built.
    test::TestDatabase db;
    Connection& c = db.connection();
};

} // namespace

TEST_F(SchemaRules, DeletingACompanyTakesItsRecordsAndKeepsItsProducts)
{
    // co1 owns both products, the tasks t-company and t-kept-product-company, acc1, tx1, b1 and
    // r1. co2 keeps acc2, tx2 and r2.
    c.execute("DELETE FROM companies WHERE id = 'co1'");
    EXPECT_EQ(ids(c, "products"), QStringLiteral("p1,p2"));
    // Both products survive with their company reference cleared, because each had co1.
    EXPECT_EQ(c.selectValue<qint64>("SELECT count(*) FROM products WHERE company_id IS NULL"), 2);
    EXPECT_EQ(ids(c, "campaigns"), QStringLiteral("cp1,cp2"));
    // t-kept-product-company goes even though it also names product p2. A task linked to the
    // deleted company is removed whatever else it refers to.
    EXPECT_EQ(ids(c, "tasks"), QStringLiteral("t-campaign,t-p2,t-product"));
    EXPECT_EQ(ids(c, "accounts"), QStringLiteral("acc2"));
    EXPECT_EQ(ids(c, "transactions"), QStringLiteral("tx2"));
    // b1 was the only budget, so the table is empty and ids yields a null string.
    EXPECT_EQ(ids(c, "budgets"), QString());
    EXPECT_EQ(ids(c, "recurring_templates"), QStringLiteral("r2"));
    // a-co1 goes with its company, and a-tx1 goes with transaction tx1. The product and campaign
    // assets stay.
    EXPECT_EQ(ids(c, "assets"), QStringLiteral("a-cp1,a-p1"));
    // tx1's tag link goes with tx1, so none remain.
    EXPECT_EQ(c.selectValue<qint64>("SELECT count(*) FROM transaction_tags"), 0);
    // group_concat without a separator argument joins with commas, which the expected text relies
    // on.
    EXPECT_EQ(
        c.selectValue<QString>("SELECT group_concat(task_id) FROM (SELECT task_id FROM task_tags ORDER BY task_id)"),
        QStringLiteral("t-p2,t-product"));
    EXPECT_EQ(c.selectValue<qint64>("SELECT count(*) FROM task_tags WHERE task_id = 't-company'"), 0);
    // The other company's transfer into a deleted account keeps existing, without its destination.
    EXPECT_EQ(c.selectValue<qint64>("SELECT count(*) FROM transactions WHERE transfer_account_id IS NULL"), 1);
    // r1 went with co1, and r2's transfer account acc1 was deleted, so only r2 remains and its
    // transfer account is now NULL.
    EXPECT_EQ(c.selectValue<qint64>("SELECT count(*) FROM recurring_templates WHERE transfer_account_id IS NULL"), 1);
}

TEST_F(SchemaRules, DeletingAProductTakesItsMarketingRecordsAndUnlinksFinance)
{
    // p1 owns campaign cp1, task t-product, metric m-p1, note n-p1 and asset a-p1, and tx1 and r1
    // refer to it.
    c.execute("DELETE FROM products WHERE id = 'p1'");
    EXPECT_EQ(ids(c, "campaigns"), QStringLiteral("cp2"));
    // t-campaign goes too: it hangs under cp1, which goes with p1. Tasks of p2 and the company
    // task stay.
    EXPECT_EQ(ids(c, "tasks"), QStringLiteral("t-company,t-kept-product-company,t-p2"));
    EXPECT_EQ(ids(c, "metrics"), QStringLiteral("m-p2-on-cp1"));
    // m-p2-on-cp1 belongs to p2, so it stays, but its campaign cp1 was deleted, so its campaign
    // reference is cleared.
    EXPECT_EQ(c.selectValue<qint64>("SELECT count(*) FROM metrics WHERE campaign_id IS NULL"), 1);
    // n-p1 goes with the product and n-cp1 goes with its campaign, which leaves no notes.
    EXPECT_EQ(ids(c, "notes"), QString());
    EXPECT_EQ(ids(c, "assets"), QStringLiteral("a-co1,a-tx1"));
    // tx1 named both p1 and cp1. Both references are cleared, so each coalesce gives '-' and the
    // result is "--".
    EXPECT_EQ(c.selectValue<QString>("SELECT coalesce(product_id, '-') || coalesce(campaign_id, '-') FROM transactions "
                                     "WHERE id = 'tx1'"),
              QStringLiteral("--"));
    // r1's product p1 is cleared while r2 keeps p2, so exactly one template has no product.
    EXPECT_EQ(c.selectValue<qint64>("SELECT count(*) FROM recurring_templates WHERE product_id IS NULL"), 1);
}

TEST_F(SchemaRules, DeletingAChannelClearsItFromTasksMetricsAndTemplateTasks)
{
    c.execute("DELETE FROM channels WHERE id = 'ch-x'");
    EXPECT_EQ(c.selectValue<qint64>("SELECT count(*) FROM tasks WHERE channel_id IS NOT NULL"), 0);
    EXPECT_EQ(c.selectValue<qint64>("SELECT count(*) FROM metrics WHERE channel_id IS NOT NULL"), 0);
    EXPECT_EQ(c.selectValue<qint64>("SELECT count(*) FROM campaign_template_tasks WHERE channel_id IS NOT NULL"), 0);
    // All five fixture tasks survive: deleting a channel only clears the reference.
    EXPECT_EQ(c.selectValue<qint64>("SELECT count(*) FROM tasks"), 5);
}

TEST_F(SchemaRules, UniqueNamesAndBudgetsRejectDuplicates)
{
    // Each case pairs a statement with the exact message its UNIQUE failure must carry. The
    // fixture inserts no channel or metric type, so the first two duplicate names already in the
    // database.
    const struct {
        const char* sql;
        const char* error;
    } cases[] = {
        {"INSERT INTO channels (id, name) VALUES ('c2', 'Blog')", "UNIQUE constraint failed: channels.name"},
        {"INSERT INTO metric_types (id, name) VALUES ('m2', 'Clicks')", "UNIQUE constraint failed: metric_types.name"},
        {"INSERT INTO tags (id, name) VALUES ('tag2', 'Launch')", "UNIQUE constraint failed: tags.name"},
        {"INSERT INTO budgets (id, company_id, category_id, monthly_amount) VALUES ('b2', 'co1', 'cat-travel', 1)",
         "UNIQUE constraint failed: budgets.company_id, budgets.category_id"},
    };
    // Each case runs on the same database, and a refused insert leaves nothing behind for the next
    // case.
    for (const auto& k : cases) {
        try {
            c.execute(k.sql);
            // Reached only when the insert succeeded, which is a failure for every case.
            ADD_FAILURE() << k.sql;
        } catch (const DatabaseError& error) {
            // Only DatabaseError is caught, so any other exception type escapes and fails the
            // test.
            EXPECT_EQ(error.message(), QLatin1String(k.error));
        }
    }
    // Names differing only in case are different names.
    EXPECT_NO_THROW(c.execute("INSERT INTO tags (id, name) VALUES ('tag3', 'launch')"));
}
