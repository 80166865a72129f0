/*
 * Checks a staged backup database in two passes before a restore may replace the data directory.
 * check_restored_schema compares its migration bookkeeping and schema with the migrations built
 * into this program. check_restored_rows reads the columns whose values are later opened or used
 * as paths. Each check stops at the first problem and throws a CommandError that names it, so a
 * refused backup reports one reason.
 */
#include "RestoreChecks.h"

#include "records/Assets.h"
#include "records/Tools.h"
#include "records/ValueSets.h"
#include "storage/Connection.h"
#include "storage/DatabaseIdentity.h"
#include "storage/Error.h"
#include "storage/Migrations.h"
#include "storage/SchemaComparison.h"

#include <QDir>

namespace zelvo {

namespace {

// A NULL, an integer or any other non-string cell becomes an empty string, so such a cell is
// checked as if it were empty.
QString text(const SqlRow& row, int column)
{
    const auto* value = std::get_if<QString>(&row.values[column]);
    return value ? *value : QString();
}

// The start of a stored value, short enough for a message.
QString excerpt(const QString& value)
{
    // A value longer than 40 characters keeps its first 40 and gains an ellipsis, so a huge stored
    // id or status cannot swell the message.
    constexpr qsizetype shown = 40;
    return value.size() <= shown ? value : value.left(shown) + QStringLiteral("…");
}

// A row named for the message: its table and id, with a short excerpt of the refused value.
CommandError refusedRow(const char* table, const QString& id, const QString& why)
{
    return CommandError(QStringLiteral("it holds a record this program would not write (%1 %2: %3)")
                            .arg(QLatin1String(table), excerpt(id), why));
}

bool isStoredPathInside(const QString& path, const QString& assetsDir)
{
    if (path.contains(QChar(u'\0')))
        return false;
    const QString cleaned = QDir::cleanPath(path);
    // Cleaning first resolves "." and ".." parts, and the required trailing slash keeps out both
    // the folder itself and a sibling sharing its prefix: with assetsDir "/d/assets",
    // "/d/assets/../zelvo.db" cleans to "/d/zelvo.db", and "/d/assets-old/a.png" lacks
    // "/d/assets/", so both are refused.
    return cleaned.startsWith(QDir::cleanPath(assetsDir) + u'/');
}

} // namespace

qint64 check_restored_schema(Connection& staged, qint64 manifestVersion)
{
    if (checkDatabaseIdentity(staged) == DatabaseIdentity::Empty)
        throw CommandError(QStringLiteral("its database is empty, not a Zelvo database"));
    const QByteArray table(migrationsTable);
    const SqlRow versions =
        staged.select("SELECT count(*), min(version), max(version) FROM " + table + " WHERE success").value(0);
    // A non-integer aggregate, such as the NULL min and max of a table with no successful rows,
    // reads as 0, which the history check below refuses.
    const auto number = [&](int column) {
        const SqlValue value = versions.values.value(column);
        const auto* integer = std::get_if<qint64>(&value);
        return integer ? *integer : 0;
    };
    const qint64 count = number(0);
    const qint64 latest = number(2);
    qint64 known = 0;
    for (const Migration& migration : builtinMigrations())
        known = std::max(known, migration.version);
    // The first version must be 1 and the count must equal the newest version: successful rows 1,
    // 2 and 4 give count 3 against latest 4 and are refused.
    if (count == 0 || number(1) != 1 || count != latest)
        throw CommandError(QStringLiteral("its database's schema history is incomplete"));
    if (latest > known) {
        throw CommandError(
            QStringLiteral("its database has schema %1; this version of Zelvo knows up to %2").arg(latest).arg(known));
    }
    if (latest != manifestVersion) {
        throw CommandError(
            QStringLiteral("its database has schema %1, but the backup says %2").arg(latest).arg(manifestVersion));
    }
    const QStringList differences = schemaDifferences(staged, builtinMigrations(), latest);
    if (!differences.isEmpty()) {
        throw CommandError(QStringLiteral("its database's schema is not the one Zelvo makes (%1)")
                               .arg(differences.mid(0, 5).join(QStringLiteral("; "))));
    }
    return latest;
}

void check_restored_rows(Connection& staged, const QString& assetsDir)
{
    for (const SqlRow& row : staged.select("SELECT id, url FROM tool_tabs")) {
        if (const QString problem = toolAddressProblem(text(row, 1)); !problem.isEmpty())
            throw refusedRow("tool tab", text(row, 0), problem);
    }
    // The type decides which column is checked, the url of a link or the file_path of a file; any
    // other type, including an empty or NULL one, is refused.
    for (const SqlRow& row : staged.select("SELECT id, type, url, file_path FROM assets")) {
        const QString type = text(row, 1);
        if (type == u"link") {
            if (const QString problem = linkAddressProblem(text(row, 2)); !problem.isEmpty())
                throw refusedRow("asset", text(row, 0), problem);
        } else if (type == u"file") {
            if (!isStoredPathInside(text(row, 3), assetsDir))
                throw refusedRow("asset", text(row, 0), QStringLiteral("its file lies outside the assets folder"));
        } else {
            throw refusedRow("asset", text(row, 0), QStringLiteral("type must be file or link"));
        }
    }
    // Companies and products store logos the same way, so one loop covers both tables; a row
    // without a logo, NULL or empty, is not checked.
    for (const auto& [owner, label] : {std::pair{"companies", "company"}, std::pair{"products", "product"}}) {
        for (const SqlRow& row : staged.select(QByteArray("SELECT id, logo_path FROM ") + owner +
                                               " WHERE logo_path IS NOT NULL AND logo_path <> ''")) {
            if (!isStoredPathInside(text(row, 1), assetsDir))
                throw refusedRow(label, text(row, 0), QStringLiteral("its logo lies outside the assets folder"));
        }
    }
    for (const SqlRow& row : staged.select("SELECT id, status, priority FROM tasks")) {
        if (!isKnownValue(taskStatusOptions, text(row, 1)))
            throw refusedRow("task", text(row, 0),
                             QStringLiteral("status \"%1\" is not offered").arg(excerpt(text(row, 1))));
        if (!isKnownValue(taskPriorityOptions, text(row, 2)))
            throw refusedRow("task", text(row, 0),
                             QStringLiteral("priority \"%1\" is not offered").arg(excerpt(text(row, 2))));
    }
}

} // namespace zelvo
