#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <variant>

namespace zelvo {

// One value as SQLite stores it: NULL, INTEGER, REAL, TEXT or BLOB.
using SqlValue = std::variant<std::monostate, qint64, double, QString, QByteArray>;
using SqlValues = QList<SqlValue>;

inline bool isNull(const SqlValue& value) { return std::holds_alternative<std::monostate>(value); }

// Text binds TEXT, except a null QString, which binds NULL (wherever it is bound).
SqlValue textValue(const QString& text);

// Bridge binding of a JSON value: null binds NULL, text binds TEXT, a number binds REAL, and anything else
// (true/false, a list, an object) binds its JSON text.
SqlValue sqlValueFromJson(const QJsonValue& value);

// Bridge reading: NULL is null, INTEGER an integer, REAL a number, TEXT text, BLOB a list of byte values.
QJsonValue sqlValueToJson(const SqlValue& value);

// One row of a select: column names (shared by all rows of a result) and the values in column order.
struct SqlRow {
    std::shared_ptr<const QStringList> columns;
    QList<SqlValue> values;

    // The value of the named column or alias; nullptr when the row has no such column.
    const SqlValue* value(QStringView column) const;
};

struct ExecResult {
    qint64 rowsAffected = 0;
    qint64 lastInsertId = 0;
};

} // namespace zelvo
