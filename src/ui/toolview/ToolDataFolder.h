#pragma once

#include <QString>
#include <QStringList>

namespace zelvo::ToolDataFolder {

// The browser data folder of a tool tab: `webviews/<tab id>` in the application data directory. Throws CommandError
// when the data directory cannot be determined or the id is not a plain folder name (an id from a changed database
// must never point the folder, or its removal, anywhere else).
QString path(const QString& tabId);
// The same, created with any missing parents.
QString ensure(const QString& tabId);
// Removes the folder with everything in it; nothing when it does not exist. Throws CommandError on failure.
void remove(const QString& tabId);
// The tab ids that have a folder.
QStringList tabIds();

} // namespace zelvo::ToolDataFolder
