#include "RecordFactories.h"
#include "records/Notes.h"
#include "records/Search.h"
#include "storage/Error.h"
#include "storage/RecordValues.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zelvo;
using namespace zelvo::test;

namespace {

class NotesSearch : public ::testing::Test {
protected:
    TestDatabase db;
    FixedClock clock{instant("2025-05-10T08:00:00.000Z")};
    ScopedClock installed{clock};
    Connection& c = db.connection();

    Note note(const QString& body, const QString& productId = {}, const QString& campaignId = {})
    {
        clock.advanceMs(1000);
        Note input;
        input.body = body;
        input.productId = productId;
        input.campaignId = campaignId;
        return create_note(c, input);
    }

    // A company with an account, and a transaction in it.
    void transaction(const char* payee, double amount, const char* currency, const char* notes = nullptr)
    {
        if (!m_account) {
            m_company = makeCompany(c, QStringLiteral("Ledger Co")).id;
            c.execute("INSERT INTO accounts (id, company_id, name) VALUES ('acc-1', ?, 'Main')", {m_company});
            m_account = true;
        }
        c.execute("INSERT INTO transactions (id, company_id, account_id, amount, currency, date, payee, notes) "
                  "VALUES (?, ?, 'acc-1', ?, ?, '2025-05-01', ?, ?)",
                  {newRecordId(), m_company, amount, QString::fromLatin1(currency),
                   payee ? QString::fromUtf8(payee) : QString(), notes ? QString::fromUtf8(notes) : QString()});
    }

    QString m_company;
    bool m_account = false;
};

QStringList kindsAndTitles(const QList<SearchResult>& results)
{
    QStringList list;
    for (const SearchResult& result : results)
        list.append(result.type + u':' + result.title);
    return list;
}

} // namespace

TEST_F(NotesSearch, NotesAreTrimmedScopedAndNewestFirst)
{
    const Product atlas = makeProduct(c, QStringLiteral("Atlas"));
    const Campaign launch = makeCampaign(c, QStringLiteral("Launch"), atlas.id);
    const Note first = note(QStringLiteral("  \n First line\nsecond line \t "), atlas.id);
    EXPECT_EQ(first.body, QStringLiteral("First line\nsecond line"));
    EXPECT_EQ(first.createdAt, first.updatedAt);
    note(QStringLiteral("On the campaign"), {}, launch.id);
    note(QStringLiteral("Newer product note"), atlas.id);

    const auto bodies = [](const QList<Note>& notes) {
        QStringList list;
        for (const Note& n : notes)
            list.append(n.body);
        return list;
    };
    // A campaign's note is not listed on its product's page.
    EXPECT_EQ(bodies(list_notes(c, {atlas.id})), (QStringList{"Newer product note", "First line\nsecond line"}));
    EXPECT_EQ(bodies(list_notes(c, {{}, launch.id})), QStringList{"On the campaign"});
    EXPECT_EQ(list_notes(c).size(), 3);
    EXPECT_EQ(list_notes(c, {QStringLiteral(""), QStringLiteral("")}).size(), 3);

    for (const char* blank : {"", "   ", " \n\t\r\n "}) {
        Note input;
        input.body = QString::fromUtf8(blank);
        input.productId = atlas.id;
        EXPECT_THROW(create_note(c, input), ArgumentError) << blank;
    }
    EXPECT_THROW(create_note(c, Note{}), ArgumentError);
    EXPECT_EQ(list_notes(c).size(), 3);

    delete_note(c, first.id);
    delete_note(c, QStringLiteral("unknown"));
    EXPECT_EQ(list_notes(c, {atlas.id}).size(), 1);
}

TEST_F(NotesSearch, KindsComeInOrderEachCappedAtEight)
{
    const Product atlas = makeProduct(c, QStringLiteral("Launchpad"));
    Campaign input;
    input.name = QStringLiteral("Spring");
    input.status = QStringLiteral("idea");
    input.goal = QStringLiteral("A big launch");
    create_campaign(c, input);
    for (int i = 0; i < 20; ++i)
        makeTask(c, {QStringLiteral("Launch task %1").arg(i)});
    makeCompany(c, QStringLiteral("Launch Co"));
    note(QStringLiteral("Pre-launch thoughts"), atlas.id);

    const QList<SearchResult> results = search_records(c, QStringLiteral("launch"));
    ASSERT_EQ(results.size(), 8 + 1 + 1 + 1 + 1);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(results[i].type, QStringLiteral("task"));
    EXPECT_EQ(results[8].type, QStringLiteral("campaign"));
    EXPECT_EQ(results[8].subtitle, QStringLiteral("A big launch"));
    EXPECT_EQ(results[9].type, QStringLiteral("product"));
    EXPECT_EQ(results[9].path, QStringLiteral("/products/") + atlas.id);
    EXPECT_EQ(results[10].type, QStringLiteral("company"));
    EXPECT_EQ(results[11].type, QStringLiteral("note"));
    EXPECT_EQ(results[11].path, QStringLiteral("/products/") + atlas.id);
    EXPECT_EQ(results[0].path, QStringLiteral("/tasks/") + results[0].id); // the list with the task selected
    EXPECT_EQ(searchKindLabel(QStringLiteral("transaction")), QStringLiteral("Transaction"));
}

TEST_F(NotesSearch, TermsMatchAsLikePatternsButStayData)
{
    makeTask(c, {QStringLiteral("Sale 50 percent")});
    makeTask(c, {QStringLiteral("Plain 5 and 0")});
    makeTask(c, {QStringLiteral("it's \"quoted\"")});
    makeTask(c, {QStringLiteral("Café opening")});
    makeTask(c, {QStringLiteral("a_b rule")});
    makeTask(c, {QStringLiteral("aXb rule")});

    const struct {
        const char* term;
        QStringList expected;
    } cases[] = {
        {"50%", {"task:Sale 50 percent"}}, // the percent sign is a wildcard
        {"5%0", {"task:Sale 50 percent", "task:Plain 5 and 0"}},
        {"a_b", {"task:a_b rule", "task:aXb rule"}}, // so is the underscore
        {"SALE", {"task:Sale 50 percent"}},          // ASCII letters match in either case
        {"CAFÉ", {}},                                // other letters only in the same case
        {"Café", {"task:Café opening"}},
        {"'s \"quo", {"task:it's \"quoted\""}},
        {"'; DROP TABLE tasks; --", {}},
        {"%' OR '1'='1", {}},
        {" ab ", {}},
        {"x", {}},
        {"  x  ", {}},
    };
    for (const auto& test : cases)
        EXPECT_EQ(kindsAndTitles(search_records(c, QString::fromUtf8(test.term))), test.expected) << test.term;
    EXPECT_EQ(countRows(c, "tasks"), 6);
    EXPECT_EQ(search_records(c, QStringLiteral(" le ")).size(), 3); // trimmed: "le" in Sale, rule, rule
}

TEST_F(NotesSearch, ShortTermsNeverTouchTheDatabase)
{
    c.execute("DROP TABLE notes");
    for (const char* term : {"", " ", "a", " b ", "\t\n"})
        EXPECT_TRUE(search_records(c, QString::fromUtf8(term)).isEmpty()) << term;
    EXPECT_THROW(search_records(c, QStringLiteral("ab")), DatabaseError); // a real search reads every kind
}

TEST_F(NotesSearch, TitlesSubtitlesAndPathsOfEachKind)
{
    transaction(nullptr, 12.5, "EUR", "zz invoice");
    transaction("", 100, "USD", "zz refund");
    transaction("Printer Ltd", 3, "USD", "zz toner");
    const Product atlas = makeProduct(c, QStringLiteral("Atlas"));
    const Company acme = makeCompany(c, QStringLiteral("Acme"));
    c.execute("INSERT INTO assets (id, type, url, notes) VALUES ('a-link', 'link', 'https://x.test', 'zz link')");
    c.execute("INSERT INTO assets (id, type, file_path, original_filename, notes, product_id, company_id) "
              "VALUES ('a-file', 'file', '/x/y-logo.png', 'logo.png', 'zz logo', ?, ?)",
              {atlas.id, acme.id});
    c.execute("INSERT INTO assets (id, type, url, notes, company_id) VALUES ('a-co', 'link', 'u', 'zz co', ?)",
              {acme.id});
    const Campaign launch = makeCampaign(c, QStringLiteral("Launch"));
    update_campaign(c, launch.id, ChangeSet<Campaign>().set(&Campaign::notes, QStringLiteral("zz campaign notes")));
    note(QStringLiteral("zz ") + QString(70, u'n'), {}, launch.id);
    note(QStringLiteral("zz loose 🚀") + QString(60, u'm'));

    const QList<SearchResult> results = search_records(c, QStringLiteral("zz"));
    const QString txPath = QStringLiteral("/companies/%1/finances/transactions").arg(m_company);
    const QList<SearchResult> expected{
        {QStringLiteral("campaign"), launch.id, QStringLiteral("Launch"), QStringLiteral("zz campaign notes"),
         QStringLiteral("/campaigns/") + launch.id},
        {QStringLiteral("transaction"), {}, QStringLiteral("12.5 EUR"), QStringLiteral("zz invoice"), txPath},
        {QStringLiteral("transaction"), {}, QStringLiteral("100 USD"), QStringLiteral("zz refund"), txPath},
        {QStringLiteral("transaction"), {}, QStringLiteral("Printer Ltd"), QStringLiteral("zz toner"), txPath},
        {QStringLiteral("asset"), QStringLiteral("a-link"), QStringLiteral("Asset"), QStringLiteral("zz link"),
         QStringLiteral("/assets")},
        {QStringLiteral("asset"), QStringLiteral("a-file"), QStringLiteral("logo.png"), QStringLiteral("zz logo"),
         QStringLiteral("/products/") + atlas.id},
        {QStringLiteral("asset"), QStringLiteral("a-co"), QStringLiteral("Asset"), QStringLiteral("zz co"),
         QStringLiteral("/companies/") + acme.id},
        {QStringLiteral("note"),
         {},
         QStringLiteral("zz ") + QString(57, u'n'),
         QString(),
         QStringLiteral("/campaigns/") + launch.id},
        {QStringLiteral("note"), {}, QStringLiteral("zz loose 🚀") + QString(50, u'm'), QString(), QStringLiteral("/")},
    };
    ASSERT_EQ(results.size(), expected.size());
    for (qsizetype i = 0; i < results.size(); ++i) {
        SearchResult actual = results[i];
        if (expected[i].id.isEmpty())
            actual.id.clear();
        EXPECT_EQ(actual.type, expected[i].type) << i;
        EXPECT_EQ(actual.title, expected[i].title) << i;
        EXPECT_EQ(actual.subtitle, expected[i].subtitle) << i;
        EXPECT_EQ(actual.subtitle.isNull(), expected[i].subtitle.isNull()) << i;
        EXPECT_EQ(actual.path, expected[i].path) << i;
        if (!expected[i].id.isEmpty()) {
            EXPECT_EQ(actual.id, expected[i].id) << i;
        }
    }
}
