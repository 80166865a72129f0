#pragma once

// The native open-file and save-file dialogs, as the core asks for them. The GUI implements them with
// QFileDialog, the command line takes the answer from its arguments, and tests set the next answer.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zelvo {

// A named group of file extensions offered by a dialog ("Images": png, jpg, ...), without dots.
struct FileFilter {
    QString name;
    QStringList extensions;

    friend bool operator==(const FileFilter&, const FileFilter&) = default;
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;

    // Asks for one existing file. The chosen path, or nothing when the user cancels.
    virtual std::optional<QString> openFile(const QList<FileFilter>& filters = {}) = 0;
    // Asks for one or more existing files. The chosen paths, or none when the user cancels. Dialogs that can choose
    // only one file answer with that one.
    virtual QStringList openFiles(const QList<FileFilter>& filters = {})
    {
        const std::optional<QString> path = openFile(filters);
        return path ? QStringList{*path} : QStringList{};
    }
    // Asks where to save, proposing a file name. The chosen path, or nothing when the user cancels.
    virtual std::optional<QString> saveFile(const QString& proposedName, const QList<FileFilter>& filters = {}) = 0;
};

// The filter of the logo image picker.
inline FileFilter imagesFilter()
{
    return {QStringLiteral("Images"),
            {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("gif"),
             QStringLiteral("webp"), QStringLiteral("svg")}};
}

// The filter of CSV import and export.
inline FileFilter csvFilter() { return {QStringLiteral("CSV"), {QStringLiteral("csv")}}; }

// The filters of the statement import: the extensions banks give their exports (CSV, OFX, Quicken's QFX, QIF,
// CAMT.053 as XML, MT940 as STA, 940 or TXT), then every file, since the format is read from the content.
inline QList<FileFilter> statementFileFilters()
{
    return {{QStringLiteral("Bank statements"),
             {QStringLiteral("csv"), QStringLiteral("ofx"), QStringLiteral("qfx"), QStringLiteral("qif"),
              QStringLiteral("xml"), QStringLiteral("sta"), QStringLiteral("940"), QStringLiteral("txt")}},
            {QStringLiteral("All files"), {QStringLiteral("*")}}};
}

} // namespace zelvo
