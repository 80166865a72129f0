/*
 * Classifies an open database by reading only: the header's application id decides first, then an
 * empty table list, then the presence of the migrations' bookkeeping table. Every refusal throws
 * through one helper that names the file.
 */
#include "DatabaseIdentity.h"

#include "Connection.h"
#include "Error.h"
#include "Migrations.h"

namespace zelvo {

DatabaseIdentity checkDatabaseIdentity(Connection& connection)
{
    const auto refuse = [&](const QString& why) {
        return DatabaseError(
            QStringLiteral("%1 is not a Zelvo database (%2); it was left unchanged").arg(connection.path(), why));
    };
    // No row reads as 0, just as a header that was never marked does.
    const qint64 id = connection.selectValue<qint64>("PRAGMA application_id").value_or(0);
    if (id == zelvoApplicationId)
        return DatabaseIdentity::Zelvo;
    if (id != 0)
        throw refuse(QStringLiteral("it belongs to another program, application id %1").arg(id));
    const qint64 tables = connection.selectValue<qint64>("SELECT count(*) FROM sqlite_master").value_or(0);
    if (tables == 0)
        return DatabaseIdentity::Empty;
    // Tables without the bookkeeping table belong to another program, so they are refused rather
    // than migrated.
    const bool bookkeeping =
        connection
            .selectValue<qint64>("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?",
                                 {QString::fromLatin1(migrationsTable)})
            .value_or(0) > 0;
    if (!bookkeeping)
        throw refuse(QStringLiteral("it holds tables of another program"));
    return DatabaseIdentity::UnmarkedZelvo;
}

} // namespace zelvo
