/*
 * The backup and restore commands. Each accepts exactly one file operand, opens the data
 * directory's database through CliDatabase and hands the work to write_backup or restore_backup.
 * It then turns the returned summary into the text the caller prints.
 */
#include "BackupCommands.h"

#include "CliDatabase.h"

#include "backup/Backup.h"
#include "host/AppPaths.h"
#include "storage/Error.h"

#include <QFileInfo>

namespace zelvo::cli {

namespace {

QString fileOperand(const QString& command, const QStringList& arguments)
{
    // Rejects no operand, several operands, an empty one, or one that looks like an option, such
    // as "backup --force".
    if (arguments.size() != 1 || arguments.first().isEmpty() || arguments.first().startsWith(u"--"))
        throw ArgumentError(QStringLiteral("%1 takes one operand: the backup file").arg(command));
    // Made absolute so the printed path names the file whatever the working directory is.
    return QFileInfo(arguments.first()).absoluteFilePath();
}

QString plural(int count, const QString& one, const QString& many)
{
    // plural(1, ...) gives "1 asset file", while plural(0, ...) and plural(3, ...) give "0 asset
    // files" and "3 asset files".
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? one : many);
}

} // namespace

QString backupCommand(const QStringList& arguments)
{
    const QString file = fileOperand(QStringLiteral("backup"), arguments);
    CliDatabase database;
    const BackupSummary summary = write_backup(database.connection(), AppPaths::assetsDir().value_or(QString()), file);
    return QStringLiteral("Backed up the database and %1 to %2\n")
        .arg(plural(summary.assetFiles, QStringLiteral("asset file"), QStringLiteral("asset files")), file);
}

QString restoreCommand(const QStringList& arguments)
{
    const QString file = fileOperand(QStringLiteral("restore"), arguments);
    // Checked before CliDatabase is constructed, so a missing file fails before the database is
    // opened or migrated.
    if (!QFileInfo(file).isFile())
        throw ArgumentError(QStringLiteral("%1: no such file").arg(file));
    CliDatabase database;
    const RestoreSummary summary = restore_backup(database.connection(), AppPaths::ensureDataDir(), file);
    return QStringLiteral("Restored the database and %1 from %2\nThe previous data is kept in %3\n")
        .arg(plural(summary.assetFiles, QStringLiteral("asset file"), QStringLiteral("asset files")), file,
             summary.previousData);
}

} // namespace zelvo::cli
