/*
 * Compares a live database's schema with the one its migrations would build. Both schemas are read
 * from sqlite_master into SchemaObject lists whose statements have their whitespace collapsed. The
 * reference schema comes from running the chosen migrations on a fresh in-memory database. Entries
 * are paired by type and name, and anything unpaired or unequal becomes one line of text.
 */
#include "SchemaComparison.h"

#include "Connection.h"

#include <QRegularExpression>

#include <algorithm>

namespace zelvo {

namespace {

QString normalized(const QString& sql)
{
    // The pattern is static, so it is compiled once and shared by every call.
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // A null statement stays null instead of becoming empty, keeping SQLite's own indexes equal on
    // both sides; "CREATE  TABLE t\n(a)" becomes "CREATE TABLE t (a)".
    return sql.isNull() ? QString() : QString(sql).replace(blanks, QStringLiteral(" ")).trimmed();
}

QString textAt(const SqlRow& row, int column)
{
    // A NULL or non-text cell reads as a null QString.
    const auto* text = std::get_if<QString>(&row.values[column]);
    return text ? *text : QString();
}

QString describe(const SchemaObject& object) { return object.type + u' ' + object.name; }

} // namespace

QList<SchemaObject> schemaObjects(Connection& connection)
{
    QList<SchemaObject> objects;
    const QList<SqlRow> rows =
        connection.select("SELECT type, name, tbl_name, sql FROM sqlite_master "
                          "WHERE name NOT LIKE 'sqlite\\_stat%' ESCAPE '\\' ORDER BY type, name");
    for (const SqlRow& row : rows)
        objects.append({textAt(row, 0), textAt(row, 1), textAt(row, 2), normalized(textAt(row, 3))});
    return objects;
}

QList<SchemaObject> referenceSchema(const QList<Migration>& migrations, qint64 version)
{
    QList<Migration> upTo;
    // Migrations newer than the version are dropped, and the rest keep their given order.
    std::copy_if(migrations.begin(), migrations.end(), std::back_inserter(upTo),
                 [version](const Migration& m) { return m.version <= version; });
    // The in-memory database belongs to this connection alone and is discarded when the function
    // returns.
    const std::unique_ptr<Connection> empty = Connection::open(QStringLiteral(":memory:"));
    runMigrations(*empty, upTo);
    return schemaObjects(*empty);
}

QStringList schemaDifferences(Connection& connection, const QList<Migration>& migrations, qint64 version)
{
    const QList<SchemaObject> expected = referenceSchema(migrations, version);
    const QList<SchemaObject> actual = schemaObjects(connection);
    const auto find = [](const QList<SchemaObject>& in, const SchemaObject& like) {
        return std::find_if(in.begin(), in.end(),
                            [&](const SchemaObject& o) { return o.type == like.type && o.name == like.name; });
    };
    QStringList differences;
    // An object with the same type and name but a different table or statement counts as changed
    // rather than extra.
    for (const SchemaObject& object : actual) {
        const auto match = find(expected, object);
        if (match == expected.end())
            differences.append(QStringLiteral("an extra %1").arg(describe(object)));
        else if (*match != object)
            differences.append(QStringLiteral("a changed %1").arg(describe(object)));
    }
    // This second pass finds what the live database lacks, so those lines come after every extra
    // and changed one.
    for (const SchemaObject& object : expected) {
        if (find(actual, object) == actual.end())
            differences.append(QStringLiteral("no %1").arg(describe(object)));
    }
    return differences;
}

} // namespace zelvo
