/*
 * Checks the conventions of the record layer on a migrated test database: generated ids and
 * timestamps on create, updates limited to a change set, typed JSON parsing of change sets and
 * whole records, link sets replaced as one unit, transactions that nest as savepoints, text
 * reading from rows, and the helpers for tag names, timestamps, dates and WHERE clauses. The
 * fixture installs a FixedClock through ScopedClock, so every timestamp the code writes is known
 * in advance, and a test can move it forward.
 */
#include "records/Companies.h"
#include "storage/Clock.h"
#include "storage/Error.h"
#include "storage/RecordValues.h"
#include "storage/RecordWrites.h"
#include "storage/Transaction.h"
#include "storage/WhereClause.h"
#include "support/TestDatabase.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QTimeZone>
#include <QtNumeric>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <limits>

using namespace zelvo;

namespace {

// A few columns of accounts, with an optional integer, to drive JSON input of every field kind.
struct AccountRecord {
    // The table the record helpers read from and write to for this type.
    static constexpr const char* table = "accounts";
    QString id;
    QString companyId;
    double openingBalance = 0;
    // The optional integer gives the parser a nullable integer field to check.
    std::optional<qint64> isArchived;
    // Maps column names to members; recordFromJson takes these names as its JSON keys, as the
    // cases below show.
    static constexpr auto columns()
    {
        return std::tuple{column("id", &AccountRecord::id), column("company_id", &AccountRecord::companyId),
                          column("opening_balance", &AccountRecord::openingBalance),
                          column("is_archived", &AccountRecord::isArchived)};
    }
};

// Every row any statement of this connection has changed so far.
int sqlite3TotalChangesForTest(Connection& c) { return sqlite3_total_changes(c.handle()); }

// Reads ISO 8601 with milliseconds; text in any other form gives an invalid QDateTime.
QDateTime at(const char* iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs); }

// Sets the three required columns; description and the other fields keep their defaults, so
// description stays null.
Company acme()
{
    Company input;
    input.name = QStringLiteral("Acme");
    input.color = QStringLiteral("#2563eb");
    input.reportingCurrency = QStringLiteral("USD");
    return input;
}

// Members initialise in declaration order: the clock exists before ScopedClock installs it, and
// `c` binds to the database already built.
class RecordConventions : public ::testing::Test {
protected:
    test::TestDatabase db;
    FixedClock clock{at("2025-06-10T12:00:00.000Z")};
    ScopedClock installed{clock};
    Connection& c = db.connection();
};

} // namespace

TEST_F(RecordConventions, CreateGeneratesAVersion4IdAndOneTimestamp)
{
    const Company created = createRecord(c, acme());
    // Version nibble 4 and a variant nibble of 8, 9, a or b, in lower case.
    static const QRegularExpression uuidV4(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    EXPECT_TRUE(uuidV4.match(created.id).hasMatch()) << created.id.toStdString();
    // Both timestamps come from the fixed clock, so they are equal and exact.
    EXPECT_EQ(created.createdAt, QStringLiteral("2025-06-10T12:00:00.000Z"));
    EXPECT_EQ(created.updatedAt, created.createdAt);
    EXPECT_EQ(created.name, QStringLiteral("Acme"));
    EXPECT_TRUE(created.description.isNull());

    const auto stored = getRecord<Company>(c, created.id);
    ASSERT_TRUE(stored);
    // Comparing the JSON forms checks every field read back from the table at once.
    EXPECT_EQ(toJson(*stored), toJson(created));
    EXPECT_NE(createRecord(c, acme()).id, created.id);
    // An unknown id gives an empty optional, not an exception.
    EXPECT_FALSE(getRecord<Company>(c, QStringLiteral("no-such-id")));
}

TEST_F(RecordConventions, CreateNamesEveryColumnSoSchemaDefaultsNeverApply)
{
    Company noColour = acme();
    // A null color is bound as NULL in the insert, so the NOT NULL constraint fails even though
    // the schema has a default for the column.
    noColour.color = QString(); // the schema has a default, but the insert names the column
    try {
        createRecord(c, noColour);
        FAIL() << "expected a NOT NULL failure";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("NOT NULL constraint failed: companies.color"));
    }
    // The failed insert left no row behind.
    EXPECT_EQ(c.selectValue<qint64>("SELECT count(*) FROM companies"), 0);

    // Empty text is a value, not a missing one.
    Company emptyDescription = acme();
    emptyDescription.description = QStringLiteral("");
    const QString id = createRecord(c, emptyDescription).id;
    // typeof reports "text", so an empty QString is stored as an empty string and not as NULL.
    EXPECT_EQ(c.selectValue<QString>("SELECT typeof(description) FROM companies WHERE id = ?", {id}),
              QStringLiteral("text"));
}

TEST_F(RecordConventions, UpdateWritesOnlyTheChangeSetAndUpdatedAt)
{
    const Company created = createRecord(c, acme());
    // One minute later, so the update can be seen to move updated_at from 12:00:00.000 to
    // 12:01:00.000.
    clock.advanceMs(60000);

    // SQLite's running total of changed rows proves the empty change set ran no write at all.
    const int before = sqlite3TotalChangesForTest(c);
    updateRecord(c, created.id, ChangeSet<Company>());
    EXPECT_EQ(sqlite3TotalChangesForTest(c), before) << "an empty change set writes nothing";
    EXPECT_EQ(getRecord<Company>(c, created.id)->updatedAt, created.updatedAt);

    updateRecord(
        c, created.id,
        ChangeSet<Company>().set(&Company::name, QStringLiteral("Acme Ltd")).set(&Company::description, QString()));
    const auto updated = getRecord<Company>(c, created.id);
    EXPECT_EQ(updated->name, QStringLiteral("Acme Ltd"));
    EXPECT_TRUE(updated->description.isNull());
    EXPECT_EQ(updated->color, created.color);
    EXPECT_EQ(updated->createdAt, QStringLiteral("2025-06-10T12:00:00.000Z"));
    EXPECT_EQ(updated->updatedAt, QStringLiteral("2025-06-10T12:01:00.000Z"));

    // Unknown ids are no error, and change nothing.
    EXPECT_NO_THROW(
        updateRecord(c, QStringLiteral("missing"), ChangeSet<Company>().set(&Company::name, QStringLiteral("x"))));
    EXPECT_NO_THROW(deleteRecord<Company>(c, QStringLiteral("missing")));
    deleteRecord<Company>(c, created.id);
    EXPECT_FALSE(getRecord<Company>(c, created.id));
}

TEST_F(RecordConventions, ChangeSetsAndRecordsFromJsonAcceptOnlyDescribedColumnsOfTheRightType)
{
    // Change sets refuse unknown or misspelt keys, values of the wrong JSON type, and the id and
    // updated_at columns, which the code sets itself.
    const struct {
        const char* json;
        const char* error;
    } changeCases[] = {
        {R"({"nmae": "x"})", "unknown column: nmae"},
        {R"({"name": 5})", "column name must be text"},
        {R"({"id": "other"})", "column id cannot be changed"},
        {R"({"updated_at": "2020-01-01T00:00:00.000Z"})", "column updated_at cannot be changed"},
    };
    for (const auto& c : changeCases) {
        try {
            ChangeSet<Company>::fromJson(QJsonDocument::fromJson(c.json).object());
            ADD_FAILURE() << c.json;
        } catch (const ArgumentError& error) {
            EXPECT_EQ(error.message(), QLatin1String(c.error));
        }
    }
    const auto changes =
        ChangeSet<Company>::fromJson(QJsonDocument::fromJson(R"({"description": null, "name": "N"})").object());
    // An explicit null counts as a change, so both keys are kept.
    ASSERT_EQ(changes.changes().size(), 2);

    // Record parsing needs every non-optional number, refuses unknown keys, and accepts an integer
    // only when the value is whole and fits in 64 bits: 2^63 is one past the largest.
    const struct {
        const char* json;
        const char* error;
    } recordCases[] = {
        {R"({"company_id": "c"})", "missing field: opening_balance"},
        {R"({"opening_balance": "12"})", "field opening_balance must be number"},
        {R"({"opening_balance": 1, "is_archived": 0.5})", "field is_archived must be integer"},
        {R"({"opening_balance": 1, "is_archived": 1e30})", "field is_archived must be integer"},
        {R"({"opening_balance": 1, "is_archived": -1e30})", "field is_archived must be integer"},
        {R"({"opening_balance": 1, "is_archived": 9223372036854775808})", "field is_archived must be integer"},
        {R"({"opening_balance": 1, "colour": "red"})", "unknown field: colour"},
    };
    for (const auto& c : recordCases) {
        try {
            recordFromJson<AccountRecord>(QJsonDocument::fromJson(c.json).object());
            ADD_FAILURE() << c.json;
        } catch (const ArgumentError& error) {
            EXPECT_EQ(error.message(), QLatin1String(c.error));
        }
    }
    const auto account = recordFromJson<AccountRecord>(
        QJsonDocument::fromJson(R"({"opening_balance": 1, "is_archived": true})").object());
    // JSON true is read as the integer 1.
    EXPECT_EQ(account.isArchived, 1);
    // An absent text field becomes a null QString rather than an error.
    EXPECT_TRUE(account.companyId.isNull());

    // JSON text cannot spell these, but a value built in code can; both ends of the range still fit.
    qint64 out = 7;
    // Infinities and NaN are refused and leave the output untouched at 7.
    for (const double notAnInteger : {qInf(), -qInf(), qQNaN()})
        EXPECT_FALSE(FieldTraits<qint64>::fromJson(QJsonValue(notAnInteger), out)) << notAnInteger;
    EXPECT_EQ(out, 7);
    // -2^63 is exactly representable as a double and is the smallest qint64, so it is accepted.
    EXPECT_TRUE(FieldTraits<qint64>::fromJson(QJsonValue(-9223372036854775808.0), out));
    EXPECT_EQ(out, std::numeric_limits<qint64>::min());
}

TEST_F(RecordConventions, ReplacingALinkSetIsAllOrNothing)
{
    c.executeScript("INSERT INTO tags (id, name) VALUES ('a', 'A'), ('b', 'B'), ('c', 'C');"
                    "INSERT INTO tasks (id, title, status, priority) VALUES ('t', 'Task', 'todo', 'low')");
    const LinkTable taskTags{"task_tags", "task_id", "tag_id"};
    // The links are stored in the order given, b before a, as rowid order shows.
    replaceLinkSet(c, taskTags, QStringLiteral("t"), {QStringLiteral("b"), QStringLiteral("a")});
    EXPECT_EQ(c.selectValue<QString>("SELECT group_concat(tag_id) FROM (SELECT tag_id FROM task_tags ORDER BY rowid)"),
              QStringLiteral("b,a"));

    // "no-tag" matches no tag, so the insert fails and the whole replacement is undone, including
    // the removal of b and a.
    EXPECT_THROW(replaceLinkSet(c, taskTags, QStringLiteral("t"), {QStringLiteral("c"), QStringLiteral("no-tag")}),
                 DatabaseError);
    EXPECT_EQ(c.selectValue<QString>("SELECT group_concat(tag_id) FROM (SELECT tag_id FROM task_tags ORDER BY rowid)"),
              QStringLiteral("b,a"))
        << "a failed replacement leaves the previous set";

    // An empty list removes every link of the task.
    replaceLinkSet(c, taskTags, QStringLiteral("t"), {});
    EXPECT_EQ(c.selectValue<qint64>("SELECT count(*) FROM task_tags"), 0);
}

TEST_F(RecordConventions, TransactionsRollBackUnlessCommittedAndNestAsSavepoints)
{
    {
        Transaction outer(c);
        // The outer write survives because the outer transaction commits.
        c.execute("INSERT INTO tags (id, name) VALUES ('kept', 'kept')");
        {
            // An inner transaction left uncommitted rolls back only its own insert.
            Transaction inner(c);
            c.execute("INSERT INTO tags (id, name) VALUES ('undone', 'undone')");
        }
        {
            Transaction inner(c);
            c.execute("INSERT INTO tags (id, name) VALUES ('inner', 'inner')");
            // The committed inner insert is kept only because the outer commit follows.
            inner.commit();
        }
        outer.commit();
    }
    {
        // Without commit, destruction rolls the whole transaction back.
        Transaction abandoned(c);
        c.execute("INSERT INTO tags (id, name) VALUES ('lost', 'lost')");
    }
    EXPECT_EQ(c.selectValue<QString>("SELECT group_concat(id) FROM (SELECT id FROM tags ORDER BY id)"),
              QStringLiteral("inner,kept"));
    // No transaction is left open after every scope has ended.
    EXPECT_FALSE(c.inTransaction());
}

TEST_F(RecordConventions, RowsShareTheTextsTheyRepeatAndReadEveryValueAsStored)
{
    struct TextRow {
        QString text;
        static constexpr auto columns() { return std::tuple{column("text", &TextRow::text)}; }
    };
    // A repeated value, a null, an empty text and a non-ASCII one, among more distinct texts than are shared.
    c.executeScript("CREATE TEMP TABLE texts (value TEXT)");
    QList<QString> expected;
    for (int i = 0; i < 1200; ++i) {
        // By remainder: 0 gives "USD", 1 a distinct text, 2 a null, 6 an empty text, 3, 5 and 7
        // the non-ASCII one; that is 300 distinct texts.
        const QString value = i % 4 == 0   ? QStringLiteral("USD")
                              : i % 4 == 1 ? QStringLiteral("distinct %1").arg(i)
                              : i % 8 == 2 ? QString()
                              : i % 8 == 6 ? QStringLiteral("")
                                           : QStringLiteral("Café ☕");
        c.execute("INSERT INTO temp.texts (value) VALUES (?)", {value});
        expected.append(value);
    }
    QList<TextRow> rows = c.selectAs<TextRow>("SELECT value AS text FROM temp.texts ORDER BY rowid");
    ASSERT_EQ(rows.size(), expected.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].text, expected[i]);
        // Null and empty must stay apart: a null read back as empty, or the reverse, fails here.
        EXPECT_EQ(rows[i].text.isNull(), expected[i].isNull());
    }
    // Repeats share their characters; changing one row's text leaves the others alone.
    EXPECT_EQ(rows[0].text.constData(), rows[696].text.constData());
    // Appending detaches row 0's copy, so row 696 keeps "USD".
    rows[0].text.append(u'!');
    EXPECT_EQ(rows[0].text, "USD!");
    EXPECT_EQ(rows[696].text, "USD");
}

TEST(RecordValues, TagNamesSplitAtTheSeparatorAndNoTagsIsNone)
{
    // "||" separates names, so a single "|" stays inside a name; null and empty text both give no
    // tags.
    const struct {
        QString concat;
        QStringList names;
    } cases[] = {
        {QString(), {}},
        {QStringLiteral(""), {}},
        {QStringLiteral("Ads"), {QStringLiteral("Ads")}},
        {QStringLiteral("Ads||Launch week||a|b"),
         {QStringLiteral("Ads"), QStringLiteral("Launch week"), QStringLiteral("a|b")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitTagNames(c.concat), c.names) << c.concat.toStdString();
}

TEST(RecordValues, TimestampsDatesAndFilters)
{
    const FixedClock clock(at("2025-03-30T23:30:00.123Z"));
    ScopedClock installed(clock);
    EXPECT_EQ(nowTimestamp(), QStringLiteral("2025-03-30T23:30:00.123Z"));
    // Timestamps always have 24 characters: date, time with milliseconds, and "Z".
    EXPECT_EQ(nowTimestamp().size(), 24);
    // An offset of +01:00 is converted to UTC, so 03:04 local becomes 02:04Z.
    EXPECT_EQ(timestampText(QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5, 6), QTimeZone(3600))),
              QStringLiteral("2025-01-02T02:04:05.006Z"));

    const struct {
        const char* date;
        qint64 days;
        const char* expected;
    } arithmetic[] = {
        {"2024-03-01", -1, "2024-02-29"}, {"2024-03-01", 14, "2024-03-15"}, {"2025-06-10", -21, "2025-05-20"},
        {"2024-12-31", 1, "2025-01-01"},  {"2025-10-20", 14, "2025-11-03"}, {"not a date", 1, ""},
    };
    for (const auto& a : arithmetic)
        EXPECT_EQ(addDaysText(QString::fromLatin1(a.date), a.days), QLatin1String(a.expected)) << a.date;

    // Refused: an impossible day, an unpadded month, missing dashes, a non-digit, and digits that
    // are not ASCII.
    for (const char* bad : {"2025-02-30", "2025-2-03", "20250203", "2025-02-0x", "٢٠٢٥-02-03"})
        EXPECT_FALSE(parseDateText(QString::fromUtf8(bad)).isValid()) << bad;
    EXPECT_EQ(parseDateText(u"2024-02-29"), QDate(2024, 2, 29));

    // whenPresent skips a null or empty value and joins the rest with AND.
    WhereClause where;
    where.whenPresent(QString(), "a = ?")
        .whenPresent(QStringLiteral(""), "b = ?")
        .whenPresent(QStringLiteral("x"), "c = ?");
    where.whenPresent(QStringLiteral("y"), "(d = ? OR e = ?)", 2);
    EXPECT_EQ(where.sql(), QByteArray(" WHERE c = ? AND (d = ? OR e = ?)"));
    EXPECT_EQ(where.values().size(), 3);
    // A clause with no conditions gives empty SQL, without a bare WHERE.
    EXPECT_TRUE(WhereClause().sql().isEmpty());
}
