#pragma once

#include "SqlValue.h"

#include <QByteArray>
#include <QHash>
#include <QJsonValue>
#include <QString>

#include <cmath>
#include <limits>
#include <optional>

struct sqlite3_stmt;

namespace zelvo {

// How one C++ field type travels to and from SQLite and JSON.
//   QString                 TEXT; a null QString is NULL (so a missing required text makes a NOT NULL insert fail)
//   double, qint64          REAL, INTEGER; required numbers
//   std::optional<double>   REAL or NULL
//   std::optional<qint64>   INTEGER or NULL
template <class M> struct FieldTraits;

namespace detail {
QString readText(sqlite3_stmt* stmt, int column);
bool columnIsNull(sqlite3_stmt* stmt, int column);
double readDouble(sqlite3_stmt* stmt, int column);
qint64 readInteger(sqlite3_stmt* stmt, int column);

// Reads the texts of one result column so that rows repeating a text (a status, a currency, an account or category
// name, a company id) share one QString instead of each allocating its own copy: a long list then costs less to
// build and to hold. A column that turns out to hold more than maxTexts different texts (ids, dates, notes) is
// read plainly from then on. The values are exactly those of readText; sharing is invisible to their users, as
// QString copies on write.
class SharedTexts {
public:
    static constexpr qsizetype maxTexts = 256;

    QString read(sqlite3_stmt* stmt, int column);

private:
    QHash<QByteArray, QString> m_texts;
    bool m_plain = false;
};
} // namespace detail

template <> struct FieldTraits<QString> {
    static constexpr bool requiredInJson = false;
    static QString read(sqlite3_stmt* stmt, int column) { return detail::readText(stmt, column); }
    static SqlValue toSql(const QString& value) { return textValue(value); }
    static QJsonValue toJson(const QString& value)
    {
        return value.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(value);
    }
    static bool fromJson(const QJsonValue& json, QString& out)
    {
        if (json.isNull() || json.isUndefined()) {
            out = QString();
            return true;
        }
        if (!json.isString())
            return false;
        out = json.toString();
        return true;
    }
    static constexpr const char* typeName = "text";
};

template <> struct FieldTraits<double> {
    static constexpr bool requiredInJson = true;
    static double read(sqlite3_stmt* stmt, int column) { return detail::readDouble(stmt, column); }
    static SqlValue toSql(double value) { return value; }
    static QJsonValue toJson(double value) { return value; }
    static bool fromJson(const QJsonValue& json, double& out)
    {
        if (!json.isDouble())
            return false;
        out = json.toDouble();
        return true;
    }
    static constexpr const char* typeName = "number";
};

template <> struct FieldTraits<qint64> {
    static constexpr bool requiredInJson = true;
    static qint64 read(sqlite3_stmt* stmt, int column) { return detail::readInteger(stmt, column); }
    static SqlValue toSql(qint64 value) { return value; }
    static QJsonValue toJson(qint64 value) { return value; }
    static bool fromJson(const QJsonValue& json, qint64& out)
    {
        if (json.isBool()) { // flags are written as true/false by callers and stored as 1/0
            out = json.toBool() ? 1 : 0;
            return true;
        }
        if (!json.isDouble())
            return false;
        // Converting a double outside qint64's range (or NaN, or an infinity) is undefined behaviour, so the
        // range is checked first. Both bounds are powers of two, exact as doubles; NaN fails both comparisons.
        const double d = json.toDouble();
        constexpr double lowest = -9223372036854775808.0;     // -2^63, the smallest qint64
        constexpr double pastLargest = 9223372036854775808.0; // 2^63, one past the largest qint64
        static_assert(lowest == static_cast<double>(std::numeric_limits<qint64>::min()));
        if (!(d >= lowest && d < pastLargest) || std::trunc(d) != d)
            return false;
        out = static_cast<qint64>(d);
        return true;
    }
    static constexpr const char* typeName = "integer";
};

template <class V> struct FieldTraits<std::optional<V>> {
    static constexpr bool requiredInJson = false;
    static std::optional<V> read(sqlite3_stmt* stmt, int column)
    {
        if (detail::columnIsNull(stmt, column))
            return std::nullopt;
        return FieldTraits<V>::read(stmt, column);
    }
    static SqlValue toSql(const std::optional<V>& value) { return value ? FieldTraits<V>::toSql(*value) : SqlValue{}; }
    static QJsonValue toJson(const std::optional<V>& value)
    {
        return value ? FieldTraits<V>::toJson(*value) : QJsonValue(QJsonValue::Null);
    }
    static bool fromJson(const QJsonValue& json, std::optional<V>& out)
    {
        if (json.isNull() || json.isUndefined()) {
            out.reset();
            return true;
        }
        V value{};
        if (!FieldTraits<V>::fromJson(json, value))
            return false;
        out = value;
        return true;
    }
    static constexpr const char* typeName = FieldTraits<V>::typeName;
};

} // namespace zelvo
