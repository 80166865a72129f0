/*
 * Checks that the built-in migrations, loaded through a SqlBridge, create the database file, apply
 * each script once and in order, record each run in `_zelvo_migrations`, and refuse any stored
 * history that disagrees with the scripts. The helpers start a bridge over a data directory with a
 * chosen migration list, turn a failed load into its error text, and render the live schema as
 * text for comparison with a stored file. Tests either load into an empty TestDataDir, or take an
 * already migrated TestDatabase, change it, and start a second bridge over its data directory.
 */
#include "storage/Migrations.h"
#include "storage/Connection.h"
#include "storage/Database.h"
#include "storage/Error.h"
#include "storage/ScopedPageCache.h"
#include "storage/SqlBridge.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

using namespace zelvo;

namespace {

const QString handle = QStringLiteral("sqlite:zelvo.db");

// A bridge as the program registers it at start-up, over a given data directory.
std::unique_ptr<SqlBridge> startBridge(const QString& dir, QList<Migration> migrations = builtinMigrations())
{
    // The lambda captures the directory by value and always returns it, so the bridge never finds
    // the data directory unset.
    auto bridge = std::make_unique<SqlBridge>([dir] { return std::optional<QString>(dir); });
    // Migrations are registered before any load, because the load is what applies them.
    bridge->registerMigrations(handle, std::move(migrations));
    return bridge;
}

// Returns the message of the DatabaseError a load throws, or a null QString when the load
// succeeds, so a failure text can be compared with EXPECT_EQ; exceptions of other types pass
// through.
QString loadError(SqlBridge& bridge)
{
    try {
        bridge.load(handle);
    } catch (const DatabaseError& error) {
        return error.message();
    }
    return QString();
}

// An absent result becomes -1, so it cannot be mistaken for a count of zero.
qint64 count(Connection& connection, const char* sql) { return connection.selectValue<qint64>(sql).value_or(-1); }

// The schema as readable lines: columns with type, constraints, defaults and references, then the indexes.
QString describeSchema(Connection& connection)
{
    QString out;
    QTextStream text(&out);
    // Sorting by name and skipping SQLite's internal `sqlite_` tables keeps the output the same on
    // every run.
    const auto tables = connection.select(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name");
    for (const SqlRow& table : tables) {
        const QString name = std::get<QString>(table.values[0]);
        text << "table " << name << '\n';
        const auto foreignKeys =
            connection.select(QStringLiteral("SELECT \"from\", \"table\", on_delete FROM pragma_foreign_key_list('%1')")
                                  .arg(name)
                                  .toUtf8());
        QStringList primaryKey;
        const auto columns = connection.select(
            QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info('%1') ORDER BY cid")
                .arg(name)
                .toUtf8());
        // A first pass collects the primary-key columns, so the second pass can tell a single key,
        // marked inline as " pk", from a composite one, which no column marks and which is printed
        // after the columns instead.
        for (const SqlRow& column : columns)
            if (std::get<qint64>(column.values[4]) > 0)
                primaryKey.append(std::get<QString>(column.values[0]));
        for (const SqlRow& column : columns) {
            const QString columnName = std::get<QString>(column.values[0]);
            text << "  " << columnName << ' ' << std::get<QString>(column.values[1]);
            if (primaryKey.size() == 1 && primaryKey.first() == columnName)
                text << " pk";
            if (std::get<qint64>(column.values[2]))
                text << " notnull";
            // Only a default stored as text is printed; a column without a default is skipped.
            if (const auto* value = std::get_if<QString>(&column.values[3])) {
                QString shown = *value;
                // The timestamp default expression is shown as "now", so the expected file need
                // not spell the format string.
                if (shown.contains(u"strftime('%Y-%m-%dT%H:%M:%fZ', 'now')"))
                    shown = QStringLiteral("now");
                text << " default " << shown;
            }
            for (const SqlRow& key : foreignKeys) {
                if (std::get<QString>(key.values[0]) == columnName) {
                    const QString action = std::get<QString>(key.values[2]);
                    // CASCADE and SET NULL are shortened to "cascade" and "set-null"; any other
                    // action, such as NO ACTION, is printed as SQLite reports it.
                    text << " -> " << std::get<QString>(key.values[1]) << ' '
                         << (action == u"CASCADE"    ? QStringLiteral("cascade")
                             : action == u"SET NULL" ? QStringLiteral("set-null")
                                                     : action);
                }
            }
            text << '\n';
        }
        if (primaryKey.size() > 1)
            text << "  primary key (" << primaryKey.join(QStringLiteral(", ")) << ")\n";
        // Origin 'u' selects the indexes SQLite builds for UNIQUE constraints; explicit indexes
        // are listed separately at the end.
        const auto uniques = connection.select(
            QStringLiteral("SELECT name FROM pragma_index_list('%1') WHERE origin = 'u' ORDER BY name")
                .arg(name)
                .toUtf8());
        for (const SqlRow& unique : uniques) {
            QStringList indexColumns;
            // Ordering by seqno lists the columns in key order, not by name.
            for (const SqlRow& c :
                 connection.select(QStringLiteral("SELECT name FROM pragma_index_info('%1') ORDER BY seqno")
                                       .arg(std::get<QString>(unique.values[0]))
                                       .toUtf8()))
                indexColumns.append(std::get<QString>(c.values[0]));
            text << "  unique (" << indexColumns.join(QStringLiteral(", ")) << ")\n";
        }
    }
    const auto indexes =
        connection.select("SELECT m.name, m.tbl_name, i.name FROM sqlite_master m, pragma_index_info(m.name) i "
                          "WHERE m.type = 'index' AND m.sql IS NOT NULL ORDER BY m.name");
    for (const SqlRow& index : indexes)
        text << "index " << std::get<QString>(index.values[0]) << ' ' << std::get<QString>(index.values[1]) << '('
             << std::get<QString>(index.values[2]) << ")\n";
    return out;
}

} // namespace

// A fresh directory shows the full path: the load creates the file, applies all scripts and
// records them; later loads and restarts apply nothing again.
TEST(Migrations, FreshInstallationCreatesTheFileInWalModeAndAppliesEveryMigrationOnce)
{
    test::TestDataDir dir;
    auto bridge = startBridge(dir.path());
    // A successful load returns the handle it was given.
    EXPECT_EQ(bridge->load(handle), handle);
    ASSERT_TRUE(QFile::exists(dir.filePath(QStringLiteral("zelvo.db"))));

    Connection& connection = bridge->connection(handle);
    EXPECT_EQ(connection.selectValue<QString>("PRAGMA journal_mode"), QStringLiteral("wal"));
    EXPECT_EQ(connection.selectValue<qint64>("PRAGMA foreign_keys"), 1);
    // SQLite reports a cache size given in KiB as a negative number, so the steady size reads back
    // as its negation.
    EXPECT_EQ(connection.selectValue<qint64>("PRAGMA cache_size"), -steadyPageCacheKiB);
    EXPECT_EQ(connection.selectValue<qint64>("PRAGMA temp_store"), 2); // memory
    const auto rows = connection.select("SELECT version, description, success, length(checksum), execution_time "
                                        "FROM _zelvo_migrations ORDER BY version");
    // One history row per built-in migration, 17 in all.
    ASSERT_EQ(rows.size(), 17);
    const QStringList descriptions{"init_schema",
                                   "templates",
                                   "tools",
                                   "companies",
                                   "task_company",
                                   "logos",
                                   "accounting",
                                   "transaction_tags",
                                   "balance_indexes",
                                   "report_indexes",
                                   "channel_matrix_index",
                                   "search_index",
                                   "metric_history_indexes",
                                   "transaction_list_index",
                                   "dashboard_task_indexes",
                                   "transaction_bank_ids",
                                   "categorization_rules"};
    // Versions run 1 to 17 with no gap, each marked successful, with a 48-byte checksum and a
    // non-negative time.
    for (int i = 0; i < 17; ++i) {
        EXPECT_EQ(std::get<qint64>(rows[i].values[0]), i + 1);
        EXPECT_EQ(std::get<QString>(rows[i].values[1]), descriptions[i]);
        EXPECT_EQ(std::get<qint64>(rows[i].values[2]), 1);
        EXPECT_EQ(std::get<qint64>(rows[i].values[3]), 48); // SHA-384
        EXPECT_GE(std::get<qint64>(rows[i].values[4]), 0);  // measured after the commit
    }
    // The install times are kept so the restart below can prove no row was written again.
    const QString installedOn =
        *connection.selectValue<QString>("SELECT group_concat(installed_on) FROM _zelvo_migrations");

    // A second load in the same run only reconnects; a second start finds nothing pending.
    bridge->load(handle);
    // Destroying the first bridge before starting another mimics the program quitting and starting
    // again over the same file.
    bridge.reset();
    auto secondStart = startBridge(dir.path());
    secondStart->load(handle);
    Connection& again = secondStart->connection(handle);
    EXPECT_EQ(count(again, "SELECT count(*) FROM _zelvo_migrations"), 17);
    // Unchanged install times show the second start re-applied nothing.
    EXPECT_EQ(again.selectValue<QString>("SELECT group_concat(installed_on) FROM _zelvo_migrations"), installedOn);
}

// Any schema change made by a migration must also update schema.txt in the test data, or this
// comparison fails.
TEST(Migrations, ProduceExactlyTheDocumentedSchema)
{
    test::TestDatabase db;
    QFile expected(QStringLiteral(ZELVO_TEST_DATA "/schema.txt"));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    // Comparing as std::string lets gtest print the two texts when they differ.
    EXPECT_EQ(describeSchema(db.connection()).toStdString(), QString::fromUtf8(expected.readAll()).toStdString());
}

TEST(Migrations, SeedTheFixedRows)
{
    test::TestDatabase db;
    Connection& c = db.connection();
    // Seed rows per table; the counts change whenever a migration adds or removes seed data.
    EXPECT_EQ(count(c, "SELECT count(*) FROM channels"), 12);
    EXPECT_EQ(count(c, "SELECT count(*) FROM metric_types"), 9);
    EXPECT_EQ(count(c, "SELECT count(*) FROM campaign_templates"), 2);
    EXPECT_EQ(count(c, "SELECT count(*) FROM campaign_template_tasks"), 16);
    EXPECT_EQ(count(c, "SELECT count(*) FROM transaction_categories"), 13);
    // Tables for user data start empty; the streamed table name tells which one failed.
    for (const char* table : {"companies", "products", "tool_categories", "tool_tabs", "accounts", "tags"})
        EXPECT_EQ(count(c, (QByteArray("SELECT count(*) FROM ") + table).constData()), 0) << table;

    EXPECT_EQ(c.selectValue<QString>("SELECT name || '|' || type FROM channels WHERE id = 'ch-press'"),
              QStringLiteral("Press / PR|earned"));
    EXPECT_EQ(c.selectValue<QString>("SELECT name || '|' || unit FROM metric_types WHERE id = 'mt-revenue'"),
              QStringLiteral("Revenue|usd"));
    // Offsets and priorities of one template's tasks, read in order_index order, so a reordered
    // seed fails here too.
    EXPECT_EQ(c.selectValue<QString>("SELECT group_concat(offset_days || ':' || priority, ',') FROM "
                                     "(SELECT * FROM campaign_template_tasks WHERE template_id = 'tpl-book-launch' "
                                     "ORDER BY order_index)"),
              QStringLiteral("-21:high,-14:high,-14:medium,-3:medium,0:high,0:high,7:medium,7:medium"));
    EXPECT_EQ(c.selectValue<QString>("SELECT title FROM campaign_template_tasks WHERE id = 'tplt-16'"),
              QStringLiteral("Monitor for bug reports / feedback"));
    EXPECT_EQ(c.selectValue<QString>("SELECT name || '|' || kind || '|' || color FROM transaction_categories "
                                     "WHERE id = 'cat-other-expense'"),
              QStringLiteral("Other Expense|expense|#6b7280"));
    // Seed rows take the schema's timestamp default: 24 characters, UTC.
    EXPECT_EQ(count(c, "SELECT count(*) FROM channels WHERE length(created_at) = 24 AND created_at LIKE '%Z'"), 12);
}

// Each script must begin with the exact bytes given here, in version order; the list must be as
// long as the migration list.
TEST(Migrations, ScriptsOpenWithTheirCommentLines)
{
    const QList<QByteArray> openings{
        "-- Zelvo Marketing initial schema\n",
        "-- Campaign/task templates\n",
        "-- Embedded tool tabs (Phase 3a)\n",
        "-- Companies: products belong to a company; assets can attach directly to a\n"
        "-- company (e.g. a master logo) without needing a product.\n",
        "-- Tasks can be assigned directly to a company, independent of a product\n"
        "-- (e.g. \"set up a new company website\" isn't tied to any one product).\n",
        "-- Optional logo/avatar image for products and companies, replacing the\n"
        "-- colored-letter placeholder when set.\n",
        "-- Lightweight accounting, scoped to a company (Phase 4)\n",
        "CREATE TABLE transaction_tags",
        "-- Covering indexes for account balances and the net-worth series",
        "-- Indexes measured on a large dataset",
        "-- The channel matrix sums the tasks of every product and channel pair",
        "-- Full-text indexes for the global search",
        "-- A metric's history sums its entries per date",
        "-- The transaction list shows a company's rows newest first",
        "-- The dashboard reads the first rows and the counts of its task sections",
        "-- The bank's own id of an imported transaction",
        "-- Categorization rules, per company, applied in their order",
    };
    const QList<Migration> migrations = builtinMigrations();
    ASSERT_EQ(migrations.size(), openings.size());
    for (int i = 0; i < migrations.size(); ++i) {
        EXPECT_TRUE(migrations[i].sql.startsWith(openings[i])) << "migration " << i + 1;
        // A carriage return changes a script's bytes, which the checksum check further down treats
        // as a modified script.
        EXPECT_FALSE(migrations[i].sql.contains('\r')) << "migration " << i + 1;
    }
}

TEST(Migrations, RefuseADatabaseWhoseHistoryDoesNotMatchTheScripts)
{
    struct Case {
        const char* name;
        const char* tamper; // applied to an up-to-date database before the next start
        QString expected;
    };
    // Each case corrupts the history differently: a row for a version no script has, a changed
    // checksum, and failed runs on versions 2 and 5, where only the first, 2, is reported.
    const Case cases[] = {
        {"unknown version",
         "INSERT INTO _zelvo_migrations (version, description, success, checksum, execution_time) "
         "VALUES (99, 'future', TRUE, x'00', 0)",
         "migration 99 was previously applied but is missing in the resolved migrations"},
        {"modified script", "UPDATE _zelvo_migrations SET checksum = x'00' WHERE version = 3",
         "migration 3 was previously applied but has been modified"},
        {"partially applied", "UPDATE _zelvo_migrations SET success = FALSE WHERE version IN (2, 5)",
         "migration 2 is partially applied; fix and remove row from `_zelvo_migrations` table"},
    };
    // A fresh database per case keeps one tampering from leaking into the next.
    for (const Case& c : cases) {
        test::TestDatabase db;
        db.connection().executeScript(c.tamper);
        // The new bridge carries the unchanged built-in scripts over the tampered file.
        auto bridge = startBridge(db.dataDir());
        EXPECT_EQ(loadError(*bridge), c.expected) << c.name;
    }
}

TEST(Migrations, AnEditedScriptIsDetectedByItsChecksum)
{
    test::TestDatabase db;
    QList<Migration> edited = builtinMigrations();
    // Index 3 is version 4, the companies script, whose opening comment holds "master logo";
    // changing only that comment is enough to fail the load.
    edited[3].sql.replace("master logo", "main logo"); // even a comment counts
    auto bridge = startBridge(db.dataDir(), edited);
    EXPECT_EQ(loadError(*bridge), QStringLiteral("migration 4 was previously applied but has been modified"));
}

TEST(Migrations, AFailingMigrationRollsBackAloneAndFailsAgainWhenTriedAgain)
{
    test::TestDataDir dir;
    QList<Migration> migrations = builtinMigrations();
    const qint64 lastBuiltin = migrations.constLast().version;
    // The appended version comes right after the last built-in one, so it is the only pending
    // migration on this fresh install.
    migrations.append({lastBuiltin + 1, QStringLiteral("broken"),
                       "CREATE TABLE half_done (a TEXT);\nINSERT INTO nowhere VALUES (1);"});
    auto bridge = startBridge(dir.path(), migrations);
    // The Database loads through the bridge when it is first used, so the migration error arrives
    // through the first run's future.
    Database database(*bridge);

    auto firstUse = database.run([](Connection&) { return 1; });
    try {
        firstUse.waitForFinished();
        // Reached only if waitForFinished returns without throwing.
        FAIL() << "the load should fail";
    } catch (const DatabaseError& error) {
        // The message names the failing version before SQLite's own error text.
        EXPECT_EQ(error.message(),
                  QStringLiteral("while executing migration %1: no such table: nowhere").arg(lastBuiltin + 1));
    }
    // The next operation tries the load again, and the broken script fails it again.
    auto later = database.run([](Connection&) { return 2; });
    // The failed load is not remembered as done: the next run loads again and the broken script
    // fails in the same way.
    EXPECT_THROW(later.waitForFinished(), DatabaseError);

    // The file is opened directly so its state can be read without running migrations.
    auto inspect = Connection::open(dir.filePath(QStringLiteral("zelvo.db")));
    // The broken version left no history row, while every built-in one before it stayed recorded.
    EXPECT_EQ(count(*inspect, "SELECT max(version) FROM _zelvo_migrations"), lastBuiltin);
    // The table its first statement created was rolled back with the rest of that script.
    EXPECT_EQ(count(*inspect, "SELECT count(*) FROM sqlite_master WHERE name = 'half_done'"), 0);
    // Data seeded by earlier migrations survives the later failure.
    EXPECT_EQ(count(*inspect, "SELECT count(*) FROM channels"), 12);
}

TEST(Migrations, AFileThatIsNotADatabaseIsNeverWritten)
{
    test::TestDataDir dir;
    const QString path = dir.filePath(QStringLiteral("zelvo.db"));
    QByteArray foreign;
    // About 8.6 KB of plain text, so the file is well past any header SQLite would check.
    for (int i = 0; i < 200; ++i)
        foreign += "these are the user's notes, not a database\n";
    {
        // The inner scope closes the file before the bridge opens it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(foreign);
    }
    auto bridge = startBridge(dir.path());
    // The message puts the path before SQLite's own reason.
    EXPECT_EQ(loadError(*bridge), QStringLiteral("%1 is not a database (file is not a database)").arg(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The bytes read back are identical, so the failed load wrote nothing into the file.
    EXPECT_EQ(file.readAll(), foreign);
}
