#pragma once

#include <QString>
#include <QStringList>

namespace zelvo::bench {

// What the figures were measured on, as "label: value" lines.
QStringList machineDescription(const QString& dataDir);
// The value of the first "key: value" line of a /proc file whose key is `key`; "unknown" without one.
QString procValue(const char* file, const char* key);

// Starts the peak resident memory (VmHWM) afresh at the current use, so the next reading shows the peak since.
void resetPeakResident();
// A memory figure of this process, in KiB ("VmRSS", "VmHWM").
qint64 residentKiB(const char* key);

} // namespace zelvo::bench
