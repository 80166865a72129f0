#include "ScratchFolder.h"

#include "RestoreSwap.h"
#include "storage/Error.h"
#include "storage/Logging.h"

#include <QDir>
#include <QFileInfo>

namespace zelvo {

namespace {

QString prefixOf(ScratchFolder::Kind kind)
{
    return kind == ScratchFolder::Kind::Backup ? QStringLiteral(".backup-") : QStringLiteral(".restore-");
}

} // namespace

ScratchFolder::ScratchFolder(const QString& dataDir, Kind kind)
    : m_dir(QDir(dataDir).filePath(prefixOf(kind) + QStringLiteral("XXXXXX")))
{
    if (!m_dir.isValid()) {
        m_error = m_dir.errorString();
        return;
    }
    m_lock = std::make_unique<QLockFile>(m_dir.filePath(lockFileName));
    // Held for as long as the work takes (minutes for a large data directory): only a lock whose process is gone
    // is stale, never one that is merely old.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        m_error = QStringLiteral("cannot lock %1").arg(m_dir.filePath(lockFileName));
        m_lock.reset();
    }
}

ScratchFolder::~ScratchFolder()
{
    if (m_lock)
        m_lock->unlock();
}

bool ScratchFolder::isValid() const { return m_dir.isValid() && m_lock && m_lock->isLocked(); }

QStringList ScratchFolder::namePatterns() { return {prefixOf(Kind::Backup) + u'*', prefixOf(Kind::Restore) + u'*'}; }

QStringList remove_stale_scratch_folders(const QString& dataDir)
{
    QStringList removed;
    const QDir dir(dataDir);
    const QStringList names =
        dir.entryList(ScratchFolder::namePatterns(), QDir::Dirs | QDir::Hidden | QDir::NoSymLinks);
    for (const QString& name : names) {
        const QString folder = dir.filePath(name);
        const QString lockPath = QDir(folder).filePath(ScratchFolder::lockFileName);
        // A folder without its lock file was left by a process killed in the moment after making it (or by a
        // version before the lock); one whose lock names a process that is gone was left by that process.
        QLockFile lock(lockPath);
        lock.setStaleLockTime(0);
        if (QFileInfo::exists(lockPath) && !lock.tryLock(0))
            continue; // in use by a live window or zelvo-cli
        try {
            const SwapOutcome outcome = finish_interrupted_swap(dataDir, folder);
            if (outcome == SwapOutcome::RolledForward)
                qCInfo(lcFiles).noquote() << "an interrupted restore was completed from" << folder;
            else if (outcome == SwapOutcome::RolledBack)
                qCWarning(lcFiles).noquote()
                    << "an interrupted restore was undone; the assets folder is back from" << folder;
        } catch (const Error& error) {
            qCCritical(lcFiles).noquote() << "an interrupted restore in" << folder
                                          << "could not be finished; the folder is kept:" << error.message();
            continue;
        }
        lock.unlock();
        if (QDir(folder).removeRecursively())
            removed.append(folder);
        else
            qCWarning(lcFiles).noquote() << "a leftover working folder could not be removed:" << folder;
    }
    return removed;
}

} // namespace zelvo
