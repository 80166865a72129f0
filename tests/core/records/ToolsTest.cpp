/*
 * Exercises tool categories and tool tabs against a fresh test database with a fixed clock.
 * Creating either one appends it after the existing order indexes, and listing sorts by order
 * index and then by name or label. Deleting a category removes its tabs. Every address is checked
 * before a tab is stored.
 */
#include "records/Tools.h"
#include "RecordFactories.h"
#include "storage/Error.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zelvo;
using namespace zelvo::test;

namespace {

// Each test gets its own database, and the fixed clock stays installed while the fixture lives, so
// createdAt stamps are predictable. The member order matters: installed needs clock to be built
// first, and c refers into db.
class Tools : public ::testing::Test {
protected:
    TestDatabase db;
    FixedClock clock{instant("2025-05-10T08:00:00.000Z")};
    ScopedClock installed{clock};
    Connection& c = db.connection();
};

} // namespace

TEST_F(Tools, NewCategoriesAndTabsGoAfterTheExistingOnes)
{
    EXPECT_TRUE(list_tool_categories(c).isEmpty());
    const ToolCategory mail = create_tool_category(c, QStringLiteral("Mail"));
    const ToolCategory ads = create_tool_category(c, QStringLiteral("Ads"));
    // A new category takes the index after the existing ones, so the first gets 0 and the second
    // 1.
    EXPECT_EQ(mail.orderIndex, 0);
    EXPECT_EQ(ads.orderIndex, 1);
    EXPECT_TRUE(ads.icon.isNull());

    const ToolTab inbox = create_tool_tab(c, mail.id, QStringLiteral("Inbox"), QStringLiteral("https://mail.test"));
    const ToolTab google = create_tool_tab(c, ads.id, QStringLiteral("Google"), QStringLiteral("https://ads.test"));
    const ToolTab calendar =
        create_tool_tab(c, mail.id, QStringLiteral("Calendar"), QStringLiteral("https://cal.test"));
    EXPECT_EQ(inbox.orderIndex, 0);
    // Tab indexes count within each category. Google is the first tab in Ads and so gets 0, even
    // though Inbox already has 0 in Mail; Calendar is Mail's second tab, so it gets 1.
    EXPECT_EQ(google.orderIndex, 0);
    EXPECT_EQ(calendar.orderIndex, 1);
    EXPECT_EQ(inbox.createdAt, QStringLiteral("2025-05-10T08:00:00.000Z"));

    const auto labels = [&] {
        QStringList list;
        for (const ToolTab& tab : list_tool_tabs(c))
            list.append(tab.label);
        return list;
    };
    EXPECT_EQ(labels(), (QStringList{"Google", "Inbox", "Calendar"})); // by order_index, then label

    // After a deletion a new category can share an order_index; the name then decides.
    delete_tool_category(c, mail.id);
    EXPECT_EQ(labels(), QStringList{"Google"}); // its tabs went with it
    const ToolCategory analytics = create_tool_category(c, QStringLiteral("Analytics"));
    // Only Ads remains, at index 0, so Analytics takes 1, the same index Mail had; that shared
    // index is why the listing falls back to the name.
    EXPECT_EQ(analytics.orderIndex, 1);
    QStringList names;
    for (const ToolCategory& category : list_tool_categories(c))
        names.append(category.name);
    EXPECT_EQ(names, (QStringList{"Ads", "Analytics"}));

    delete_tool_tab(c, google.id);
    // Deleting an id that does not exist must not throw and must leave the remaining rows as they
    // are.
    delete_tool_tab(c, QStringLiteral("unknown"));
    delete_tool_category(c, QStringLiteral("unknown"));
    EXPECT_TRUE(list_tool_tabs(c).isEmpty());
    // A tab with no existing category and a category with a null name both fail in the database
    // layer, and neither leaves a row behind, as the count of 2 shows.
    EXPECT_THROW(create_tool_tab(c, QStringLiteral("no-category"), QStringLiteral("x"), QStringLiteral("https://x")),
                 DatabaseError);
    EXPECT_THROW(create_tool_category(c, QString()), DatabaseError);
    EXPECT_EQ(list_tool_categories(c).size(), 2);
}

// One check decides every road an address takes into a tool tab: only web pages, never a local file, the browser's
// own pages or a script, however the scheme is written.
TEST_F(Tools, OnlyWebPagesAreToolAddressesAndNavigationTargets)
{
    const struct {
        const char* url;
        bool tabAddress;
        bool navigation;
    } cases[] = {
        {"https://mail.example.com/u/0", true, true},
        {"HTTP://Example.com", true, true},
        {"file:///etc/passwd", false, false},
        {"FILE:///home/me/assets/page.html", false, false},
        {"view-source:https://example.com", false, false},
        {"chrome://settings", false, false},
        {"qrc:/icons/x.svg", false, false},
        {"javascript:alert(1)", false, false},
        {"javascript%3Aalert(1)", false, false},
        {"data:text/html,<script>1</script>", false, false},
        {"about:blank", false, true},
        {"https://user:pw@example.com", false, true},
        {"https://", false, false},
        {"", false, false},
    };
    // A real category exists so that create_tool_tab can fail on the address alone.
    const ToolCategory category = create_tool_category(c, QStringLiteral("Local"));
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.url);
        const QString url = QString::fromUtf8(testCase.url);
        // An empty problem text means the address may be stored. Navigation is judged separately
        // on the parsed QUrl, which is why about:blank and an address with credentials may be
        // navigated to but not stored.
        EXPECT_EQ(toolAddressProblem(url).isEmpty(), testCase.tabAddress);
        EXPECT_EQ(isToolNavigationAllowed(QUrl(url)), testCase.navigation);
        if (!testCase.tabAddress) {
            EXPECT_THROW(create_tool_tab(c, category.id, QStringLiteral("x"), url), ArgumentError);
        }
    }
    EXPECT_TRUE(list_tool_tabs(c).isEmpty());
}
