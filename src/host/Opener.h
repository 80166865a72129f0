#pragma once

// Hands URLs and paths to the operating system: a URL to the default browser or mail/telephone handler, a file
// to its default application, a path to the file manager. Only URLs of the schemes mailto, tel, http and https
// and only paths inside the application data directory are handed over; anything else is refused with a
// CommandError and never reaches the system.

#include <QString>
#include <QStringList>
#include <QUrl>

namespace zelvo {

// The allow-list, as plain functions.
bool isAllowedUrl(const QString& url);
// True when the path lies inside `directory` (or is the directory itself), comparing absolute paths with every
// "." and ".." resolved and, where they exist, symbolic links followed, so no spelling of a path escapes. A path
// holding a NUL character is never inside anything.
bool isPathInside(const QString& path, const QString& directory);
// isPathInside the application data directory; false when that directory cannot be determined.
bool isAllowedPath(const QString& path);
// True when the path names an existing file inside the assets folder, as isPathInside judges it. The folder itself,
// a folder inside it, a missing path and a link leading out are not; nothing is when the data directory cannot be
// determined.
bool isInsideAssetsFolder(const QString& path);
// Throws CommandError unless isInsideAssetsFolder: the paths of asset rows are opened and revealed only there, so a
// changed row cannot hand the database file (or anything else of the program's) to the desktop.
void checkAssetFile(const QString& path);

// Every implementation gets the allow-list: the public calls check, then hand the accepted value to the
// platform's doOpenUrl, doOpenPath or doRevealPaths.
class Opener {
public:
    virtual ~Opener() = default;

    void openUrl(const QString& url);
    void openPath(const QString& path);
    // Shows the paths in the file manager (one path is passed as a one-element list). The data directory itself is
    // refused: the file manager would show the folder that holds it.
    void revealPaths(const QStringList& paths);

protected:
    // `path` is absolute and cleaned. Failures are reported as a CommandError with the system's description.
    virtual void doOpenUrl(const QUrl& url) = 0;
    virtual void doOpenPath(const QString& path) = 0;
    virtual void doRevealPaths(const QStringList& paths) = 0;
};

} // namespace zelvo
