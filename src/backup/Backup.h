#pragma once

// Backups of a data directory: the database and the assets folder in one file.
//
// The file is a POSIX tar archive (readable with `tar -tf`) holding, in this order:
//   zelvo-backup.json   what the file is: {"format": "zelvo-backup", "formatVersion": 1, "application", "version",
//                       "createdAt", "schemaVersion", "assetsFolder" (where the assets lived), "assetFiles"}
//   zelvo.db            a consistent copy of the database, taken while the program runs, in rollback-journal mode
//   assets/...          every folder and file of the assets folder
// It is written under a temporary name beside the destination and renamed only once complete.

#include "host/FileDialogs.h"

#include <QDate>
#include <QString>

#include <functional>

namespace zelvo {

class Connection;

inline constexpr int backupFormatVersion = 1;

// How far a backup or restore has come, from 0 to 1. Called on the thread doing the work.
using BackupProgress = std::function<void(double fraction)>;

struct BackupSummary {
    int assetFiles = 0;
    qint64 bytes = 0; // size of the backup file
};

struct RestoreSummary {
    int assetFiles = 0;
    QString previousData; // the dated backup of the data as it was before the restore
};

// The filter of the backup dialogs, and the name a new backup is offered under ("zelvo-backup-2025-05-03.tar").
FileFilter backupFilter();
QString proposedBackupName(const QDate& day);

// Writes a backup of the database `source` has open and of `assetsDir` (which may be missing) to `destination`.
// Other connections may go on writing meanwhile. An existing file at `destination` is replaced only when the new one
// is complete. Throws CommandError or DatabaseError; on failure nothing is left at the destination.
BackupSummary write_backup(Connection& source, const QString& assetsDir, const QString& destination,
                           const BackupProgress& progress = {});

// Restores a backup into the data directory `dataDir`, whose database `live` has open (in the restoring process).
// The file is checked first: a Zelvo backup, complete, its database intact and of a schema this program knows or
// can migrate (it is migrated on the way in). Then the current database and assets are kept as a dated backup in
// the data directory ("zelvo-before-restore-<date>-<time>.tar"), and both are replaced: the database in one write
// transaction, so other connections keep working and see the restored content. Asset paths stored in the records
// are moved to this data directory's assets folder when the backup came from another. A bad file throws
// CommandError naming it and what is wrong, and changes nothing.
RestoreSummary restore_backup(Connection& live, const QString& dataDir, const QString& backupFile,
                              const BackupProgress& progress = {});

} // namespace zelvo
