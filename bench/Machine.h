#pragma once

#include <QString>
#include <QStringList>

namespace zelvo::bench {

// What the figures were measured on, as "label: value" lines.
QStringList machineDescription(const QString& dataDir);
// The value of the first "key: value" line of a /proc file whose key is `key`; "unknown" without one.
QString procValue(const char* file, const char* key);

} // namespace zelvo::bench
