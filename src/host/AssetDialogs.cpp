/*
 * Connects file dialogs to the asset commands: a chosen save path receives a copy of an asset, and
 * a chosen image is imported as a logo.
 */
#include "AssetDialogs.h"

#include "FileDialogs.h"
#include "commands/FileCommands.h"

namespace zelvo {

QString proposedCopyName(const QString& originalFilename)
{
    return originalFilename.isEmpty() ? QStringLiteral("file") : originalFilename;
}

bool save_asset_copy(FileDialogs& dialogs, const QString& sourcePath, const QString& proposedName)
{
    const std::optional<QString> destination = dialogs.saveFile(proposedCopyName(proposedName));
    // A cancelled dialog and an empty answer are both treated as a cancel.
    if (!destination || destination->isEmpty())
        return false;
    copy_asset_to(sourcePath, *destination);
    return true;
}

std::optional<QString> pick_logo_image(FileDialogs& dialogs)
{
    const std::optional<QString> chosen = dialogs.openFile({imagesFilter()});
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    return import_asset(*chosen).filePath;
}

} // namespace zelvo
