#include "Migrations.h"

#include "Connection.h"
#include "DatabaseIdentity.h"
#include "Error.h"
#include "Transaction.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>

namespace zelvo {

namespace {

QByteArray readScript(const QString& name)
{
    QFile file(QStringLiteral(":/migrations/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("migration script %s is missing from the program's resources", qPrintable(name));
    return file.readAll();
}

QByteArray checksum(const QByteArray& sql) { return QCryptographicHash::hash(sql, QCryptographicHash::Sha384); }

const QByteArray table(migrationsTable);

} // namespace

QList<Migration> builtinMigrations()
{
    static const QList<Migration> migrations = [] {
        const struct {
            qint64 version;
            const char* description;
            const char* file;
        } list[] = {
            {1, "init_schema", "0001_init_schema.sql"},
            {2, "templates", "0002_templates.sql"},
            {3, "tools", "0003_tools.sql"},
            {4, "companies", "0004_companies.sql"},
            {5, "task_company", "0005_task_company.sql"},
            {6, "logos", "0006_logos.sql"},
            {7, "accounting", "0007_accounting.sql"},
            {8, "transaction_tags", "0008_transaction_tags.sql"},
            {9, "balance_indexes", "0009_balance_indexes.sql"},
            {10, "report_indexes", "0010_report_indexes.sql"},
            {11, "channel_matrix_index", "0011_channel_matrix_index.sql"},
            {12, "search_index", "0012_search_index.sql"},
            {13, "metric_history_indexes", "0013_metric_history_indexes.sql"},
            {14, "transaction_list_index", "0014_transaction_list_index.sql"},
            {15, "dashboard_task_indexes", "0015_dashboard_task_indexes.sql"},
            {16, "transaction_bank_ids", "0016_transaction_bank_ids.sql"},
            {17, "categorization_rules", "0017_categorization_rules.sql"},
        };
        QList<Migration> result;
        for (const auto& entry : list)
            result.append(
                {entry.version, QString::fromLatin1(entry.description), readScript(QString::fromLatin1(entry.file))});
        return result;
    }();
    return migrations;
}

namespace {

struct Applied {
    qint64 version;
    QByteArray checksum;
};

bool hasBookkeeping(Connection& connection)
{
    return connection
               .selectValue<qint64>("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?",
                                    {QString::fromLatin1(migrationsTable)})
               .value_or(0) > 0;
}

// The recorded history, checked against the program's scripts; throws the runner's errors. Reads only.
QList<Applied> checkedHistory(Connection& connection, const QList<Migration>& migrations)
{
    if (!hasBookkeeping(connection))
        return {};
    if (const auto dirty = connection.selectValue<qint64>("SELECT version FROM " + table +
                                                          " WHERE success = false ORDER BY version LIMIT 1")) {
        throw DatabaseError(QStringLiteral("migration %1 is partially applied; fix and remove row from `%2` table")
                                .arg(*dirty)
                                .arg(QLatin1String(migrationsTable)));
    }
    QList<Applied> applied;
    for (const SqlRow& row : connection.select("SELECT version, checksum FROM " + table + " ORDER BY version")) {
        const auto* version = std::get_if<qint64>(&row.values[0]);
        const auto* sum = std::get_if<QByteArray>(&row.values[1]);
        applied.append({version ? *version : -1, sum ? *sum : QByteArray()});
    }
    for (const Applied& entry : applied) {
        const auto script = std::find_if(migrations.begin(), migrations.end(),
                                         [&](const Migration& m) { return m.version == entry.version; });
        if (script == migrations.end()) {
            throw DatabaseError(
                QStringLiteral("migration %1 was previously applied but is missing in the resolved migrations")
                    .arg(entry.version));
        }
        if (entry.checksum != checksum(script->sql)) {
            throw DatabaseError(
                QStringLiteral("migration %1 was previously applied but has been modified").arg(entry.version));
        }
    }
    return applied;
}

// The lowest migration not applied yet, or none.
const Migration* firstPending(const QList<Migration>& ordered, const QList<Applied>& applied)
{
    for (const Migration& migration : ordered) {
        const bool done = std::any_of(applied.begin(), applied.end(),
                                      [&](const Applied& a) { return a.version == migration.version; });
        if (!done)
            return &migration;
    }
    return nullptr;
}

void createBookkeeping(Connection& connection)
{
    connection.executeScript("CREATE TABLE IF NOT EXISTS " + table +
                             " (\n"
                             "    version BIGINT PRIMARY KEY,\n"
                             "    description TEXT NOT NULL,\n"
                             "    installed_on TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP,\n"
                             "    success BOOLEAN NOT NULL,\n"
                             "    checksum BLOB NOT NULL,\n"
                             "    execution_time BIGINT NOT NULL\n"
                             ")");
}

void markAsZelvo(Connection& connection)
{
    // A pragma takes no bound value; the id is a constant of the program.
    connection.executeScript("PRAGMA application_id = " + QByteArray::number(zelvoApplicationId));
}

} // namespace

void runMigrations(Connection& connection, const QList<Migration>& migrations)
{
    QList<Migration> ordered = migrations;
    std::sort(ordered.begin(), ordered.end(),
              [](const Migration& a, const Migration& b) { return a.version < b.version; });

    // First without a lock: a database that is up to date (the usual start) is only read, so a read-only command
    // works while another process writes, and a database this program cannot use is refused untouched.
    const DatabaseIdentity identity = checkDatabaseIdentity(connection);
    if (identity == DatabaseIdentity::Zelvo && !firstPending(ordered, checkedHistory(connection, migrations)))
        return;
    checkedHistory(connection, migrations);

    // Then one migration at a time, each under the write lock (BEGIN IMMEDIATE) and each deciding again what is
    // pending once it holds the lock: several processes starting together on a new data directory wait for one
    // another, and each migration is applied by exactly one of them.
    for (;;) {
        QElapsedTimer timer;
        qint64 version = 0;
        try {
            Transaction transaction(connection);
            timer.start(); // after the lock: the wait for another process is not the migration's time
            const Migration* migration = firstPending(ordered, checkedHistory(connection, migrations));
            const bool marked = connection.selectValue<qint64>("PRAGMA application_id") == zelvoApplicationId;
            if (!migration && marked)
                return; // another process finished the work; the guard rolls back an empty transaction
            if (!marked)
                markAsZelvo(connection);
            if (migration) {
                version = migration->version;
                // In the same transaction as the first migration, so a file is never left holding only the table.
                createBookkeeping(connection);
                connection.executeScript(migration->sql);
                connection.execute("INSERT INTO " + table +
                                       " (version, description, success, checksum, execution_time)"
                                       " VALUES (?, ?, TRUE, ?, -1)",
                                   {migration->version, migration->description, checksum(migration->sql)});
            }
            transaction.commit();
        } catch (const DatabaseError& error) {
            if (version == 0)
                throw;
            throw DatabaseError(QStringLiteral("while executing migration %1: %2").arg(version).arg(error.message()),
                                error.sqliteCode());
        }
        if (version == 0)
            return;
        connection.execute("UPDATE " + table + " SET execution_time = ? WHERE version = ?",
                           {timer.nsecsElapsed(), version});
    }
}

} // namespace zelvo
