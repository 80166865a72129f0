#include "records/Tools.h"
#include "RecordFactories.h"
#include "storage/Error.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zelvo;
using namespace zelvo::test;

namespace {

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
    EXPECT_EQ(mail.orderIndex, 0);
    EXPECT_EQ(ads.orderIndex, 1);
    EXPECT_TRUE(ads.icon.isNull());

    const ToolTab inbox = create_tool_tab(c, mail.id, QStringLiteral("Inbox"), QStringLiteral("https://mail.test"));
    const ToolTab google = create_tool_tab(c, ads.id, QStringLiteral("Google"), QStringLiteral("https://ads.test"));
    const ToolTab calendar =
        create_tool_tab(c, mail.id, QStringLiteral("Calendar"), QStringLiteral("https://cal.test"));
    EXPECT_EQ(inbox.orderIndex, 0);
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
    EXPECT_EQ(analytics.orderIndex, 1);
    QStringList names;
    for (const ToolCategory& category : list_tool_categories(c))
        names.append(category.name);
    EXPECT_EQ(names, (QStringList{"Ads", "Analytics"}));

    delete_tool_tab(c, google.id);
    delete_tool_tab(c, QStringLiteral("unknown"));
    delete_tool_category(c, QStringLiteral("unknown"));
    EXPECT_TRUE(list_tool_tabs(c).isEmpty());
    EXPECT_THROW(create_tool_tab(c, QStringLiteral("no-category"), QStringLiteral("x"), QStringLiteral("https://x")),
                 DatabaseError);
    EXPECT_THROW(create_tool_category(c, QString()), DatabaseError);
    EXPECT_EQ(list_tool_categories(c).size(), 2);
}
