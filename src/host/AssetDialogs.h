#pragma once

// The asset flows that start with a file dialog. They live with the dialogs, not with the asset records: the
// records layer stores and lists assets and never asks the user anything. The GUI passes its native dialogs,
// the command line the answer it was given.

#include <QString>

#include <optional>

namespace zelvo {

class FileDialogs;

// The name a copy is proposed under: the original file name, or "file" without one.
QString proposedCopyName(const QString& originalFilename);
// Asks where to save a copy (proposing the name, or "file" without one) and copies the file there. False when the
// dialog is cancelled, and nothing is copied.
bool save_asset_copy(FileDialogs& dialogs, const QString& sourcePath, const QString& proposedName);
// Asks for an image and copies it into the assets folder; the stored path, or none when cancelled.
std::optional<QString> pick_logo_image(FileDialogs& dialogs);

} // namespace zelvo
