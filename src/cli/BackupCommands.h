#pragma once

#include <QString>
#include <QStringList>

namespace zelvo::cli {

// backup FILE: writes a backup of the data directory (database and assets) to FILE and prints what it holds.
QString backupCommand(const QStringList& arguments);

// restore FILE: checks FILE, keeps the current data as a dated backup in the data directory, then restores FILE's
// database and assets. Prints where the previous data is kept. A bad file changes nothing.
QString restoreCommand(const QStringList& arguments);

} // namespace zelvo::cli
