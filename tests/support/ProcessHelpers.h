#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

namespace zelvo::test {

// The whole content of a file (empty when it cannot be read), to show a file stayed byte for byte the same.
inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Another process holding a database's write lock for `holdMs` (tests/support/LockHolder.cpp). Null when the
// helper could not take the lock.
inline std::unique_ptr<QProcess> holdWriteLock(const QString& databasePath, int holdMs)
{
    auto process = std::make_unique<QProcess>();
    process->start(QStringLiteral(ZELVO_LOCK_HOLDER), {databasePath, QString::number(holdMs)});
    if (!process->waitForReadyRead(10000) || !process->readLine().startsWith("locked"))
        return nullptr;
    return process;
}

} // namespace zelvo::test
