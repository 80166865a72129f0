#include "RecordWrites.h"

#include "Transaction.h"

namespace zelvo {

void replaceLinkSet(Connection& connection, const LinkTable& links, const QString& ownerId, const QStringList& ids)
{
    const QByteArray table(links.table);
    const QByteArray deleteSql = "DELETE FROM " + table + " WHERE " + links.ownerColumn + " = ?";
    const QByteArray insertSql =
        "INSERT INTO " + table + " (" + links.ownerColumn + ", " + links.linkColumn + ") VALUES (?, ?)";
    Transaction transaction(connection);
    connection.execute(deleteSql, {ownerId});
    for (const QString& id : ids)
        connection.execute(insertSql, {ownerId, id});
    transaction.commit();
}

} // namespace zelvo
