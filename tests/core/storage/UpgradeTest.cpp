#include "storage/Connection.h"
#include "storage/DatabaseIdentity.h"
#include "storage/Migrations.h"
#include "support/TestDatabase.h"

#include <QMap>

#include <gtest/gtest.h>

using namespace zelvo;

namespace {

// Every row of every table that exists now, each value with its storage class, keyed by table. Only the columns
// that exist now are read, so a later migration's added columns do not count as a change.
QMap<QString, QStringList> snapshot(Connection& c, const QMap<QString, QStringList>& columnsOf)
{
    QMap<QString, QStringList> rows;
    for (auto table = columnsOf.begin(); table != columnsOf.end(); ++table) {
        QStringList parts;
        for (const QString& column : table.value())
            parts.append(QStringLiteral("typeof(%1) || ':' || coalesce(quote(%1), '')").arg(column));
        const QString sql = QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                .arg(parts.join(QStringLiteral(" || '|' || ")), table.key());
        for (const SqlRow& row : c.select(sql.toUtf8()))
            rows[table.key()].append(std::get<QString>(row.values[0]));
    }
    return rows;
}

QMap<QString, QStringList> tablesAndColumns(Connection& c)
{
    QMap<QString, QStringList> result;
    // The bookkeeping table gains a row per migration by design; every table of records is compared.
    for (const SqlRow& table : c.select("SELECT name FROM sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> "
                                        "'sqlite_' AND name <> '_zelvo_migrations' ORDER BY name")) {
        const QString name = std::get<QString>(table.values[0]);
        for (const SqlRow& column : c.select("SELECT name FROM pragma_table_info(?) ORDER BY cid", {name}))
            result[name].append(std::get<QString>(column.values[0]));
    }
    return result;
}

} // namespace

// A database made by the first released version, holding rows in every table it had, is brought to the newest
// schema without losing or changing any of them.
TEST(Upgrade, EveryRowOfTheFirstSchemaSurvivesAllLaterMigrations)
{
    test::TestDataDir dir;
    const QString path = dir.filePath(QStringLiteral("zelvo.db"));
    const QList<Migration> all = builtinMigrations();
    {
        auto first = Connection::open(path);
        runMigrations(*first, {all.first()});
        first->executeScript("PRAGMA application_id = 0"); // as that version left it: no id yet
        first->executeScript(R"sql(
            INSERT INTO products (id, name, type, status, color, description, target_audience, links_json, created_at, updated_at)
                VALUES ('p1', 'Book', 'book', 'active', '#2563eb', 'Über ✓', NULL, '["https://a.example"]', '2024-01-01T00:00:00.000Z', '2024-01-02T00:00:00.000Z'),
                       ('p2', 'App', 'other', 'paused', '#7c3aed', NULL, 'devs', NULL, '2024-01-03T00:00:00.000Z', '2024-01-03T00:00:00.000Z');
            INSERT INTO channels (id, name, type) VALUES ('ch-mine', 'My channel', 'owned');
            INSERT INTO campaigns (id, product_id, name, goal, status, start_date, end_date, budget, notes)
                VALUES ('c1', 'p1', 'Launch', 'sell', 'active', '2024-02-01', '2024-03-01', 1234.5, 'n'),
                       ('c2', NULL, 'Loose', NULL, 'idea', NULL, NULL, NULL, NULL);
            INSERT INTO tasks (id, product_id, campaign_id, channel_id, title, notes, status, priority, due_date, done_date, link, recurrence)
                VALUES ('t1', 'p1', 'c1', 'ch-mine', 'Write', 'x', 'done', 'high', '2024-02-10', '2024-02-09T10:00:00.000Z', 'https://b.example', 'weekly'),
                       ('t2', NULL, NULL, NULL, 'Loose task', NULL, 'todo', 'low', NULL, NULL, NULL, NULL);
            INSERT INTO metric_types (id, name, unit) VALUES ('mt-mine', 'Mine', 'count');
            INSERT INTO metrics (id, product_id, campaign_id, channel_id, metric_type_id, date, value, notes)
                VALUES ('m1', 'p1', 'c1', 'ch-mine', 'mt-mine', '2024-02-11', 42, NULL),
                       ('m2', NULL, NULL, NULL, 'mt-mine', '2024-02-12', 0.25, 'n');
            INSERT INTO assets (id, product_id, campaign_id, task_id, type, file_path, original_filename, url, notes)
                VALUES ('a1', 'p1', NULL, 't1', 'file', '/data/assets/x-a.png', 'a.png', NULL, NULL),
                       ('a2', NULL, 'c1', NULL, 'link', NULL, NULL, 'https://c.example', 'n');
            INSERT INTO notes (id, product_id, campaign_id, body) VALUES ('n1', 'p1', NULL, 'line one
line two');
            INSERT INTO tags (id, name) VALUES ('tag1', 'urgent'), ('tag2', 'later');
            INSERT INTO task_tags (task_id, tag_id) VALUES ('t1', 'tag1'), ('t1', 'tag2'), ('t2', 'tag2');
        )sql");
    }

    auto connection = Connection::open(path);
    const QMap<QString, QStringList> firstSchema = tablesAndColumns(*connection);
    // Every table of the first schema holds rows, so none can be lost unseen.
    const QMap<QString, QStringList> before = snapshot(*connection, firstSchema);
    for (auto table = firstSchema.begin(); table != firstSchema.end(); ++table)
        EXPECT_FALSE(before.value(table.key()).isEmpty()) << table.key().toStdString();

    runMigrations(*connection, all);

    EXPECT_EQ(connection->selectValue<qint64>("SELECT max(version) FROM _zelvo_migrations"), all.last().version);
    EXPECT_EQ(connection->selectValue<qint64>("PRAGMA application_id"), zelvoApplicationId);
    const QMap<QString, QStringList> after = snapshot(*connection, firstSchema);
    for (auto table = before.begin(); table != before.end(); ++table)
        EXPECT_EQ(after.value(table.key()), table.value()) << table.key().toStdString();
    EXPECT_TRUE(connection->select("PRAGMA foreign_key_check").isEmpty());
}
