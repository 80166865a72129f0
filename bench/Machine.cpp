/*
 * Gathers facts about the machine and this process for the report. procValue reads the first
 * matching "key: value" line of a /proc file, and residentKiB and machineDescription build on it;
 * the rest comes from Qt, SQLite and the compiler's own macros. Where /proc cannot be read, the
 * readings give "unknown" or zero.
 */
#include "Machine.h"

#include <QFile>
#include <QStorageInfo>
#include <QSysInfo>
#include <QThread>

#include <sqlite3.h>

namespace zelvo::bench {

namespace {

// Picked at compile time. Clang is tested first, since it also defines the GCC macros.
QString compiler()
{
#if defined(__clang__)
    return QStringLiteral("clang " __clang_version__);
#else
    return QStringLiteral("g++ " __VERSION__);
#endif
}

} // namespace

QString procValue(const char* file, const char* key)
{
    QFile proc(QString::fromLatin1(file));
    if (!proc.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    for (const QByteArray& line : proc.readAll().split('\n')) {
        const qsizetype colon = line.indexOf(':');
        // colon > 0 skips lines without a key. The key is trimmed, so cpuinfo's "model name"
        // followed by a tab still matches.
        if (colon > 0 && line.left(colon).trimmed() == key)
            return QString::fromUtf8(line.mid(colon + 1).trimmed());
    }
    return QStringLiteral("unknown");
}

void resetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Takes the number before the unit, so "123456 kB" gives 123456 and "unknown" gives 0.
qint64 residentKiB(const char* key) { return procValue("/proc/self/status", key).split(u' ').first().toLongLong(); }

QStringList machineDescription(const QString& dataDir)
{
    // MemTotal is in kB, so two divisions by 1024 give GiB: 16303412 kB is about 15.5 GiB.
    const double memoryGiB = procValue("/proc/meminfo", "MemTotal").split(u' ').first().toDouble() / 1024 / 1024;
    const QStorageInfo storage(dataDir);
    return {
        QStringLiteral("CPU: %1").arg(procValue("/proc/cpuinfo", "model name")),
        QStringLiteral("Cores: %1 (logical)").arg(QThread::idealThreadCount()),
        QStringLiteral("RAM: %1 GiB").arg(memoryGiB, 0, 'f', 1),
        QStringLiteral("OS: %1, kernel %2").arg(QSysInfo::prettyProductName(), QSysInfo::kernelVersion()),
        QStringLiteral("SQLite: %1").arg(QString::fromLatin1(sqlite3_libversion())),
        QStringLiteral("Qt: %1").arg(QString::fromLatin1(qVersion())),
        QStringLiteral("Compiler: %1").arg(compiler()),
        QStringLiteral("Build type: %1").arg(QStringLiteral(ZELVO_BUILD_TYPE)),
        QStringLiteral("Data directory file system: %1 on %2")
            .arg(QString::fromUtf8(storage.fileSystemType()), QString::fromUtf8(storage.device())),
    };
}

} // namespace zelvo::bench
