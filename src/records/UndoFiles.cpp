/*
 * Keeps files the undo history may need again in a locked folder of this run, and counts per path
 * how many recorded steps name it. The history reports each step to recorded(), applied() and
 * dropped(), which read the file-path columns out of its changeset. keepAside() is asked before a
 * stored file is deleted, and moves the file into the folder while a capture runs on this thread
 * or a step still names it. The members that change m_kept or m_mentions lock m_mutex and call the
 * private helpers with it held.
 */
#include "UndoFiles.h"

#include "host/Opener.h"
#include "host/commands/FileCommands.h"
#include "storage/ChangeCapture.h"
#include "storage/Changesets.h"
#include "storage/Connection.h"
#include "storage/Logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUuid>

#include <atomic>

namespace zelvo {

namespace {

// Atomic because code on any thread reads it; it holds a pointer and does not own the object.
std::atomic<UndoFiles*> currentFiles{nullptr};

// The columns that hold the path of a file the row owns.
struct FileColumn {
    const char* table;
    const char* column;
};
constexpr FileColumn fileColumns[] = {
    {"assets", "file_path"},
    {"companies", "logo_path"},
    {"products", "logo_path"},
};

const QString lockName = QStringLiteral("in-use.lock");

// Removes each other run's folder whose lock can be taken at once, including a folder with no lock
// file; `ours` is skipped.
void removeLeftovers(const QString& folder, const QString& ours)
{
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString path = dir.filePath(name);
        if (path == ours)
            continue;
        QLockFile lock(QDir(path).filePath(lockName));
        lock.setStaleLockTime(0);
        // A folder whose program still runs keeps its lock; one left by a crash has a stale lock or none.
        if (lock.tryLock(0)) {
            lock.unlock();
            QDir(path).removeRecursively();
        }
    }
}

} // namespace

// A fresh UUID-named folder per run keeps runs apart; the own lock is taken before the sweep, and
// a failed lock is only logged.
UndoFiles::UndoFiles(const QString& folder)
    : m_folder(QDir(folder).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces)))
{
    QDir().mkpath(m_folder);
    m_lock = std::make_unique<QLockFile>(QDir(m_folder).filePath(lockName));
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0))
        qCWarning(lcFiles).noquote() << "cannot lock the folder of kept files" << m_folder;
    removeLeftovers(folder, m_folder);
}

// Detaches itself as current before deleting the folder, so kept files never outlive the run.
UndoFiles::~UndoFiles()
{
    if (current() == this)
        setCurrent(nullptr);
    m_lock->unlock();
    QDir(m_folder).removeRecursively();
}

UndoFiles* UndoFiles::current() { return currentFiles.load(); }

void UndoFiles::setCurrent(UndoFiles* files) { currentFiles.store(files); }

int UndoFiles::keptCount() const
{
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_kept.size());
}

bool UndoFiles::keepAside(const QString& path)
{
    std::lock_guard lock(m_mutex);
    // During a capture the step is not recorded yet, so the file is kept on speculation, and
    // recorded() forgets it if the step does not name it; otherwise no undo could restore it.
    if (!ChangeCapture::isCapturing() && !m_mentions.contains(path))
        return false;
    return moveAside(path);
}

bool UndoFiles::moveAside(const QString& path)
{
    // A missing path counts as success. The UUID prefix keeps equal file names apart, and when one
    // path is kept twice the older copy is deleted.
    if (!QFileInfo(path).isFile())
        return true; // nothing to keep; as good as removed
    const QString kept =
        QDir(m_folder).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + u'-' + QFileInfo(path).fileName());
    if (!QFile::rename(path, kept)) {
        qCWarning(lcFiles).noquote() << "cannot keep" << path << "aside for undo; it is removed";
        return false;
    }
    const QString previous = m_kept.value(path);
    if (!previous.isEmpty())
        QFile::remove(previous);
    m_kept.insert(path, kept);
    return true;
}

void UndoFiles::bringBack(const QString& path)
{
    const QString kept = m_kept.value(path);
    // An existing file at `path` is never overwritten; on a failed rename the entry stays.
    if (kept.isEmpty() || QFileInfo::exists(path))
        return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (QFile::rename(kept, path))
        m_kept.remove(path);
    else
        qCWarning(lcFiles).noquote() << "cannot bring back" << path << "from" << kept;
}

void UndoFiles::forget(const QString& path)
{
    const QString kept = m_kept.take(path);
    if (!kept.isEmpty() && !QFile::remove(kept))
        qCWarning(lcFiles).noquote() << "cannot remove the kept file" << kept;
}

void UndoFiles::learnColumns(Connection& connection)
{
    if (!m_fileColumns.isEmpty())
        return;
    for (const FileColumn& file : fileColumns) {
        const auto cid =
            connection.selectValue<qint64>("SELECT cid FROM pragma_table_info(?) WHERE name = ?",
                                           {QString::fromLatin1(file.table), QString::fromLatin1(file.column)});
        if (cid)
            m_fileColumns.insert(QString::fromLatin1(file.table), static_cast<int>(*cid));
    }
}

QList<UndoFiles::Named> UndoFiles::namedFiles(const QByteArray& changeset)
{
    QList<Named> named;
    for (auto it = m_fileColumns.cbegin(); it != m_fileColumns.cend(); ++it) {
        forEachChangedText(changeset, it.key(), it.value(), [&](const ChangedText& text) {
            const QString before = text.before.value_or(QString());
            const QString after = text.after.value_or(QString());
            // Non-text values count as empty, and an UPDATE that leaves the column alone has no
            // value on either side. So deleting an asset at a.pdf gives (a.pdf, ''), while a name
            // edit gives nothing.
            if ((!before.isEmpty() || !after.isEmpty()) && before != after)
                named.append(Named{before, after});
        });
    }
    return named;
}

void UndoFiles::recorded(Connection& connection, const QByteArray& changeset)
{
    std::lock_guard lock(m_mutex);
    learnColumns(connection);
    // A set, so a step that names a path several times adds one mention, matching the single
    // decrement dropped() gives it.
    QSet<QString> paths;
    for (const Named& named : namedFiles(changeset)) {
        if (!named.before.isEmpty())
            paths.insert(named.before);
        if (!named.after.isEmpty())
            paths.insert(named.after);
    }
    for (const QString& path : paths)
        ++m_mentions[path];
    // Files kept while the step ran that its rows do not name (a copy whose record failed) are not coming back.
    const QStringList kept = m_kept.keys();
    for (const QString& path : kept) {
        if (!m_mentions.contains(path))
            forget(path);
    }
}

void UndoFiles::applied(Connection& connection, const QByteArray& applied)
{
    std::lock_guard lock(m_mutex);
    learnColumns(connection);
    for (const Named& named : namedFiles(applied)) {
        if (!named.after.isEmpty())
            bringBack(named.after);
    }
    // Runs after every restore. A file that a row pointed at before, and that no row names now,
    // goes aside for a redo, or is deleted if it cannot be moved.
    for (const Named& named : namedFiles(applied)) {
        if (named.before.isEmpty() || !isInsideAssetsFolder(named.before))
            continue;
        const bool stillNamed =
            connection
                .selectValue<qint64>(
                    "SELECT 1 FROM assets WHERE file_path = ?1 UNION ALL SELECT 1 FROM companies WHERE logo_path = ?1 "
                    "UNION ALL SELECT 1 FROM products WHERE logo_path = ?1 LIMIT 1",
                    {named.before})
                .has_value();
        if (!stillNamed && !moveAside(named.before))
            QFile::remove(named.before);
    }
}

void UndoFiles::dropped(const QByteArray& changeset)
{
    std::lock_guard lock(m_mutex);
    QSet<QString> paths;
    for (const Named& named : namedFiles(changeset)) {
        if (!named.before.isEmpty())
            paths.insert(named.before);
        if (!named.after.isEmpty())
            paths.insert(named.after);
    }
    for (const QString& path : paths) {
        auto mention = m_mentions.find(path);
        if (mention == m_mentions.end())
            continue;
        // The kept copy is deleted only at zero mentions, since another step may still restore it.
        if (--mention.value() > 0)
            continue;
        m_mentions.erase(mention);
        forget(path);
    }
}

} // namespace zelvo
