/*
 * Checks that the indexed search, search_records, returns exactly the list the table scan,
 * search_records_by_scan, returns, and that the index keeps up with every insert, update and
 * delete of the searched fields. Only the first test uses the fixture's fill(), which loads tasks,
 * campaigns, products, companies, transactions, assets and notes with awkward texts, then renames
 * and deletes some rows. Each test compares the two reads term by term, and also checks either
 * that a case found something or how many rows it found. The threshold test uses SQLite FTS5's
 * 'delete-all' and 'rebuild' commands on tasks_search to empty and refill the task index directly.
 */
#include "RecordFactories.h"
#include "records/Notes.h"
#include "records/Search.h"
#include "storage/RecordValues.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zelvo;
using namespace zelvo::test;

namespace {

// Texts that trip up a full-text form of a LIKE search: wildcards and quotes as data, letters outside ASCII (LIKE
// folds only ASCII case, the index folds all), characters beyond the basic plane, empty and missing fields.
const char* const tricky[] = {
    "Launch Day", "launch checklist",  "Pre-LAUNCH teaser", "50% off sale", "100 percent", "a_c underscore",
    "abc",        "He said \"hello\"", "O'Reilly book",     "Café opening", "CAFÉ MENU",   "naïve résumé",
    "Straße",     "emoji 🚀 rocket",    "日本語テキスト",    "la",           "x",           "ÉCOLE",
    "école",      "tab\tand\nnewline",
};

// Fixture shared by all four tests; the last three skip fill() and build the few rows they need,
// so their expected lists can be exact.
class SearchIndex : public ::testing::Test {
protected:
    TestDatabase db;
    // c binds to db.connection() in its initializer, so db must stay declared before it.
    Connection& c = db.connection();

    // Every kind gets the tricky texts in each searched field, with gaps (null fields), then some rows change and
    // some go, so the index has had to follow inserts, updates and deletes.
    void fill()
    {
        const Company company = makeCompany(c, QStringLiteral("Ledger Co"));
        c.execute("INSERT INTO accounts (id, company_id, name) VALUES ('acc-1', ?, 'Main')", {company.id});
        const Product product = makeProduct(c, QStringLiteral("Atlas"), company.id);
        int i = 0;
        for (const char* raw : tricky) {
            const QString text = QString::fromUtf8(raw);
            // The second text is seven places further on, wrapping round the 20 entries: i = 0
            // pairs "Launch Day" with "He said \"hello\"", and i = 15 ("la") pairs with tricky[2],
            // "Pre-LAUNCH teaser".
            const QString other = QString::fromUtf8(tricky[(i + 7) % std::size(tricky)]);
            // Every third row (i = 0, 3, 6, ...) gets null notes in tasks, campaigns, products and
            // transactions, so null fields sit beside matching ones.
            const QString notes = i % 3 == 0 ? QString() : other;
            const Task task = makeTask(c, {.title = text});
            c.execute("UPDATE tasks SET notes = ? WHERE id = ?", {notes, task.id});
            const Campaign campaign = makeCampaign(c, other, product.id);
            // The goal holds the text only for odd i, so even rows have a null goal.
            c.execute("UPDATE campaigns SET goal = ?, notes = ? WHERE id = ?",
                      {i % 2 ? text : QString(), notes, campaign.id});
            // The index suffix keeps the twenty product names apart even where two texts match; i
            // = 6, for example, gives "abc 6".
            const Product named = makeProduct(c, text + u' ' + QString::number(i), company.id);
            c.execute("UPDATE products SET description = ? WHERE id = ?", {notes, named.id});
            const Company owner = makeCompany(c, other + u' ' + QString::number(i));
            c.execute("UPDATE companies SET description = ? WHERE id = ?", {text, owner.id});
            // The payee is null when i is a multiple of 4, and the amount 12.5 + i differs on each
            // row.
            c.execute("INSERT INTO transactions (id, company_id, account_id, amount, currency, date, payee, notes) "
                      "VALUES (?, ?, 'acc-1', ?, 'EUR', '2025-05-01', ?, ?)",
                      {newRecordId(), company.id, 12.5 + i, i % 4 == 0 ? QString() : text, notes});
            // Even rows are files named after the text plus ".pdf", and odd rows are links with a
            // null filename; only rows where i is a multiple of 5 point at the product.
            c.execute("INSERT INTO assets (id, type, original_filename, notes, product_id) VALUES (?, ?, ?, ?, ?)",
                      {newRecordId(), i % 2 ? QStringLiteral("link") : QStringLiteral("file"),
                       i % 2 ? QString() : text + QStringLiteral(".pdf"), other, i % 5 ? QString() : product.id});
            Note note;
            note.body = text + u' ' + other;
            note.productId = product.id;
            create_note(c, note);
            ++i;
        }
        // More matches than one kind returns, so the limit and the storage order count.
        for (int n = 0; n < 12; ++n)
            makeTask(c, {.title = QStringLiteral("launch step %1").arg(n)});
        // Of the twelve "launch step" tasks, step 3 is renamed but still matches, step 5 stops
        // matching and step 1 is deleted below, so the index has had to follow each kind of
        // change.
        c.execute("UPDATE tasks SET title = 'renamed launch' WHERE title = 'launch step 3'");
        c.execute("UPDATE tasks SET title = 'no longer matching' WHERE title = 'launch step 5'");
        // "Launch Day" is the task made from tricky[0]; it goes along with step 1.
        c.execute("DELETE FROM tasks WHERE title IN ('launch step 1', 'Launch Day')");
        // Row i = 6 wrote payee 'abc' because 6 is not a multiple of 4, so this deletes a real
        // transaction.
        c.execute("DELETE FROM transactions WHERE payee = 'abc'");
    }
};

} // namespace

// Cases that differ from stored text only in non-ASCII case, such as "RÉSUMÉ" and "STRASSE",
// expect no result, so the index read must not fold more than the scan does.
TEST_F(SearchIndex, FullTextAndScanFindTheSameResults)
{
    fill();
    const struct {
        const char* term;
        bool found; // at least one result: the case is not vacuous
    } cases[] = {
        {"launch", true},
        {"LAUNCH", true},
        {"LaUnCh", true},
        {"la", true},
        {"  day ", true},
        {"50%", true},
        {"%%", true},
        {"__", true},
        {"a_c", true},
        {"%%%", true},
        {"lau%day", true},
        {"ch_ck", true},
        {"%", false},
        {"pre-launch", true},
        {"\"hello\"", true},
        {"\"h", true},
        {"o'reilly", true},
        {"'R", true},
        {"café", true},
        {"CAFÉ", true},
        {"afé", true},
        {"AFÉ", true},
        {"résumé", true},
        {"RÉSUMÉ", false},
        {"straße", true},
        {"STRASSE", false},
        {"🚀 ro", true},
        {"日本語", true},
        {"本語テ", true},
        {"école", true},
        {"ÉCOLE", true},
        {"écol", true},
        {"ÉCOL", true},
        {"d\tn", false},
        {"tab", true},
        {"zz", false},
        {"nothing-here", false},
        {"lau\"nch", false},
        {"x\"", false},
        {"AND", true},
        {"NOT x", false},
    };
    for (const auto& testCase : cases) {
        const QString term = QString::fromUtf8(testCase.term);
        const QList<SearchResult> indexed = search_records(c, term);
        // The scan is the reference, and QList equality compares element by element, so order must
        // match as well as membership.
        EXPECT_EQ(indexed, search_records_by_scan(c, term)) << testCase.term;
        EXPECT_EQ(!indexed.isEmpty(), testCase.found) << testCase.term;
    }
}

// Three rows that match "orbit" by name or title, then one change after another, each followed by
// a fresh read.
TEST_F(SearchIndex, FollowsEveryChangeOfTheSearchedFields)
{
    const Company company = makeCompany(c, QStringLiteral("Orbital Labs"));
    const Product product = makeProduct(c, QStringLiteral("Orbit Planner"), company.id);
    const Task task = makeTask(c, {.title = QStringLiteral("Orbit review")});
    // Every call checks that the index and the scan agree, then returns "type:title" strings so
    // both the kind and the order of the results are compared.
    const auto found = [&](const char* term) {
        const QList<SearchResult> results = search_records(c, QString::fromUtf8(term));
        EXPECT_EQ(results, search_records_by_scan(c, QString::fromUtf8(term))) << term;
        QStringList kinds;
        for (const SearchResult& result : results)
            kinds.append(result.type + u':' + result.title);
        return kinds;
    };
    // The expected order here is task, then product, then company.
    EXPECT_EQ(found("orbit"), (QStringList{"task:Orbit review", "product:Orbit Planner", "company:Orbital Labs"}));

    // The title stops matching but the notes start to, so the task must still be found, now under
    // its new title.
    c.execute("UPDATE tasks SET title = 'Zenith review', notes = 'was orbit' WHERE id = ?", {task.id});
    EXPECT_EQ(found("zenith"), QStringList{"task:Zenith review"});
    EXPECT_EQ(found("orbit"), (QStringList{"task:Zenith review", "product:Orbit Planner", "company:Orbital Labs"}));
    // Clearing the notes removes the task's last match.
    c.execute("UPDATE tasks SET notes = NULL WHERE id = ?", {task.id});
    EXPECT_EQ(found("orbit"), (QStringList{"product:Orbit Planner", "company:Orbital Labs"}));

    // Deleting the company leaves its product in place, and the product still matches by its name.
    c.execute("DELETE FROM companies WHERE id = ?", {company.id});
    EXPECT_EQ(found("orbit"), QStringList{"product:Orbit Planner"});
    c.execute("DELETE FROM products WHERE id = ?", {product.id});
    EXPECT_EQ(found("orbit"), QStringList{});
    // Queries the FTS table itself, so the deleted product's entry must be gone from the index and
    // not just left out of the results.
    EXPECT_EQ(c.selectValue<qint64>("SELECT count(*) FROM products_search WHERE products_search MATCH '\"orbit\"'"), 0);
}

// One task, then the FTS5 'delete-all' command empties tasks_search while the tasks table keeps
// its row; which reads still find the row shows which ones used the index.
TEST_F(SearchIndex, TermsOfThreeCharactersReadTheIndexAndShorterOnesScan)
{
    makeTask(c, {.title = QStringLiteral("Launch Day")});
    // An emptied index finds nothing for a long term, while a short one still scans the table.
    c.execute("INSERT INTO tasks_search(tasks_search) VALUES ('delete-all')");
    // Six characters: the index is read, and it is empty.
    EXPECT_TRUE(search_records(c, QStringLiteral("launch")).isEmpty());
    EXPECT_EQ(search_records(c, QStringLiteral("la")).size(), 1);
    EXPECT_EQ(search_records(c, QStringLiteral("a%y")).size(), 1); // no run of three characters: a scan
    // 'rebuild' refills the index from the tasks table, so the long term finds the row again.
    c.execute("INSERT INTO tasks_search(tasks_search) VALUES ('rebuild')");
    EXPECT_EQ(search_records(c, QStringLiteral("launch")).size(), 1);
}

// A term is cut to its first searchMaximumTermLength characters, the same way for both reads, and a term with a NUL
// finds nothing instead of failing. Long repetitive text and terms still give what the scan gives.
TEST_F(SearchIndex, LongTermsAreCutAndTermsWithANulFindNothing)
{
    // 40001 characters with a single "b" in the middle, a long repetitive text for both reads to
    // get through.
    const QString repetitive = QString(20000, u'a') + QStringLiteral("b") + QString(20000, u'a');
    const Task long_ = makeTask(c, {.title = QStringLiteral("Long notes")});
    c.execute("UPDATE tasks SET notes = ? WHERE id = ?", {repetitive, long_.id});
    const QString prefix(searchMaximumTermLength, u'a');
    // A second task whose title holds exactly the cut-off run of a's, with other characters on
    // both sides.
    makeTask(c, {.title = QStringLiteral("x") + prefix + QStringLiteral("!")});

    // The counts follow from the cut to 200 characters: 32767 a's become the plain prefix and
    // match both tasks, while "aaab" followed by 300 a's becomes "aaab" plus 196 a's, which only
    // the notes with the "b" contain.
    const struct {
        QString term;
        int found;
    } cases[] = {
        {prefix, 2},
        {prefix + QStringLiteral("ZZZ beyond the limit"), 2}, // searched as its first 200 characters
        {QString(32767, u'a'), 2},
        {QStringLiteral("aaab") + QString(300, u'a'), 1},
        {QStringLiteral("a%b%a"), 1},
        {QStringView(u"ab\0cd", 5).toString(), 0},
        {QStringView(u"\0\0", 2).toString(), 0},
        {QStringView(u"Long\0", 5).toString(), 0},
    };
    for (const auto& testCase : cases) {
        // Only the first 30 characters go into the failure message, because some terms run to
        // thousands.
        SCOPED_TRACE(testCase.term.left(30).toStdString());
        const QList<SearchResult> indexed = search_records(c, testCase.term);
        EXPECT_EQ(indexed, search_records_by_scan(c, testCase.term));
        EXPECT_EQ(indexed.size(), testCase.found);
    }
}
