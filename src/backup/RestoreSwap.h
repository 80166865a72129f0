#pragma once

// The last step of a restore, recoverable at every point: the assets folder and the database of a data directory
// replaced by the ones unpacked into the restore's working folder.
//
// 1. begin: the staged database gets a random token (PRAGMA user_version), and a marker in the working folder
//    ("swap.json") records it, before anything of the data directory is touched;
// 2. moveAssets: the current assets folder moves into the working folder ("previous-assets"), the staged one into
//    its place (two renames on one disk);
// 3. replaceDatabase: the database's content is replaced in one write transaction. Its commit is the moment the
//    restore happens: from then on the data directory's database carries the token;
// 4. end: the marker goes (and the working folder with it).
//
// A process killed between 1 and 4 leaves the marker. finish_interrupted_swap, run at the next start by the window and
// by zelvo-cli (remove_stale_scratch_folders in ScratchFolder.h), rolls the swap forward when the database carries the
// token (the assets are already in place) and back otherwise (the user's own assets folder is moved back).

#include <QString>

namespace zelvo {

class Connection;

class RestoreSwap {
public:
    RestoreSwap(QString dataDir, QString workFolder);

    void begin(Connection& staged);
    void moveAssets();
    void replaceDatabase(Connection& live, Connection& staged);
    void end();

    static inline const QString markerName = QStringLiteral("swap.json");
    static inline const QString previousAssetsName = QStringLiteral("previous-assets");

private:
    QString m_dataDir;
    QString m_work;
    bool m_hadAssets = false;
};

enum class SwapOutcome {
    NoSwap,        // the folder holds no marker: nothing of the data directory was touched
    RolledForward, // the database had been replaced: the restore stands
    RolledBack,    // it had not: the user's assets folder is back in place
};

// Finishes the swap recorded in `workFolder`, as described above. Throws CommandError when a rename fails or the
// database cannot be read; the folder then stays for another attempt.
SwapOutcome finish_interrupted_swap(const QString& dataDir, const QString& workFolder);

} // namespace zelvo
