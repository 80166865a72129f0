#pragma once

#include "host/FileDialogs.h"

#include <optional>

class QWidget;

namespace zelvo {

// The native open and save dialogs (QFileDialog), over the application's active window. A test can give the next
// answer instead of a dialog appearing.
class QtFileDialogs final : public FileDialogs {
public:
    std::optional<QString> openFile(const QList<FileFilter>& filters = {}) override;
    QStringList openFiles(const QList<FileFilter>& filters = {}) override;
    std::optional<QString> saveFile(const QString& proposedName, const QList<FileFilter>& filters = {}) override;

    // Test seam: the next dialog returns this answer at once (nothing means "cancelled").
    static void setNextAnswer(std::optional<QString> path);
    // The proposed name and filters of the last dialog asked for (tests).
    static QString lastProposedName();
    static QList<FileFilter> lastFilters();

    // "Images (*.png *.jpg)" for a list of filters.
    static QString filterText(const QList<FileFilter>& filters);
};

} // namespace zelvo
