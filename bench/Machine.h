#pragma once

#include <QString>
#include <QStringList>

namespace zelvo::bench {

// What the figures were measured on, as "label: value" lines.
QStringList machineDescription(const QString& dataDir);

} // namespace zelvo::bench
