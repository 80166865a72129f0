#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace zelvo {

class Connection;

struct Migration {
    qint64 version;
    QString description;
    QByteArray sql;
};

// The schema's forward-only migrations, read from the scripts compiled into the program. A released
// script is never edited, not even in a comment: its SHA-384 digest is checked on every start.
QList<Migration> builtinMigrations();

// The bookkeeping table that records applied migrations.
inline constexpr const char* migrationsTable = "_zelvo_migrations";

// Applies the pending migrations in version order, each in its own transaction. Throws DatabaseError with the
// runner's texts; a stop leaves every earlier migration applied and committed.
void runMigrations(Connection& connection, const QList<Migration>& migrations);

} // namespace zelvo
