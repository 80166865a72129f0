#pragma once

#include "host/Opener.h"

namespace zelvo {

// The opener of the desktop: URLs and files through QDesktopServices, and "reveal" through the file manager
// (the org.freedesktop.FileManager1 D-Bus service on Linux, explorer /select on Windows, open -R on macOS),
// falling back to opening the containing folder. The allow-list of Opener applies before any of it.
class DesktopOpener final : public Opener {
protected:
    void doOpenUrl(const QUrl& url) override;
    void doOpenPath(const QString& path) override;
    void doRevealPaths(const QStringList& paths) override;
};

} // namespace zelvo
