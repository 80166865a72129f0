/*
 * Shows the open and save dialogs through QFileDialog and turns the empty path of a cancelled
 * dialog into no answer. Every call first passes through one process-wide seam. The seam records
 * the proposed name and filters, and if setNextAnswer armed it, returns the stored answer once
 * without showing a dialog. The filter list becomes Qt's filter string through filterText.
 */
#include "QtFileDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QStandardPaths>

namespace zelvo {

namespace {

// State shared by every QtFileDialogs. armed is separate from answer so that an armed empty answer
// can stand for "cancelled" rather than "show the dialog".
struct Seam {
    bool armed = false;
    std::optional<QString> answer;
    QString proposedName;
    QList<FileFilter> filters;
};

Seam& seam()
{
    // A function-local static, built on first use and kept for the rest of the process.
    static Seam instance;
    return instance;
}

// Records the name and filters even when a real dialog follows, so lastProposedName and
// lastFilters always describe the last call. Disarms and empties the seam, so an armed answer is
// used by exactly one dialog.
std::optional<QString> takeAnswer(const QString& proposedName, const QList<FileFilter>& filters, bool* armed)
{
    Seam& s = seam();
    s.proposedName = proposedName;
    s.filters = filters;
    *armed = s.armed;
    s.armed = false;
    return std::exchange(s.answer, std::nullopt);
}

std::optional<QString> chosen(const QString& path)
{
    // QFileDialog returns an empty string when the user cancels.
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

} // namespace

QString QtFileDialogs::filterText(const QList<FileFilter>& filters)
{
    QStringList parts;
    for (const FileFilter& filter : filters) {
        QStringList patterns;
        // "*" stands for every file, with or without an extension.
        for (const QString& extension : filter.extensions)
            patterns.append(extension == u"*" ? extension : QStringLiteral("*.") + extension);
        parts.append(QStringLiteral("%1 (%2)").arg(filter.name, patterns.join(u' ')));
    }
    // Filters are joined with ";;", e.g. "Images (*.png *.jpg);;All files (*)".
    return parts.join(QStringLiteral(";;"));
}

std::optional<QString> QtFileDialogs::openFile(const QList<FileFilter>& filters)
{
    bool armed = false;
    std::optional<QString> answer = takeAnswer({}, filters, &armed);
    if (armed)
        return answer;
    return chosen(QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(),
                                               QStandardPaths::writableLocation(QStandardPaths::HomeLocation),
                                               filterText(filters)));
}

QStringList QtFileDialogs::openFiles(const QList<FileFilter>& filters)
{
    bool armed = false;
    std::optional<QString> answer = takeAnswer({}, filters, &armed);
    if (armed)
        return answer ? QStringList{*answer} : QStringList{};
    return QFileDialog::getOpenFileNames(QApplication::activeWindow(), QString(),
                                         QStandardPaths::writableLocation(QStandardPaths::HomeLocation),
                                         filterText(filters));
}

std::optional<QString> QtFileDialogs::saveFile(const QString& proposedName, const QList<FileFilter>& filters)
{
    bool armed = false;
    std::optional<QString> answer = takeAnswer(proposedName, filters, &armed);
    if (armed)
        return answer;
    // When no Documents folder is known, the dialog starts from the bare proposed name.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return chosen(QFileDialog::getSaveFileName(QApplication::activeWindow(), QString(),
                                               folder.isEmpty() ? proposedName : folder + u'/' + proposedName,
                                               filterText(filters)));
}

void QtFileDialogs::setNextAnswer(std::optional<QString> path)
{
    // Arming with nothing makes the next dialog report a cancel.
    seam().armed = true;
    seam().answer = std::move(path);
}

QString QtFileDialogs::lastProposedName() { return seam().proposedName; }

QList<FileFilter> QtFileDialogs::lastFilters() { return seam().filters; }

} // namespace zelvo
