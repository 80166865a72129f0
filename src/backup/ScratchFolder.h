#pragma once

#include <QLockFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace zelvo {

// The working folder of one backup or restore: `.backup-XXXXXX` or `.restore-XXXXXX` in the data directory (on the
// same disk as the data, so what is unpacked there moves into place by a rename). It holds a full copy of the data
// while the work runs, so a lock file inside it, held for as long as the folder is in use, lets a later start tell a
// folder in use (by another window or zelvo-cli) from one that a killed process left behind
// (remove_stale_scratch_folders). Removed with its content when the object goes, unless kept.
class ScratchFolder {
public:
    enum class Kind { Backup, Restore };

    ScratchFolder(const QString& dataDir, Kind kind);
    ~ScratchFolder();

    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // False when the folder or its lock could not be made; errorString says why.
    bool isValid() const;
    QString errorString() const { return m_error; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    // Leaves the folder and its content on disk for the next start to finish (a restore whose undo failed).
    void keep() { m_dir.setAutoRemove(false); }

    // The lock file inside every working folder.
    static inline const QString lockFileName = QStringLiteral("in-use.lock");
    // The name patterns of the working folders in a data directory.
    static QStringList namePatterns();

private:
    QTemporaryDir m_dir; // declared before the lock: the lock goes first, then the folder
    std::unique_ptr<QLockFile> m_lock;
    QString m_error;
};

// Finishes the interrupted swaps and removes the working folders (`.backup-*`, `.restore-*`) that killed backups and
// restores left in `dataDir`; folders that a live process holds are left alone, and so is a folder whose swap
// cannot be finished (logged). Returns the folders removed.
QStringList remove_stale_scratch_folders(const QString& dataDir);

} // namespace zelvo
