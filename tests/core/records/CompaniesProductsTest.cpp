/*
 * Covers company and product records: listing order, per-company product filters, required values,
 * what deleting a company leaves behind, and the product-by-channel matrix. company and product
 * build complete inputs that a test then alters, and names extracts each record's name for
 * comparing lists.
 */
#include "records/Companies.h"
#include "records/Products.h"
#include "storage/Clock.h"
#include "storage/Error.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zelvo;

namespace {

// Builds a complete company input; CreatesNeedEveryRequiredValue blanks the reporting currency to
// see the insert fail.
Company company(const char* name)
{
    Company input;
    input.name = QString::fromUtf8(name);
    input.color = QStringLiteral("#7c3aed");
    input.reportingCurrency = QStringLiteral("USD");
    return input;
}

Product product(const char* name, const QString& companyId = {})
{
    Product input;
    input.name = QString::fromUtf8(name);
    input.type = QStringLiteral("software");
    input.status = QStringLiteral("active");
    input.color = QStringLiteral("#2563eb");
    input.companyId = companyId;
    return input;
}

// Works for any list whose elements have a name field.
QStringList names(const auto& records)
{
    QStringList list;
    for (const auto& record : records)
        list.append(record.name);
    return list;
}

class CompaniesProducts : public ::testing::Test {
protected:
    test::TestDatabase db;
    Connection& c = db.connection();
};

} // namespace

TEST_F(CompaniesProducts, NamesSortByCodePoint)
{
    for (const char* name : {"beta", "alpha", "Beta", "Alpha", "Zeta", "Émile"})
        create_company(c, company(name));
    // Ordering is by code point: uppercase ASCII sorts before lowercase, and É comes after every
    // ASCII letter.
    EXPECT_EQ(names(list_companies(c)), (QStringList{"Alpha", "Beta", "Zeta", "alpha", "beta", "Émile"}));
}

TEST_F(CompaniesProducts, ProductsListByCompanyOrAll)
{
    const Company acme = create_company(c, company("Acme"));
    create_product(c, product("Zebra", acme.id));
    create_product(c, product("apple"));
    create_product(c, product("Atlas", acme.id));
    EXPECT_EQ(names(list_products(c, acme.id)), (QStringList{"Atlas", "Zebra"}));
    // Unassigned products are listed along with the others.
    EXPECT_EQ(names(list_products(c)), (QStringList{"Atlas", "Zebra", "apple"}));
    // An empty company id is no filter, and an unknown one matches nothing.
    EXPECT_EQ(names(list_products(c, QStringLiteral(""))), names(list_products(c)));
    EXPECT_TRUE(list_products(c, QStringLiteral("unknown")).isEmpty());
}

TEST_F(CompaniesProducts, CreatesNeedEveryRequiredValue)
{
    Company noCurrency = company("Acme");
    noCurrency.reportingCurrency = QString();
    EXPECT_THROW(create_company(c, noCurrency), DatabaseError);
    Product noStatus = product("Atlas");
    noStatus.status = QString();
    EXPECT_THROW(create_product(c, noStatus), DatabaseError);
    // Neither failed insert left a row.
    EXPECT_TRUE(list_companies(c).isEmpty());
    EXPECT_TRUE(list_products(c).isEmpty());
}

TEST_F(CompaniesProducts, DeletingACompanyLeavesItsProductsUnassigned)
{
    const Company acme = create_company(c, company("Acme"));
    const Product atlas = create_product(c, product("Atlas", acme.id));
    update_company(c, acme.id, ChangeSet<Company>().set(&Company::logoPath, QStringLiteral("/x/logo.png")));
    EXPECT_EQ(get_company(c, acme.id)->logoPath, QStringLiteral("/x/logo.png"));
    delete_company(c, acme.id);
    EXPECT_FALSE(get_company(c, acme.id));
    const auto kept = get_product(c, atlas.id);
    ASSERT_TRUE(kept);
    // The product outlives its company, with companyId null and its own values intact.
    EXPECT_TRUE(kept->companyId.isNull());
    EXPECT_EQ(kept->name, QStringLiteral("Atlas"));
}

TEST_F(CompaniesProducts, ChannelMatrixPairsEveryProductWithEveryChannel)
{
    // Pins the current time to 2025-05-01, so the 2025-09-01 due date below lies in the future.
    const FixedClock clock(QDateTime(QDate(2025, 5, 1), QTime(9, 0), Qt::UTC));
    ScopedClock installed(clock);
    const Product atlas = create_product(c, product("Atlas"));
    const Product beacon = create_product(c, product("Beacon"));
    // t4 has no product and t5 has no channel, so neither lands in any cell; Beacon's only task is
    // t5.
    c.execute("INSERT INTO tasks (id, product_id, channel_id, title, status, due_date, created_at) VALUES "
              "('t1', ?, 'ch-x', 'a', 'done', NULL, '2025-04-01T00:00:00.000Z'),"
              "('t2', ?, 'ch-blog', 'b', 'todo', '2025-09-01', '2025-04-01T00:00:00.000Z'),"
              "('t3', ?, 'ch-blog', 'c', 'done', '2025-03-01', '2025-04-02T00:00:00.000Z'),"
              "('t4', NULL, 'ch-blog', 'no product', 'todo', NULL, '2025-04-01T00:00:00.000Z'),"
              "('t5', ?, NULL, 'no channel', 'todo', NULL, '2025-04-01T00:00:00.000Z')",
              {atlas.id, atlas.id, atlas.id, beacon.id});

    const QList<ChannelMatrixRow> rows = get_channel_matrix(c);
    // Two products times twelve channels, ordered by product name, then channel name.
    ASSERT_EQ(rows.size(), 24);
    EXPECT_EQ(rows.first().productName, QStringLiteral("Atlas"));
    EXPECT_EQ(rows.first().channelName, QStringLiteral("Affiliate"));
    EXPECT_EQ(rows.last().productName, QStringLiteral("Beacon"));
    EXPECT_EQ(rows.last().channelName, QStringLiteral("YouTube"));

    const auto cell = [&](const QString& productId, const char* channelId) {
        for (const ChannelMatrixRow& row : rows)
            if (row.productId == productId && row.channelId == QLatin1String(channelId))
                return row;
        // An absent cell fails the test but returns an empty row so the loop can go on.
        ADD_FAILURE() << "no cell for " << channelId;
        return ChannelMatrixRow{};
    };
    // Atlas on ch-x has one done task with no due date, so its last activity is the task's
    // creation time and it is Idle. On ch-blog, t2 is open and due 2025-09-01, the latest of that
    // cell's dates and creation times, so it is Active. Cells without tasks have a null last
    // activity and state None.
    const struct {
        QString productId;
        const char* channel;
        qint64 tasks;
        qint64 open;
        const char* lastActivity;
        ChannelCellState state;
    } expected[] = {
        {atlas.id, "ch-x", 1, 0, "2025-04-01T00:00:00.000Z", ChannelCellState::Idle},
        {atlas.id, "ch-blog", 2, 1, "2025-09-01", ChannelCellState::Active}, // a future due date wins
        {atlas.id, "ch-email", 0, 0, nullptr, ChannelCellState::None},
        {beacon.id, "ch-blog", 0, 0, nullptr, ChannelCellState::None},
    };
    for (const auto& e : expected) {
        const ChannelMatrixRow row = cell(e.productId, e.channel);
        EXPECT_EQ(row.taskCount, e.tasks) << e.channel;
        EXPECT_EQ(row.openCount, e.open) << e.channel;
        EXPECT_EQ(row.lastActivity, e.lastActivity ? QString::fromLatin1(e.lastActivity) : QString()) << e.channel;
        // Null and empty differ here: a cell without activity must read a null string.
        EXPECT_EQ(row.lastActivity.isNull(), e.lastActivity == nullptr);
        EXPECT_EQ(channelCellState(row), e.state) << e.channel;
    }
    EXPECT_EQ(channelCellStateLabel(ChannelCellState::Idle), QStringLiteral("Idle (no open tasks)"));
}
