/*
 * Replaces and reads the rows of a link table. Each statement is built from the LinkTable's table
 * and column names, with only the owner and linked ids bound as values.
 */
#include "RecordWrites.h"

#include "Transaction.h"

namespace zelvo {

void replaceLinkSet(Connection& connection, const LinkTable& links, const QString& ownerId, const QStringList& ids)
{
    const QByteArray table(links.table);
    // The names are spliced into the SQL text and only values are bound, so LinkTable must hold
    // fixed identifiers.
    const QByteArray deleteSql = "DELETE FROM " + table + " WHERE " + links.ownerColumn + " = ?";
    const QByteArray insertSql =
        "INSERT INTO " + table + " (" + links.ownerColumn + ", " + links.linkColumn + ") VALUES (?, ?)";
    // The delete and the inserts share one transaction, and commit is reached only after every
    // insert has succeeded; an empty ids list leaves the owner with no links.
    Transaction transaction(connection);
    connection.execute(deleteSql, {ownerId});
    for (const QString& id : ids)
        connection.execute(insertSql, {ownerId, id});
    transaction.commit();
}

QStringList linkedIds(Connection& connection, const LinkTable& links, const QString& ownerId)
{
    const QByteArray sql =
        "SELECT " + QByteArray(links.linkColumn) + " FROM " + links.table + " WHERE " + links.ownerColumn + " = ?";
    QStringList ids;
    for (const SqlRow& row : connection.select(sql, {ownerId})) {
        // A link value that is not text, such as NULL, is skipped rather than turned into an empty
        // id.
        if (const auto* id = std::get_if<QString>(&row.values.first()))
            ids.append(*id);
    }
    return ids;
}

} // namespace zelvo
