#pragma once

#include <QString>

#include <optional>

namespace zelvo::AppPaths {

// The application data directory: the per-user roaming application data folder joined with the identifier
// (Linux: $XDG_DATA_HOME/com.zelvo.marketing, by default ~/.local/share/com.zelvo.marketing). Everything the
// program stores lives under it. Nothing when the platform folder cannot be determined.
std::optional<QString> dataDir();

// Points the data directory elsewhere (the command line's --data-dir, and every test). Empty restores the default.
void setDataDirOverride(const QString& directory);

// The data directory, created when missing. Throws CommandError when it cannot be determined or created.
QString ensureDataDir();

// The folder of stored asset files and logos inside the data directory (which may not exist yet). Nothing when the
// data directory cannot be determined.
std::optional<QString> assetsDir();

inline const QString databaseFileName = QStringLiteral("zelvo.db");
inline const QString assetsFolderName = QStringLiteral("assets");
inline const QString webviewsFolderName = QStringLiteral("webviews");

} // namespace zelvo::AppPaths
