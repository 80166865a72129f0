#include "RecordFactories.h"
#include "records/Assets.h"
#include "records/Notes.h"
#include "records/Tags.h"
#include "records/Tools.h"
#include "records/ValueSets.h"
#include "storage/Error.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zelvo;
using namespace zelvo::test;

namespace {

// The message a write was refused with; empty when it went through.
QString refusal(const std::function<void()>& write)
{
    try {
        write();
    } catch (const ArgumentError& error) {
        return error.message();
    }
    return {};
}

QString text(qsizetype length) { return QString(length, u'x'); }

class RecordLimits : public ::testing::Test {
protected:
    RecordLimits()
    {
        company = makeCompany(c, QStringLiteral("Acme"));
        product = makeProduct(c, QStringLiteral("Atlas"), company.id);
        task = makeTask(c, {.title = QStringLiteral("Draft")});
    }

    // Every stored value a refused write could have touched.
    QString snapshot()
    {
        return c
            .selectValue<QString>(
                "SELECT (SELECT group_concat(name || color || reporting_currency, ';') FROM companies)"
                " || '|' || (SELECT group_concat(name || color || coalesce(description, ''), ';') FROM products)"
                " || '|' || (SELECT group_concat(title || coalesce(notes, '') || status || priority, ';') FROM tasks)"
                " || '|' || (SELECT count(*) FROM campaigns) || '|' || (SELECT count(*) FROM tags)"
                " || '|' || (SELECT count(*) FROM notes) || '|' || (SELECT count(*) FROM tool_tabs)"
                " || '|' || (SELECT count(*) FROM assets)")
            .value_or(QString());
    }

    TestDatabase db;
    FixedClock clock{instant("2025-05-10T08:00:00.000Z")};
    ScopedClock installed{clock};
    Connection& c = db.connection();
    Company company;
    Product product;
    Task task;
};

} // namespace

TEST_F(RecordLimits, TextsBeyondTheirLimitOrWithANulAreRefusedOnCreateAndUpdate)
{
    const QString nul = QStringLiteral("before") + QChar(u'\0') + QStringLiteral("after");
    const struct {
        const char* name;
        std::function<void()> write;
        const char* message; // empty: accepted
    } cases[] = {
        {"name at the limit", [&] { makeCompany(c, text(500)); }, ""},
        {"name past the limit", [&] { makeCompany(c, text(501)); }, "name may be at most 500 characters long"},
        {"title by update", [&] { update_task(c, task.id, ChangeSet<Task>().set(&Task::title, text(501))); },
         "title may be at most 500 characters long"},
        {"notes at the limit", [&] { update_task(c, task.id, ChangeSet<Task>().set(&Task::notes, text(100000))); }, ""},
        {"notes past the limit", [&] { update_task(c, task.id, ChangeSet<Task>().set(&Task::notes, text(100001))); },
         "notes may be at most 100000 characters long"},
        {"description past the limit",
         [&] { update_product(c, product.id, ChangeSet<Product>().set(&Product::description, text(100001))); },
         "description may be at most 100000 characters long"},
        {"tag name at the limit", [&] { create_tag(c, text(100)); }, ""},
        {"tag name past the limit", [&] { create_tag(c, text(101)); }, "name may be at most 100 characters long"},
        {"NUL in a name", [&] { makeCompany(c, nul); }, "name must not contain a NUL character"},
        {"NUL in a note",
         [&] {
             create_note(c, {{}, product.id, {}, nul, {}, {}});
         },
         "body must not contain a NUL character"},
        {"NUL in a title by update", [&] { update_task(c, task.id, ChangeSet<Task>().set(&Task::title, nul)); },
         "title must not contain a NUL character"},
        {"lone surrogate in a name", [&] { makeCompany(c, QStringLiteral("half ") + QChar(0xd800)); },
         "name is not valid Unicode text"},
        // Task values outside the offered sets, by every road.
        {"unknown task status by update",
         [&] { update_task(c, task.id, ChangeSet<Task>().set(&Task::status, QStringLiteral("archived"))); },
         "status must be one of todo, doing, blocked, done"},
        {"board move to an unknown status", [&] { move_task(c, task.id, QStringLiteral("Done")); },
         "status must be one of todo, doing, blocked, done"},
        {"unknown task priority on create",
         [&] {
             Task input;
             input.title = QStringLiteral("x");
             input.status = QStringLiteral("todo");
             input.priority = QStringLiteral("urgent");
             create_task(c, input);
         },
         "priority must be one of low, medium, high"},
        {"every offered status and priority",
         [&] {
             for (const ValueOption& status : taskStatusOptions) {
                 for (const ValueOption& priority : taskPriorityOptions) {
                     update_task(c, task.id,
                                 ChangeSet<Task>()
                                     .set(&Task::status, QString::fromLatin1(status.key))
                                     .set(&Task::priority, QString::fromLatin1(priority.key)));
                 }
             }
             update_task(c, task.id,
                         ChangeSet<Task>()
                             .set(&Task::status, QStringLiteral("todo"))
                             .set(&Task::priority, QStringLiteral("medium")));
         },
         ""},
        // Links that the opener would refuse, or that would run something.
        {"script link", [&] { create_link_asset(c, QStringLiteral("javascript:alert(1)"), {}); },
         "url must be an http, https, mailto or tel address"},
        {"local file link", [&] { create_link_asset(c, QStringLiteral("file:///etc/passwd"), {}); },
         "url must be an http, https, mailto or tel address"},
        {"mail link", [&] { create_link_asset(c, QStringLiteral("mailto:team@example.com"), {}); }, ""},
        // Colours the screens could not draw.
        {"company colour", [&] { makeCompany(c, QStringLiteral("Beta"), QStringLiteral("#7C3AED")); },
         "color must be # and six lower-case hex digits, such as #7c3aed"},
        {"product colour by update",
         [&] { update_product(c, product.id, ChangeSet<Product>().set(&Product::color, QStringLiteral("blue"))); },
         "color must be # and six lower-case hex digits, such as #7c3aed"},
        {"empty company colour",
         [&] { update_company(c, company.id, ChangeSet<Company>().set(&Company::color, QStringLiteral(""))); },
         "color must be # and six lower-case hex digits, such as #7c3aed"},
        // A reporting currency the reports could not use.
        {"reporting currency",
         [&] {
             update_company(c, company.id,
                            ChangeSet<Company>().set(&Company::reportingCurrency, QStringLiteral("usd")));
         },
         "reporting_currency must be one of USD, EUR, GBP, AUD, CAD, CHF, JPY, CNY, NZD, SEK, NOK, DKK, SGD, HKD, KRW, "
         "INR, MXN, BRL, ZAR, TRY, PLN, CZK, HUF, RON, BGN, ISK, ILS, MYR, PHP, THB, IDR"},
        // A campaign budget is an amount like any other.
        {"campaign budget",
         [&] {
             Campaign input;
             input.name = QStringLiteral("Launch");
             input.status = QStringLiteral("idea");
             input.budget = 1e308;
             create_campaign(c, input);
         },
         "budget must be at most 10,000,000,000,000"},
    };
    for (const auto& check : cases) {
        const QString before = snapshot();
        const QString message = QString::fromUtf8(check.message);
        EXPECT_EQ(refusal(check.write), message) << check.name;
        if (!message.isEmpty()) {
            EXPECT_EQ(snapshot(), before) << check.name;
        }
    }
}

TEST_F(RecordLimits, ToolTabsOpenOnlyWebAddressesWithoutCredentials)
{
    const QString categoryId = create_tool_category(c, QStringLiteral("Mail")).id;
    const QString notWeb = QStringLiteral("url must be a web address starting with http:// or https://");
    const QString credentials = QStringLiteral("url must not contain a user name or password");
    const struct {
        const char* url;
        QString message; // empty: accepted
    } cases[] = {
        {"https://mail.test", {}},
        {"http://localhost:8080/inbox?x=a@b#top", {}},
        {"HTTPS://Mail.Test/", {}},
        {"javascript:alert(1)", notWeb},
        {"file:///etc/passwd", notWeb},
        {"ftp://files.test", notWeb},
        {"data:text/html,hi", notWeb},
        {"mail.test", notWeb},
        {"https://", notWeb},
        {"", notWeb},
        {"https://user:password@mail.test", credentials},
        {"https://user@mail.test", credentials},
        {"https://@mail.test", credentials},
    };
    for (const auto& check : cases) {
        const qsizetype tabs = list_tool_tabs(c).size();
        EXPECT_EQ(refusal([&] { create_tool_tab(c, categoryId, QStringLiteral("Tab"), QString::fromUtf8(check.url)); }),
                  check.message)
            << check.url;
        EXPECT_EQ(list_tool_tabs(c).size(), tabs + (check.message.isEmpty() ? 1 : 0)) << check.url;
    }
}
