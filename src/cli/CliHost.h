#pragma once

// The command line's stand-ins for the dialogs and the opener of the desktop program. There is nobody to ask,
// so a dialog's answer comes from the operation's arguments, and the opener hands accepted URLs and paths to the
// desktop's own opener program (after the same allow-list as the GUI).

#include "host/FileDialogs.h"
#include "host/Opener.h"

#include <optional>

namespace zelvo::cli {

// Answers every dialog with the path it was given; no path means the user cancelled.
class CliFileDialogs final : public FileDialogs {
public:
    explicit CliFileDialogs(std::optional<QString> answer)
        : m_answer(std::move(answer))
    {}

    std::optional<QString> openFile(const QList<FileFilter>& filters = {}) override;
    std::optional<QString> saveFile(const QString& proposedName, const QList<FileFilter>& filters = {}) override;

private:
    std::optional<QString> m_answer;
};

// Starts the desktop's opener (xdg-open on Linux, open on macOS, explorer on Windows) without waiting for it.
class DesktopOpener final : public Opener {
protected:
    void doOpenUrl(const QUrl& url) override;
    void doOpenPath(const QString& path) override;
    void doRevealPaths(const QStringList& paths) override;
};

// The opener the operations use: the desktop's, unless a test installed another one.
Opener& cliOpener();
// Installs an opener for the operations (nullptr restores the desktop's). It must outlive its installation.
void setCliOpener(Opener* opener);

} // namespace zelvo::cli
