#pragma once

#include "Migrations.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zelvo {

class Connection;

// One entry of a database's schema (sqlite_master): a table, index, trigger or view with its statement, whose
// runs of blanks are made one space (the comparison is about what the statement does, not how it is laid out).
struct SchemaObject {
    QString type;
    QString name;
    QString table;
    QString sql; // null for the indexes SQLite makes itself (primary keys, UNIQUE)

    friend bool operator==(const SchemaObject&, const SchemaObject&) = default;
};

// The schema of `connection`, sorted by type and name. SQLite's statistics tables (sqlite_stat1 and the like,
// made by ANALYZE) are left out: they hold no data of ours and no behaviour.
QList<SchemaObject> schemaObjects(Connection& connection);

// The schema the migrations up to and including `version` make in an empty database.
QList<SchemaObject> referenceSchema(const QList<Migration>& migrations, qint64 version);

// What `connection`'s schema has that the migrations up to `version` would not make, and what it lacks, one line
// each ("an extra trigger wipe_transactions", "a changed table tasks", "no index idx_tasks_status"); empty when
// the two are the same.
QStringList schemaDifferences(Connection& connection, const QList<Migration>& migrations, qint64 version);

} // namespace zelvo
