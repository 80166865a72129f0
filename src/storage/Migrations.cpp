#include "Migrations.h"

#include "Connection.h"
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
            {1, "init_schema", "0001_init_schema.sql"},  {2, "templates", "0002_templates.sql"},
            {3, "tools", "0003_tools.sql"},               {4, "companies", "0004_companies.sql"},
            {5, "task_company", "0005_task_company.sql"}, {6, "logos", "0006_logos.sql"},
            {7, "accounting", "0007_accounting.sql"},     {8, "transaction_tags", "0008_transaction_tags.sql"},
            {9, "balance_indexes", "0009_balance_indexes.sql"}, {10, "report_indexes", "0010_report_indexes.sql"},
            {11, "channel_matrix_index", "0011_channel_matrix_index.sql"},
        };
        QList<Migration> result;
        for (const auto& entry : list)
            result.append({entry.version, QString::fromLatin1(entry.description),
                           readScript(QString::fromLatin1(entry.file))});
        return result;
    }();
    return migrations;
}

void runMigrations(Connection& connection, const QList<Migration>& migrations)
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

    if (const auto dirty = connection.selectValue<qint64>("SELECT version FROM " + table +
                                                          " WHERE success = false ORDER BY version LIMIT 1")) {
        throw DatabaseError(QStringLiteral("migration %1 is partially applied; fix and remove row from `%2` table")
                                .arg(*dirty)
                                .arg(QLatin1String(migrationsTable)));
    }

    struct Applied {
        qint64 version;
        QByteArray checksum;
    };
    QList<Applied> applied;
    for (const SqlRow& row : connection.select("SELECT version, checksum FROM " + table + " ORDER BY version")) {
        const auto* version = std::get_if<qint64>(&row.values[0]);
        const auto* sum = std::get_if<QByteArray>(&row.values[1]);
        applied.append({version ? *version : -1, sum ? *sum : QByteArray()});
    }

    for (const Applied& entry : applied) {
        const bool known = std::any_of(migrations.begin(), migrations.end(),
                                       [&](const Migration& m) { return m.version == entry.version; });
        if (!known) {
            throw DatabaseError(
                QStringLiteral("migration %1 was previously applied but is missing in the resolved migrations")
                    .arg(entry.version));
        }
    }

    QList<Migration> ordered = migrations;
    std::sort(ordered.begin(), ordered.end(), [](const Migration& a, const Migration& b) { return a.version < b.version; });

    for (const Migration& migration : ordered) {
        const QByteArray digest = checksum(migration.sql);
        const auto done = std::find_if(applied.begin(), applied.end(),
                                       [&](const Applied& a) { return a.version == migration.version; });
        if (done != applied.end()) {
            if (done->checksum != digest) {
                throw DatabaseError(
                    QStringLiteral("migration %1 was previously applied but has been modified").arg(migration.version));
            }
            continue;
        }

        QElapsedTimer timer;
        timer.start();
        try {
            Transaction transaction(connection);
            connection.executeScript(migration.sql);
            connection.execute("INSERT INTO " + table +
                                   " (version, description, success, checksum, execution_time)"
                                   " VALUES (?, ?, TRUE, ?, -1)",
                               {migration.version, migration.description, digest});
            transaction.commit();
        } catch (const DatabaseError& error) {
            throw DatabaseError(
                QStringLiteral("while executing migration %1: %2").arg(migration.version).arg(error.message()),
                error.sqliteCode());
        }
        const qint64 elapsed = timer.nsecsElapsed();
        connection.execute("UPDATE " + table + " SET execution_time = ? WHERE version = ?",
                           {elapsed, migration.version});
    }
}

} // namespace zelvo
