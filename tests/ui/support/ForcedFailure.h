#pragma once

// Faults put into the application's own database connection, so a test can drive real widgets into a failed
// write or a failed read. Both use TEMP objects: they belong to that one connection, vanish with it, and never
// touch the stored data. Table and event names are the test's own constants.

#include "storage/Connection.h"
#include "storage/SqlValue.h"
#include "support/UiTestContext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QStringList>

namespace zelvo::test {

// Every `event` (INSERT, UPDATE or DELETE) on `table` aborts with "forced failure" while the guard lives.
class ForcedWriteFailure {
public:
    ForcedWriteFailure(UiTestContext& env, const char* table, const char* event)
        : m_env(env)
    {
        const QByteArray sql = QByteArray("CREATE TEMP TRIGGER forced_failure BEFORE ") + event + " ON " + table +
                               " BEGIN SELECT RAISE(ABORT, 'forced failure'); END";
        m_env.db([sql](Connection& c) { return c.execute(sql).rowsAffected; });
    }
    ~ForcedWriteFailure()
    {
        m_env.db([](Connection& c) { return c.execute("DROP TRIGGER IF EXISTS temp.forced_failure").rowsAffected; });
    }

    ForcedWriteFailure(const ForcedWriteFailure&) = delete;
    ForcedWriteFailure& operator=(const ForcedWriteFailure&) = delete;

private:
    UiTestContext& m_env;
};

// A TEMP table of the same name hides `table` (unqualified names look in TEMP first), so every read of it fails
// with the database's own message until remove() or the guard's end brings the real table back.
class HiddenTable {
public:
    HiddenTable(UiTestContext& env, const char* table)
        : m_env(env)
        , m_table(table)
    {
        const QByteArray sql = QByteArray("CREATE TEMP TABLE ") + table + " (hidden INTEGER)";
        m_env.db([sql](Connection& c) { return c.execute(sql).rowsAffected; });
    }
    ~HiddenTable() { remove(); }

    void remove()
    {
        if (m_removed)
            return;
        m_removed = true;
        const QByteArray sql = QByteArray("DROP TABLE temp.") + m_table;
        m_env.db([sql](Connection& c) { return c.execute(sql).rowsAffected; });
    }

    HiddenTable(const HiddenTable&) = delete;
    HiddenTable& operator=(const HiddenTable&) = delete;

private:
    UiTestContext& m_env;
    QByteArray m_table;
    bool m_removed = false;
};

// Every stored row of `table` as text, in rowid order: equal before and after means the data is unchanged.
inline QStringList tableSnapshot(UiTestContext& env, const char* table)
{
    const QByteArray sql = QByteArray("SELECT * FROM main.") + table + " ORDER BY rowid";
    return env.db([sql](Connection& c) {
        QStringList rows;
        for (const SqlRow& row : c.select(sql)) {
            QStringList values;
            for (const SqlValue& value : row.values)
                values.append(
                    QString::fromUtf8(QJsonDocument(QJsonArray{sqlValueToJson(value)}).toJson(QJsonDocument::Compact)));
            rows.append(values.join(u'|'));
        }
        return rows;
    });
}

} // namespace zelvo::test
