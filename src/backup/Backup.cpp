/*
 * Writes and restores backups as tar archives that hold a JSON manifest first, then a snapshot of
 * the database, then the assets folder. write_backup snapshots the database into a scratch folder
 * beside it, lists the assets in sorted order and streams everything into a QSaveFile that
 * replaces the destination only on commit. restore_backup unpacks into a staging folder inside the
 * data directory and checks integrity, schema and rows there. It then migrates the staged database
 * and rewrites its stored asset paths, saves the current data as a dated backup, and lets
 * RestoreSwap exchange assets and database, undoing the swap on failure. Progress callbacks
 * receive fractions of the whole operation through stage.
 */
#include "Backup.h"

#include "RestoreChecks.h"
#include "RestoreSwap.h"
#include "ScratchFolder.h"
#include "TarReader.h"
#include "TarWriter.h"

#include "host/AppIdentity.h"
#include "host/AppPaths.h"
#include "storage/Connection.h"
#include "storage/DatabaseCopy.h"
#include "storage/DiskFull.h"
#include "storage/Error.h"
#include "storage/Logging.h"
#include "storage/Migrations.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <memory>

namespace zelvo {

namespace {

// The manifest must be the archive's first member; readManifest refuses any archive whose first
// entry is not a regular file with this name.
const QString manifestName = QStringLiteral("zelvo-backup.json");
const QString formatName = QStringLiteral("zelvo-backup");
const QString assetsPrefix = AppPaths::assetsFolderName + u'/';
// Caps how many bytes of the first member are read and parsed as JSON (64 KiB).
constexpr qint64 largestManifest = 64 * 1024;

// Maps the progress of one stage onto its share [from, to] of the whole.
BackupProgress stage(const BackupProgress& progress, double from, double to)
{
    // Without a callback the stage also gets an empty function, so every `if (progress)` check
    // below skips it.
    if (!progress)
        return {};
    // Example: stage 0.4 to 0.9 given fraction 0.5 reports 0.4 + 0.5 × 0.5 = 0.65; fractions below
    // 0 or above 1 are clamped first.
    return [progress, from, to](double fraction) { progress(from + (to - from) * std::clamp(fraction, 0.0, 1.0)); };
}

qint64 schemaVersion(Connection& connection)
{
    // Only migrations marked successful count; when the query yields no value the version is 0.
    return connection.selectValue<qint64>(QByteArray("SELECT max(version) FROM ") + migrationsTable + " WHERE success")
        .value_or(0);
}

qint64 latestKnownSchema()
{
    // Takes the maximum rather than the last entry, so the result does not depend on the list's
    // order.
    qint64 latest = 0;
    for (const Migration& migration : builtinMigrations())
        latest = std::max(latest, migration.version);
    return latest;
}

struct AssetItem {
    QString relative; // below the assets folder, with '/' separators
    bool directory = false;
    // Stays 0 for directories, so they add nothing to the progress total.
    qint64 size = 0;
    qint64 modifiedSecs = 0;
};

QList<AssetItem> listAssets(const QString& assetsDir)
{
    QList<AssetItem> items;
    // A missing assets folder gives an empty list, and the backup then holds only the empty assets
    // folder member.
    if (!QFileInfo(assetsDir).isDir())
        return items;
    const QDir root(assetsDir);
    // Hidden files are included and symbolic links are skipped, so only real files and folders
    // under the assets folder are archived.
    QDirIterator it(assetsDir, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        items.append({root.relativeFilePath(info.filePath()), info.isDir(), info.isDir() ? 0 : info.size(),
                      info.lastModified().toSecsSinceEpoch()});
    }
    // Parents before their contents, and the same order on every run.
    std::sort(items.begin(), items.end(),
              [](const AssetItem& a, const AssetItem& b) { return a.relative < b.relative; });
    return items;
}

// A member name of our own layout, or nothing: never absolute, never climbing out of the folder it is unpacked in.
bool isSafeMemberPath(const QString& path)
{
    // Empty names, absolute names and names with a NUL character are refused outright.
    if (path.isEmpty() || path.startsWith(u'/') || path.contains(QChar(u'\0')))
        return false;
#if defined(Q_OS_WIN)
    // A separator or drive there; on other systems an ordinary character of a file name.
    if (path.contains(u'\\') || path.contains(u':'))
        return false;
#endif
    // Example: "assets/a/../b" has a ".." part, and "assets//x" or "assets/x/" has an empty part,
    // so each is refused.
    const QStringList parts = path.split(u'/');
    return std::none_of(parts.begin(), parts.end(),
                        [](const QString& part) { return part.isEmpty() || part == u"." || part == u".."; });
}

QString datedCopyPath(const QString& dataDir)
{
    // The stamp has one-second resolution; a name already taken within that second gets a counter
    // suffix.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    const QDir dir(dataDir);
    QString path = dir.filePath(QStringLiteral("zelvo-before-restore-%1.tar").arg(stamp));
    // If the plain name exists, this tries the suffix -2, then -3, and so on until a free name is
    // found.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("zelvo-before-restore-%1-%2.tar").arg(stamp).arg(n));
    return path;
}

// The stored paths that point into an assets folder: asset files and logos.
constexpr const char* pathColumns[][2] = {
    {"assets", "file_path"},
    {"companies", "logo_path"},
    {"products", "logo_path"},
};

void moveAssetPaths(Connection& connection, const QString& from, const QString& to)
{
    // The trailing '/' makes the prefix match whole folder names only: "/old/assets/" does not
    // match "/old/assets2/x".
    const QString oldPrefix = QDir::cleanPath(from) + u'/';
    const QString newPrefix = QDir::cleanPath(to) + u'/';
    // When both prefixes are the same folder there is nothing to rewrite.
    if (oldPrefix == newPrefix)
        return;
    for (const auto& [table, column] : pathColumns) {
        const QByteArray t(table);
        const QByteArray c(column);
        // Example: a value "/old/assets/a.png" with ?2 = "/old/assets/" and ?1 = "/new/assets/"
        // keeps substr from position 13, "a.png", and becomes "/new/assets/a.png". Rows outside
        // the old prefix are left as they are. Table and column names come only from pathColumns;
        // the prefixes are bound as parameters.
        connection.execute("UPDATE " + t + " SET " + c + " = ?1 || substr(" + c + ", length(?2) + 1) WHERE substr(" +
                               c + ", 1, length(?2)) = ?2",
                           {newPrefix, oldPrefix});
    }
}

void integrityCheck(Connection& connection)
{
    QStringList problems;
    // Asks for at most five problems; an intact database answers with a single "ok" row.
    for (const SqlRow& row : connection.select("PRAGMA integrity_check(5)")) {
        // Rows without a text value are ignored rather than counted as problems.
        const auto* text = row.values.isEmpty() ? nullptr : std::get_if<QString>(&row.values[0]);
        if (text && *text != u"ok")
            problems.append(*text);
    }
    if (!problems.isEmpty())
        throw CommandError(QStringLiteral("its database is damaged (%1)").arg(problems.join(QStringLiteral("; "))));
}

struct Manifest {
    qint64 schemaVersion = 0;
    QString assetsFolder;
};

Manifest readManifest(TarReader& reader)
{
    // A failure reading the first header, a missing or misnamed first member, or a wrong format
    // field all give this same refusal.
    const auto notOurs = [] { return CommandError(QStringLiteral("it is not a Zelvo backup")); };
    std::optional<TarEntry> first;
    try {
        first = reader.next();
    } catch (const CommandError&) {
        throw notOurs();
    }
    if (!first || first->path != manifestName || first->type != TarEntry::Type::File)
        throw notOurs();
    // Text that does not parse as a JSON object yields an empty object, which then fails the
    // format check.
    const QJsonObject manifest = QJsonDocument::fromJson(reader.readAll(largestManifest)).object();
    if (manifest.value(u"format").toString() != formatName)
        throw notOurs();
    // A missing formatVersion reads as 0 and is accepted.
    if (manifest.value(u"formatVersion").toInt() > backupFormatVersion)
        throw CommandError(QStringLiteral("it was made by a newer version of Zelvo (backup format %1)")
                               .arg(manifest.value(u"formatVersion").toInt()));
    Manifest result;
    result.schemaVersion = manifest.value(u"schemaVersion").toInteger();
    result.assetsFolder = manifest.value(u"assetsFolder").toString();
    // A backup whose schema is newer than any built-in migration is refused before anything beyond
    // the manifest is unpacked.
    if (result.schemaVersion > latestKnownSchema())
        throw CommandError(QStringLiteral("it was made by a newer version of Zelvo (database schema %1; this "
                                          "version knows up to %2)")
                               .arg(result.schemaVersion)
                               .arg(latestKnownSchema()));
    return result;
}

struct Unpacked {
    Manifest manifest;
    int assetFiles = 0;
};

// Unpacks the backup into `staging` (zelvo.db and assets/), checking its layout on the way.
Unpacked unpack(const QString& backupFile, const QString& staging, const BackupProgress& progress)
{
    QFile in(backupFile);
    if (!in.open(QIODevice::ReadOnly))
        throw CommandError(in.errorString());
    // At least 1, so an empty file cannot cause a division by zero in the progress fraction.
    const qint64 total = std::max<qint64>(1, in.size());
    TarReader reader(in);
    Unpacked unpacked;
    unpacked.manifest = readManifest(reader);
    // Staging always ends up with an assets folder, even when the archive lists none.
    QDir(staging).mkpath(AppPaths::assetsFolderName);
    bool sawDatabase = false;
    while (const std::optional<TarEntry> entry = reader.next()) {
        const bool isDatabase = entry->path == AppPaths::databaseFileName && entry->type == TarEntry::Type::File;
        // Accepts the assets folder itself or anything under it; together with isSafeMemberPath
        // this still refuses names such as "assets/../x".
        const bool isAsset = entry->path.startsWith(assetsPrefix) || entry->path == AppPaths::assetsFolderName;
        // A second database member is refused, as is any member that is neither the database nor
        // an asset.
        if ((!isDatabase && !isAsset) || !isSafeMemberPath(entry->path) || (isDatabase && sawDatabase))
            throw CommandError(QStringLiteral("it holds an unexpected member: %1").arg(entry->path));
        const QString target = QDir(staging).filePath(entry->path);
        // Directory members are only created; they are not counted as asset files.
        if (entry->type == TarEntry::Type::Directory) {
            if (!QDir().mkpath(target))
                throw CommandError(QStringLiteral("cannot create %1").arg(target));
            continue;
        }
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile out(target);
        // NewOnly makes the open fail when the target exists, so a repeated member name cannot
        // overwrite a file already written.
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            throw CommandError(fileWriteFailureText(target, out.errorString(), errno));
        try {
            // Progress follows the read position in the archive file over its total size, not the
            // bytes written to this member.
            reader.copyTo(out, [&](qint64) {
                if (progress)
                    progress(double(in.pos()) / double(total));
            });
            if (!out.flush())
                throw CommandError(out.errorString());
        } catch (const CommandError& error) {
            // With no error on the output file, the failure came from reading the archive and is
            // rethrown unchanged; otherwise it is reported as a write failure with errno.
            if (out.error() == QFileDevice::NoError)
                throw; // the archive, not the disk
            throw CommandError(fileWriteFailureText(target, error.message(), errno));
        }
        out.close();
        // Both counters change only after a member has been fully written and closed.
        sawDatabase = sawDatabase || isDatabase;
        unpacked.assetFiles += isAsset ? 1 : 0;
    }
    if (!sawDatabase)
        throw CommandError(QStringLiteral("it holds no database"));
    return unpacked;
}

} // namespace

FileFilter backupFilter() { return {QStringLiteral("Zelvo backup"), {QStringLiteral("tar")}}; }

QString proposedBackupName(const QDate& day)
{
    // The date is written in ISO form, yyyy-MM-dd.
    return QStringLiteral("zelvo-backup-%1.tar").arg(day.toString(Qt::ISODate));
}

BackupSummary write_backup(Connection& source, const QString& assetsDir, const QString& destination,
                           const BackupProgress& progress)
{
    // The snapshot is made beside the database, on the same disk, and removed at the end.
    ScratchFolder scratch(QFileInfo(source.path()).absolutePath(), ScratchFolder::Kind::Backup);
    if (!scratch.isValid())
        throw CommandError(QStringLiteral("cannot create a scratch folder: %1").arg(scratch.errorString()));
    const QString snapshot = scratch.filePath(AppPaths::databaseFileName);
    // The schema version is read from the live database and stored in the manifest, where restore
    // later checks it against the staged copy.
    const qint64 schema = schemaVersion(source);
    snapshot_database(source, snapshot);
    const QList<AssetItem> assets = listAssets(assetsDir);

    // The total sums the snapshot's bytes and the asset files' sizes. advanced adds its argument,
    // the bytes of the current member, to done, which grows by each finished member's size.
    qint64 total = QFileInfo(snapshot).size();
    int assetFiles = 0;
    for (const AssetItem& item : assets) {
        total += item.size;
        assetFiles += item.directory ? 0 : 1;
    }
    qint64 done = 0;
    const auto advanced = [&](qint64 bytes) {
        if (progress)
            progress(total > 0 ? double(done + bytes) / double(total) : 1.0);
    };

    // QSaveFile writes to a temporary file, so an existing destination stays intact unless commit
    // succeeds.
    QSaveFile out(destination);
    if (!out.open(QIODevice::WriteOnly))
        throw CommandError(fileWriteFailureText(destination, out.errorString(), errno));
    TarWriter tar(out);
    // The manifest, the database and the top assets folder share this timestamp; other asset
    // members keep their own modification times.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QJsonObject manifest{
        {QStringLiteral("format"), formatName},
        {QStringLiteral("formatVersion"), backupFormatVersion},
        {QStringLiteral("application"), app::identifier()},
        {QStringLiteral("version"), app::version()},
        {QStringLiteral("createdAt"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
        {QStringLiteral("schemaVersion"), schema},
        {QStringLiteral("assetsFolder"), QDir::cleanPath(QFileInfo(assetsDir).absoluteFilePath())},
        {QStringLiteral("assetFiles"), assetFiles},
    };
    try {
        // Written first because readManifest accepts only an archive that starts with the
        // manifest.
        tar.addData(manifestName, QJsonDocument(manifest).toJson(QJsonDocument::Indented), now);
        {
            QFile database(snapshot);
            if (!database.open(QIODevice::ReadOnly))
                throw CommandError(database.errorString());
            tar.addFile(AppPaths::databaseFileName, database, database.size(), now, advanced);
            done += database.size();
        }
        // The assets folder entry is written even when there are no assets.
        tar.addDirectory(AppPaths::assetsFolderName, now);
        for (const AssetItem& item : assets) {
            const QString member = assetsPrefix + item.relative;
            if (item.directory) {
                tar.addDirectory(member, item.modifiedSecs);
                continue;
            }
            QFile file(QDir(assetsDir).filePath(item.relative));
            if (!file.open(QIODevice::ReadOnly))
                throw CommandError(QStringLiteral("%1: %2").arg(file.fileName(), file.errorString()));
            tar.addFile(member, file, item.size, item.modifiedSecs, advanced);
            done += item.size;
        }
        tar.finish();
    } catch (const CommandError& error) {
        // Judged before the partial file goes: removing it frees the space that ran out.
        const QString message = out.error() == QFileDevice::NoError
                                    ? QStringLiteral("%1: %2").arg(destination, error.message())
                                    : fileWriteFailureText(destination, error.message(), errno);
        // Called only after the message is chosen, because dropping the partial file changes the
        // disk state the message depends on.
        out.cancelWriting();
        throw CommandError(message);
    }
    // commit can still fail, for example when the disk fills while the data is flushed.
    if (!out.commit())
        throw CommandError(fileWriteFailureText(destination, out.errorString(), errno));
    return {assetFiles, QFileInfo(destination).size()};
}

RestoreSummary restore_backup(Connection& live, const QString& dataDir, const QString& backupFile,
                              const BackupProgress& progress)
{
    const QString assetsDir = QDir(dataDir).filePath(AppPaths::assetsFolderName);
    // In the data directory: the unpacked assets are moved into place by a rename, not copied again.
    ScratchFolder staging(dataDir, ScratchFolder::Kind::Restore);
    if (!staging.isValid())
        throw CommandError(QStringLiteral("cannot create a scratch folder: %1").arg(staging.errorString()));
    const QString stagedPath = staging.filePath(AppPaths::databaseFileName);
    std::unique_ptr<Connection> staged; // closed before the staging folder goes
    Unpacked unpacked;
    const auto refused = [&](const Error& error) {
        // Hides the staging path behind "its database" and drops a clause that would contradict
        // the closing "Nothing was changed."
        const QString why = QString(error.message())
                                .replace(stagedPath, QStringLiteral("its database"))
                                .remove(QStringLiteral("; it was left unchanged"));
        return CommandError(QStringLiteral("%1 cannot be restored: %2. Nothing was changed.").arg(backupFile, why));
    };

    // 1. Check everything before touching the data: a Zelvo database of a known schema, exactly as the migrations
    //    make it, intact, and holding only rows this program would write.
    try {
        // Unpacking takes 0–40 % of the progress, the backup of the current data takes 40–90 %,
        // and 1.0 is reported at the very end.
        unpacked = unpack(backupFile, staging.path(), stage(progress, 0.0, 0.4));
        staged = Connection::open(stagedPath);
        integrityCheck(*staged);
        // The schema is compared at the version the manifest states, before the migrations bring
        // it up to date.
        check_restored_schema(*staged, unpacked.manifest.schemaVersion);
        runMigrations(*staged, builtinMigrations());
        // With no recorded assets folder, the stored paths are left as the backup has them.
        if (!unpacked.manifest.assetsFolder.isEmpty())
            moveAssetPaths(*staged, unpacked.manifest.assetsFolder, assetsDir);
        // The rows are checked after the path rewrite, so their asset paths are judged against
        // this data directory's assets folder.
        check_restored_rows(*staged, assetsDir);
    } catch (const Error& error) {
        throw refused(error);
    }

    // 2. Keep the current data.
    RestoreSummary summary;
    summary.assetFiles = unpacked.assetFiles;
    // The current data is saved before anything is swapped; if writing it fails, the exception
    // leaves the live data untouched.
    summary.previousData = datedCopyPath(dataDir);
    write_backup(live, assetsDir, summary.previousData, stage(progress, 0.4, 0.9));

    // 3. Swap the assets folder and the database, recoverably (RestoreSwap.h); undone on failure.
    RestoreSwap swap(dataDir, staging.path());
    try {
        // The order is begin, then the assets, then the database; an error at any step goes to
        // finish_interrupted_swap.
        swap.begin(*staged);
        swap.moveAssets();
        swap.replaceDatabase(live, *staged);
    } catch (const Error& error) {
        try {
            finish_interrupted_swap(dataDir, staging.path());
        } catch (const Error& undo) {
            // The user's own assets stay in the working folder, for the next start to put back.
            staging.keep();
            // Logged as critical because the data directory is now in a half-swapped state.
            qCCritical(lcFiles).noquote() << "a failed restore could not be undone:" << undo.message();
            throw CommandError(QStringLiteral("%1 cannot be restored: %2. The assets folder could not be put back "
                                              "(%3); Zelvo puts it back at its next start.")
                                   .arg(backupFile, error.message(), undo.message()));
        }
        // The undo succeeded, so the message reports that nothing was changed.
        throw refused(error);
    }
    // Reached only when all three swap steps succeeded.
    swap.end();
    if (progress)
        progress(1.0);
    return summary;
}

} // namespace zelvo
