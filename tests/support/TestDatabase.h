#pragma once

#include "storage/Connection.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace zelvo::test {

// A temporary application data directory (installed as the data directory for the test's lifetime) holding
// zelvo.db with every migration applied, and a connection to it.
class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();

    Connection& connection() { return *m_connection; }
    QString dataDir() const { return m_dir.path(); }
    QString databasePath() const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Connection> m_connection;
};

// A temporary data directory without a database, installed as the data directory for the guard's lifetime.
class TestDataDir {
public:
    TestDataDir();
    ~TestDataDir();
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

} // namespace zelvo::test
