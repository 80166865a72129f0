/*
 * Exercises SqlBridge, which opens databases by a handle such as "sqlite:zelvo.db" and then runs
 * execute, select and close against that handle. The tests cover how JSON values are bound and
 * read back with their storage classes, blobs, the affected-row and insert-id counts, and the
 * exact error texts. A final case has one Connection waiting past its busy timeout while another
 * holds a write transaction. LoadedBridge gives each test its own data directory, a loaded handle
 * and a sample table with one column of each affinity. The bridge gets its directory only through
 * the function given to its constructor.
 */
#include "storage/SqlBridge.h"
#include "storage/Connection.h"
#include "storage/Error.h"
#include "storage/Transaction.h"
#include "support/TestDatabase.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace zelvo;

namespace {

const QString handle = QStringLiteral("sqlite:zelvo.db");

// Returns the message of the first Error the action throws. When nothing is thrown it returns "(no
// error)", so a missing failure shows up as a mismatch in EXPECT_EQ. Exceptions not derived from
// Error are not caught.
QString errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Error& error) {
        return error.message();
    }
    return QStringLiteral("(no error)");
}

// dir is declared before bridge, so the lambda captures an existing directory path. The bridge
// calls the lambda whenever it needs its data directory.
struct LoadedBridge {
    test::TestDataDir dir;
    SqlBridge bridge{[path = dir.path()] { return std::optional<QString>(path); }};
    LoadedBridge()
    {
        bridge.load(handle);
        // The columns have INTEGER, REAL, TEXT and BLOB affinity, so each case can choose how
        // SQLite converts the bound value.
        bridge.execute(handle, QStringLiteral("CREATE TABLE sample (i INTEGER, r REAL, t TEXT, b BLOB)"));
    }
};

} // namespace

TEST(SqlBridge, BindsJsonValuesAsTheDocumentSays)
{
    LoadedBridge db;
    struct Case {
        QJsonValue bound;
        const char* column;
        const char* storedType;
        QJsonValue readBack;
    };
    // Each case is the JSON value to bind, the target column, the storage class typeof must
    // report, and the JSON that sqlValueToJson must give back.
    const Case cases[] = {
        {QJsonValue::Null, "t", "null", QJsonValue::Null},
        {QStringLiteral("héllo"), "t", "text", QStringLiteral("héllo")},
        {QStringLiteral(""), "t", "text", QStringLiteral("")}, // empty text is a value, not a null
        {3, "r", "real", 3.0},                                 // a whole number into REAL stays a real number
        {3, "i", "integer", 3},                                // ... and into INTEGER becomes an integer by affinity
        {2.5, "i", "real", 2.5},                               // a fraction cannot be an integer
        {true, "t", "text", QStringLiteral("true")},
        {QJsonArray{1, QStringLiteral("a")}, "t", "text", QStringLiteral("[1,\"a\"]")},
        {QJsonObject{{QStringLiteral("k"), 1}}, "t", "text", QStringLiteral("{\"k\":1}")},
    };
    for (const Case& c : cases) {
        // The table is emptied before each case, so the select below finds exactly one row.
        db.bridge.execute(handle, QStringLiteral("DELETE FROM sample"));
        const ExecResult result =
            db.bridge.execute(handle, QStringLiteral("INSERT INTO sample (%1) VALUES (?)").arg(QLatin1String(c.column)),
                              {sqlValueFromJson(c.bound)});
        EXPECT_EQ(result.rowsAffected, 1);
        const auto rows = db.bridge.select(
            handle, QStringLiteral("SELECT typeof(%1) AS kind, %1 AS value FROM sample").arg(QLatin1String(c.column)));
        ASSERT_EQ(rows.size(), 1);
        // value() returns a pointer to the named column's value and nullptr for an unknown name.
        // The kind column is text, so std::get<QString> cannot fail here.
        EXPECT_EQ(std::get<QString>(*rows[0].value(u"kind")), QLatin1String(c.storedType)) << c.column;
        const QJsonValue read = sqlValueToJson(*rows[0].value(u"value"));
        EXPECT_EQ(read, c.readBack) << c.column << " " << c.storedType;
        // Beyond equal JSON, the raw SqlValue must hold the matching C++ alternative: qint64 for
        // integer, double for real, and a non-null QString for text. The text check is what tells
        // an empty string apart from NULL.
        if (QLatin1String(c.storedType) == QLatin1String("integer")) {
            EXPECT_TRUE(std::holds_alternative<qint64>(*rows[0].value(u"value")));
        }
        if (QLatin1String(c.storedType) == QLatin1String("real")) {
            EXPECT_TRUE(std::holds_alternative<double>(*rows[0].value(u"value")));
        }
        if (QLatin1String(c.storedType) == QLatin1String("text")) {
            const auto* text = std::get_if<QString>(rows[0].value(u"value"));
            ASSERT_TRUE(text);
            EXPECT_FALSE(text->isNull());
        }
    }
}

TEST(SqlBridge, ReadsBlobsAsByteListsAndReportsRowsAndIds)
{
    LoadedBridge db;
    // The table was just created, so this first row gets rowid 1, which lastInsertId reports.
    const ExecResult first = db.bridge.execute(handle, QStringLiteral("INSERT INTO sample (b) VALUES (x'00ff10')"));
    EXPECT_EQ(first.rowsAffected, 1);
    EXPECT_EQ(first.lastInsertId, 1);
    const auto rows = db.bridge.select(handle, QStringLiteral("SELECT b, i FROM sample"));
    // A blob comes back as a JSON array of byte values: x'00ff10' gives 0, 255, 16.
    EXPECT_EQ(sqlValueToJson(*rows[0].value(u"b")), (QJsonArray{0, 255, 16}));
    // Column i was never set in that row, so it reads as NULL.
    EXPECT_EQ(sqlValueToJson(*rows[0].value(u"i")), QJsonValue(QJsonValue::Null));
    EXPECT_EQ(rows[0].value(u"missing"), nullptr);

    // Placeholders without a value bind NULL.
    db.bridge.execute(handle, QStringLiteral("INSERT INTO sample (i, t) VALUES (?, ?)"), {qint64(7)});
    // The row is found by i = 7, and its t was bound NULL because only one value was given for two
    // placeholders.
    EXPECT_EQ(db.bridge.select(handle, QStringLiteral("SELECT t FROM sample WHERE i = 7")).size(), 1);
    const ExecResult update = db.bridge.execute(handle, QStringLiteral("UPDATE sample SET t = 'x'"));
    // Both rows, the blob row and the i = 7 row, are updated.
    EXPECT_EQ(update.rowsAffected, 2);
}

TEST(SqlBridge, ReportsItsErrorsWithTheDocumentedTexts)
{
    test::TestDataDir dir;
    SqlBridge bridge([path = dir.path()] { return std::optional<QString>(path); });
    // Every operation on a handle that was never loaded fails with the same text naming the
    // handle.
    EXPECT_EQ(errorOf([&] { bridge.execute(QStringLiteral("sqlite:other.db"), QStringLiteral("SELECT 1")); }),
              QStringLiteral("database sqlite:other.db not loaded"));
    EXPECT_EQ(errorOf([&] { bridge.select(QStringLiteral("sqlite:other.db"), QStringLiteral("SELECT 1")); }),
              QStringLiteral("database sqlite:other.db not loaded"));
    EXPECT_EQ(errorOf([&] { bridge.close(QStringLiteral("sqlite:other.db")); }),
              QStringLiteral("database sqlite:other.db not loaded"));
    // A handle that is not a sqlite: URL is refused by load.
    EXPECT_EQ(errorOf([&] { bridge.load(QStringLiteral("postgres://localhost/zelvo")); }),
              QStringLiteral("invalid connection url: postgres://localhost/zelvo"));

    bridge.load(handle);
    EXPECT_EQ(errorOf([&] { bridge.execute(handle, QStringLiteral("INSERT INTO nowhere VALUES (1)")); }),
              QStringLiteral("no such table: nowhere"));
    EXPECT_EQ(errorOf([&] { bridge.execute(handle, QStringLiteral("SELEC 1")); }),
              QStringLiteral("near \"SELEC\": syntax error"));
    // close() is called without a handle. It returns true here, and afterwards the loaded handle
    // counts as not loaded.
    EXPECT_TRUE(bridge.close());
    EXPECT_EQ(errorOf([&] { bridge.select(handle, QStringLiteral("SELECT 1")); }),
              QStringLiteral("database sqlite:zelvo.db not loaded"));

    // The path function returns an empty optional, so load has no directory to use.
    SqlBridge homeless([] { return std::optional<QString>(); });
    EXPECT_EQ(errorOf([&] { homeless.load(handle); }), QStringLiteral("No App config path was found!"));

    // A regular file is created where the next bridge's path expects a directory, so "a-file/sub"
    // cannot be created.
    QFile blocker(dir.filePath(QStringLiteral("a-file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SqlBridge blocked([path = dir.filePath(QStringLiteral("a-file/sub"))] { return std::optional<QString>(path); });
    EXPECT_EQ(errorOf([&] { blocked.load(handle); }), QStringLiteral("Couldn't create app config dir"));
}

TEST(SqlBridge, AWriterLockedOutBeyondTheBusyTimeoutFailsAndWritesNothing)
{
    test::TestDatabase db;
    auto other = Connection::open(db.databasePath());
    // holding keeps a write transaction open on the second connection until the test ends, so the
    // database stays write-locked.
    Transaction holding(*other);
    other->execute("INSERT INTO tags (id, name) VALUES ('t1', 'held')");

    // The test connection waits up to 300 ms for the lock before giving up.
    db.connection().setBusyTimeout(300);
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(errorOf([&] { db.connection().execute("INSERT INTO tags (id, name) VALUES ('t2', 'mine')"); }),
              QStringLiteral("%1 stayed locked: another Zelvo window or zelvo-cli was writing to it and did not finish "
                             "in time, so nothing was saved; try again when it is done (database is locked)")
                  .arg(db.databasePath()));
    // The 20 ms of slack allows for timer granularity, while still showing that the connection
    // waited out its timeout.
    EXPECT_GE(timer.elapsed(), 300 - 20);
    // Neither row is visible: t1 is uncommitted on the other connection, and t2 was refused.
    EXPECT_EQ(db.connection().selectValue<qint64>("SELECT count(*) FROM tags"), 0);
}
