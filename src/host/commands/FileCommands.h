#pragma once

// The native file commands. Every failure is a CommandError holding the operating system's description of it,
// except import_asset's "Invalid source path". None of them restricts the paths it is given: callers pass only
// paths the user chose in a dialog or paths read from asset records.

#include "storage/Record.h"

#include <QString>

#include <optional>
#include <tuple>

namespace zelvo {

struct ImportedAsset {
    QString filePath;
    QString originalFilename;

    static constexpr auto columns()
    {
        return std::tuple{column("file_path", &ImportedAsset::filePath),
                          column("original_filename", &ImportedAsset::originalFilename)};
    }
};

// Copies the file into the assets folder of the application data directory under a new name: a new UUID, "-"
// and the original file name.
ImportedAsset import_asset(const QString& sourcePath);

// Copies the bytes of sourcePath to destPath, creating or overwriting the destination.
void copy_asset_to(const QString& sourcePath, const QString& destPath);

// Removes the file; nothing at the path (or a path that cannot be examined) is success. A folder is an error.
void delete_asset_file(const QString& filePath);

// The whole file, which must be valid UTF-8.
QString read_text_file(const QString& path);

// Creates or replaces the file with the text as UTF-8; on failure the file is left as it was.
void write_text_file(const QString& destPath, const QString& contents);

// The last component of a path, as import_asset names its copy; none for an empty path, a root, or a path that
// ends in "..".
std::optional<QString> sourceFileName(const QString& path);

} // namespace zelvo
