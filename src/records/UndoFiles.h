#pragma once

#include "storage/UndoHistory.h"

#include <QHash>
#include <QLockFile>
#include <QString>

#include <memory>
#include <mutex>

namespace zelvo {

// The stored files (asset files, company and product logos) of the undo history. A file that a step deletes is kept
// aside, in a folder of this run inside the data directory, for as long as some step of the history names it, so
// undoing the delete brings it back byte for byte; a file no row names any more after an undo goes aside the same
// way, and whatever only a dropped step could bring back is removed.
//
// One per run of the window, installed with setCurrent() so removing a stored file anywhere in the program asks it
// first; zelvo-cli installs none and deletes at once.
class UndoFiles : public UndoFileHooks {
public:
    // Keeps files in `folder`/<a folder of this run>; folders that earlier runs left behind (a crash) and that no
    // running program holds are removed.
    explicit UndoFiles(const QString& folder);
    ~UndoFiles() override;

    UndoFiles(const UndoFiles&) = delete;
    UndoFiles& operator=(const UndoFiles&) = delete;

    static UndoFiles* current();
    static void setCurrent(UndoFiles* files);

    // For a stored file about to be removed: when a step being recorded or in the history may bring it back,
    // moves it aside and returns true; otherwise returns false and the caller removes it.
    bool keepAside(const QString& path);

    // How many files are kept aside (tests).
    int keptCount() const;
    QString folder() const { return m_folder; }

    void recorded(Connection& connection, const QByteArray& changeset) override;
    void applied(Connection& connection, const QByteArray& applied) override;
    void dropped(const QByteArray& changeset) override;

private:
    struct Named {
        QString before;
        QString after;
    };
    QList<Named> namedFiles(const QByteArray& changeset);
    void learnColumns(Connection& connection);
    bool moveAside(const QString& path);
    void bringBack(const QString& path);
    void forget(const QString& path);

    mutable std::mutex m_mutex;
    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    QHash<QString, int> m_fileColumns; // table -> column index of its stored file path
    QHash<QString, int> m_mentions;    // stored path -> how many steps of the history name it
    QHash<QString, QString> m_kept;    // stored path -> where it is kept aside
};

} // namespace zelvo
