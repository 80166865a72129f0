/*
 * Operations on SQLite changeset blobs: inverting one, listing its tables, reading one text
 * column's old and new values per change, and applying one so that it lands exactly or not at all.
 * walk() is the shared reader. applyChangesetExactly turns foreign keys off and applies inside a
 * transaction that aborts on the first conflict. It then checks the foreign keys of every table
 * the changes could have broken before committing.
 */
#include "Changesets.h"

#include "Connection.h"
#include "Transaction.h"

#define SQLITE_ENABLE_SESSION
#define SQLITE_ENABLE_PREUPDATE_HOOK
#include <sqlite3.h>

#include <QSet>

namespace zelvo {

namespace {

QString changesetFailure(int rc)
{
    return QStringLiteral("the recorded changes cannot be read: %1").arg(QString::fromUtf8(sqlite3_errstr(rc)));
}

// Walks a changeset; fn(iterator) is called for every change.
template <class F> void walk(const QByteArray& changeset, F fn)
{
    sqlite3_changeset_iter* it = nullptr;
    // The C API takes a non-const pointer; the blob is only read.
    int rc = sqlite3changeset_start(&it, static_cast<int>(changeset.size()), const_cast<char*>(changeset.constData()));
    if (rc != SQLITE_OK)
        throw DatabaseError(changesetFailure(rc), rc);
    while (sqlite3changeset_next(it) == SQLITE_ROW)
        fn(it);
    // An error that ended the loop early, such as a truncated blob, is reported here rather than
    // by sqlite3changeset_next.
    rc = sqlite3changeset_finalize(it);
    if (rc != SQLITE_OK)
        throw DatabaseError(changesetFailure(rc), rc);
}

struct ChangeHead {
    QString table;
    int columns = 0;
    int op = 0;
};

ChangeHead head(sqlite3_changeset_iter* it)
{
    const char* table = nullptr;
    ChangeHead h;
    int indirect = 0;
    sqlite3changeset_op(it, &table, &h.columns, &h.op, &indirect);
    h.table = QString::fromUtf8(table);
    return h;
}

std::optional<QString> textOf(sqlite3_value* value)
{
    if (!value || sqlite3_value_type(value) != SQLITE_TEXT)
        return std::nullopt;
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)), sqlite3_value_bytes(value));
}

struct ApplyState {
    bool conflicted = false;
};

int abortOnConflict(void* context, int, sqlite3_changeset_iter*)
{
    static_cast<ApplyState*>(context)->conflicted = true;
    return SQLITE_CHANGESET_ABORT;
}

const QString changedSinceText = QStringLiteral(
    "The records this change touched have been changed since (in zelvo-cli or another window), so it cannot be "
    "taken back exactly. Nothing was changed.");

// Foreign keys go off for the length of the apply: SQLite's ON DELETE actions would otherwise delete or null rows
// the changeset itself deletes or updates next, and the apply would see them as changed. The setting can only
// change outside a transaction.
class ForeignKeyActionsOff {
public:
    explicit ForeignKeyActionsOff(Connection& connection)
        : m_connection(connection)
    {
        m_connection.executeScript("PRAGMA foreign_keys = OFF");
    }
    ~ForeignKeyActionsOff()
    {
        try {
            m_connection.executeScript("PRAGMA foreign_keys = ON");
        } catch (...) {
        }
    }

private:
    Connection& m_connection;
};

// The tables whose foreign keys the applied changes may have broken: those that got rows inserted or updated (their
// own references), and those that refer to a table that lost rows.
QStringList tablesToCheck(Connection& connection, const QByteArray& changeset)
{
    QSet<QString> written;
    QSet<QString> deletedFrom;
    walk(changeset, [&](sqlite3_changeset_iter* it) {
        const ChangeHead h = head(it);
        (h.op == SQLITE_DELETE ? deletedFrom : written).insert(h.table);
    });
    QStringList tables(written.begin(), written.end());
    // With no deletes, only tables that got rows written can hold broken references.
    if (deletedFrom.isEmpty())
        return tables;
    // Every pair of referring table and referenced table. When a changeset deletes companies, for
    // example, each table with a foreign key to companies is added.
    const QList<SqlRow> references =
        connection.select("SELECT DISTINCT m.name, f.\"table\" FROM sqlite_schema m, pragma_foreign_key_list(m.name) f "
                          "WHERE m.type = 'table'");
    for (const SqlRow& row : references) {
        const auto* child = std::get_if<QString>(&row.values.at(0));
        const auto* parent = std::get_if<QString>(&row.values.at(1));
        if (child && parent && deletedFrom.contains(*parent) && !tables.contains(*child))
            tables.append(*child);
    }
    return tables;
}

} // namespace

QByteArray invertChangeset(const QByteArray& changeset)
{
    int size = 0;
    void* data = nullptr;
    const int rc = sqlite3changeset_invert(static_cast<int>(changeset.size()), changeset.constData(), &size, &data);
    if (rc != SQLITE_OK) {
        sqlite3_free(data);
        throw DatabaseError(changesetFailure(rc), rc);
    }
    QByteArray inverse(static_cast<const char*>(data), size);
    sqlite3_free(data);
    return inverse;
}

QStringList changesetTables(const QByteArray& changeset)
{
    QStringList tables;
    walk(changeset, [&](sqlite3_changeset_iter* it) {
        const QString table = head(it).table;
        // Changes of one table usually come in a run, so the list is searched only when the table
        // differs from the last.
        if (tables.isEmpty() || tables.last() != table) {
            if (!tables.contains(table))
                tables.append(table);
        }
    });
    return tables;
}

void forEachChangedText(const QByteArray& changeset, const QString& table, int column,
                        const std::function<void(const ChangedText&)>& visit)
{
    walk(changeset, [&](sqlite3_changeset_iter* it) {
        const ChangeHead h = head(it);
        // A column index past the table's width names no column, so the change is skipped.
        if (h.table != table || column >= h.columns)
            return;
        ChangedText text;
        sqlite3_value* value = nullptr;
        // An INSERT has no old values and a DELETE no new ones; an UPDATE has values only for its
        // changed and key columns.
        if (h.op != SQLITE_INSERT && sqlite3changeset_old(it, column, &value) == SQLITE_OK)
            text.before = textOf(value);
        value = nullptr;
        if (h.op != SQLITE_DELETE && sqlite3changeset_new(it, column, &value) == SQLITE_OK)
            text.after = textOf(value);
        visit(text);
    });
}

void applyChangesetExactly(Connection& connection, const QByteArray& changeset)
{
    if (connection.inTransaction())
        throw DatabaseError(QStringLiteral("recorded changes are applied only outside a transaction"));
    ForeignKeyActionsOff keysOff(connection);
    Transaction transaction(connection);
    ApplyState state;
    const int rc = sqlite3changeset_apply(connection.handle(), static_cast<int>(changeset.size()),
                                          const_cast<char*>(changeset.constData()), nullptr, &abortOnConflict, &state);
    // Checked before rc, since an aborted apply also returns an error code.
    if (state.conflicted)
        throw ChangedSinceError(changedSinceText);
    if (rc != SQLITE_OK) {
        throw DatabaseError(QStringLiteral("the recorded changes could not be applied: %1")
                                .arg(QString::fromUtf8(sqlite3_errmsg(connection.handle()))),
                            rc);
    }
    // With foreign keys off, the apply can leave dangling references; any violation in an affected
    // table throws before commit, leaving the transaction uncommitted.
    for (const QString& table : tablesToCheck(connection, changeset)) {
        if (connection.selectValue<qint64>("SELECT 1 FROM pragma_foreign_key_check(?) LIMIT 1", {table}))
            throw ChangedSinceError(changedSinceText);
    }
    transaction.commit();
}

} // namespace zelvo
