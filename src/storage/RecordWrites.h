#pragma once

// The write patterns every repository shares.
//
// create: one insert naming every column of the record; the id is new, created_at and updated_at (where the
//         record has them) get one timestamp; a value the input lacks is written as null, so a missing required
//         column fails on the schema's NOT NULL. Returns the echoed record.
// update: a partial update from a change set; an empty change set writes nothing; updated_at is set too where the
//         table has it. An unknown id changes nothing. A guarded change set (ChangeSet::editedSince, a form's save)
//         writes only when the row still exists and each of its columns still holds the loaded value (or already
//         the new one); otherwise it writes nothing and throws StaleRecordError naming the record's noun.
// Both refuse (ArgumentError) a text longer than its column's limit or holding a NUL character (TextLimits.h).
// delete: one delete by id; the schema's foreign-key actions do the rest. An unknown id is no error.

#include "ChangeSet.h"
#include "ColumnChecks.h"
#include "Connection.h"
#include "RecordValues.h"
#include "TextLimits.h"

#include <QByteArray>
#include <QStringList>

namespace zelvo {

namespace detail {

template <TableRecord T> QByteArray insertStatement()
{
    QByteArray columns;
    QByteArray placeholders;
    forEachColumn<T>([&](const auto& c) {
        if (!columns.isEmpty()) {
            columns += ", ";
            placeholders += ", ";
        }
        columns += c.name;
        placeholders += '?';
    });
    return "INSERT INTO " + QByteArray(T::table) + " (" + columns + ") VALUES (" + placeholders + ")";
}

template <TableRecord T> SqlValues columnValues(const T& record)
{
    SqlValues values;
    values.reserve(columnCount<T>);
    forEachColumn<T>([&](const auto& c) {
        using M = typename std::remove_cvref_t<decltype(c)>::Type;
        values.append(FieldTraits<M>::toSql(record.*(c.member)));
    });
    return values;
}

} // namespace detail

// Inserts the record exactly as given (ids and timestamps included).
template <TableRecord T> void insertRow(Connection& connection, const T& record)
{
    static const QByteArray sql = detail::insertStatement<T>();
    connection.execute(sql, detail::columnValues(record));
}

// The create pattern: a new id and one timestamp for created_at and updated_at, then the insert.
template <TableRecord T> T createRecord(Connection& connection, T record, const QString& timestamp = nowTimestamp())
{
    checkColumns(record, [](const char* column, const SqlValue& value) { checkTextColumn(T::table, column, value); });
    record.id = newRecordId();
    if constexpr (requires { record.createdAt; })
        record.createdAt = timestamp;
    if constexpr (requires { record.updatedAt; })
        record.updatedAt = timestamp;
    insertRow(connection, record);
    return record;
}

// What a record is called in the texts about it ("task"); a record names it as its static `noun`.
template <TableRecord T> constexpr const char* recordNoun()
{
    if constexpr (requires { T::noun; })
        return T::noun;
    else
        return "record";
}

template <TableRecord T> void updateRecord(Connection& connection, const QString& id, const ChangeSet<T>& changes)
{
    if (changes.isEmpty()) {
        if (changes.isGuarded()) {
            // Saving an unchanged form writes nothing, but still tells the user when the row is gone.
            static const QByteArray exists = "SELECT 1 FROM " + QByteArray(T::table) + " WHERE id = ?";
            if (!connection.selectValue<qint64>(exists, {id}))
                throw StaleRecordError(recordNoun<T>());
        }
        return;
    }
    checkColumns(changes, [](const char* column, const SqlValue& value) { checkTextColumn(T::table, column, value); });
    QByteArray sql = "UPDATE " + QByteArray(T::table) + " SET ";
    SqlValues values;
    for (const auto& change : changes.changes()) {
        if (!values.isEmpty())
            sql += ", ";
        sql += change.column + QByteArray(" = ?");
        values.append(change.value);
    }
    if constexpr (hasColumn<T>("updated_at")) {
        sql += ", updated_at = ?";
        values.append(nowTimestamp());
    }
    sql += " WHERE id = ?";
    values.append(id);
    if (changes.isGuarded()) {
        // One statement decides and writes, so no other writer can slip in between a check and the update.
        for (const auto& change : changes.changes()) {
            sql += " AND (" + QByteArray(change.column) + " IS ? OR " + change.column + " IS ?)";
            values.append(change.loaded.value_or(SqlValue{}));
            values.append(change.value);
        }
    }
    const ExecResult result = connection.execute(sql, values);
    if (changes.isGuarded() && result.rowsAffected == 0)
        throw StaleRecordError(recordNoun<T>());
}

template <TableRecord T> void deleteRecord(Connection& connection, const QString& id)
{
    static const QByteArray sql = "DELETE FROM " + QByteArray(T::table) + " WHERE id = ?";
    connection.execute(sql, {id});
}

template <TableRecord T> std::optional<T> getRecord(Connection& connection, const QString& id)
{
    static const QByteArray sql = "SELECT * FROM " + QByteArray(T::table) + " WHERE id = ?";
    return connection.selectOne<T>(sql, {id});
}

// Replaces the links of one owner in a link table (task tags, transaction tags): every link row of the owner is
// deleted, then one row per id is inserted in the given order, all in one transaction.
struct LinkTable {
    const char* table;
    const char* ownerColumn;
    const char* linkColumn;
};
void replaceLinkSet(Connection& connection, const LinkTable& links, const QString& ownerId, const QStringList& ids);
// The ids linked to one owner in a link table, in no defined order.
QStringList linkedIds(Connection& connection, const LinkTable& links, const QString& ownerId);

} // namespace zelvo
