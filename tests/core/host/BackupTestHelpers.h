#pragma once

// What the backup tests share: dumps of a database and a folder to compare, and archives made by hand.

#include "backup/TarWriter.h"
#include "storage/Connection.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>

#include <gtest/gtest.h>

namespace zelvo::test {

using Dump = std::map<QString, QStringList>; // table -> its rows as text, sorted

inline QString rowText(const SqlRow& row)
{
    QStringList cells;
    for (const SqlValue& value : row.values) {
        if (const auto* text = std::get_if<QString>(&value))
            cells.append(u'"' + *text + u'"');
        else if (const auto* integer = std::get_if<qint64>(&value))
            cells.append(QString::number(*integer));
        else if (const auto* real = std::get_if<double>(&value))
            cells.append(QString::number(*real, 'g', 17));
        else if (const auto* blob = std::get_if<QByteArray>(&value))
            cells.append(QString::fromLatin1(blob->toHex()));
        else
            cells.append(QStringLiteral("null"));
    }
    return cells.join(u'|');
}

// Every row of every table, the migrations' bookkeeping included.
inline Dump dumpTables(Connection& connection)
{
    Dump dump;
    for (const SqlRow& table :
         // The full-text indexes and their own tables hold data derived from the tables compared here, laid out by
         // the order of the writes; searchIndexesAgree checks them against their tables instead.
         connection.select("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                           "AND name NOT LIKE '%\\_search%' ESCAPE '\\'")) {
        const QString name = std::get<QString>(table.values[0]);
        QStringList rows;
        for (const SqlRow& row : connection.select("SELECT * FROM \"" + name.toUtf8() + "\""))
            rows.append(rowText(row));
        rows.sort();
        dump[name] = rows;
    }
    return dump;
}

// Every full-text index matches the rows of its table (SQLite's own check fails the statement otherwise).
inline bool searchIndexesAgree(Connection& connection)
{
    const auto tables = connection.select("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE "
                                          "'%\\_search' ESCAPE '\\'");
    for (const SqlRow& table : tables) {
        const QByteArray name = std::get<QString>(table.values[0]).toUtf8();
        connection.execute("INSERT INTO \"" + name + "\" (\"" + name + "\") VALUES ('integrity-check')");
    }
    return !tables.isEmpty();
}

inline std::map<QString, QByteArray> dumpFolder(const QString& folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        files[QDir(folder).relativeFilePath(file.fileName())] = file.readAll();
    }
    return files;
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QByteArray manifest(qint64 schemaVersion = 11, const QString& format = QStringLiteral("zelvo-backup"))
{
    return QJsonDocument(QJsonObject{{QStringLiteral("format"), format},
                                     {QStringLiteral("formatVersion"), 1},
                                     {QStringLiteral("schemaVersion"), schemaVersion}})
        .toJson();
}

inline QByteArray tarOf(const QList<std::pair<QString, QByteArray>>& members, bool finished = true)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TarWriter tar(buffer);
    for (const auto& [path, bytes] : members)
        tar.addData(path, bytes, 0);
    if (finished)
        tar.finish();
    return buffer.data();
}

} // namespace zelvo::test
