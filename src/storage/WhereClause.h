#pragma once

#include "SqlValue.h"

#include <QByteArray>

namespace zelvo {

// Builds the WHERE part of a list statement from the members of a filter object. A member applies only when it
// is present and not empty; the conditions are joined with AND; no member selects every row. Values are bound.
class WhereClause {
public:
    // Adds "condition" (with one placeholder per value of `values`) when `value` is present and not empty.
    WhereClause& whenPresent(const QString& value, const char* condition)
    {
        if (!value.isEmpty())
            add(condition, {value});
        return *this;
    }

    // Adds a condition for `value` repeated once per placeholder (for "a = ? OR b = ?").
    WhereClause& whenPresent(const QString& value, const char* condition, int placeholders)
    {
        if (!value.isEmpty()) {
            SqlValues values;
            for (int i = 0; i < placeholders; ++i)
                values.append(value);
            add(condition, values);
        }
        return *this;
    }

    WhereClause& add(const char* condition, const SqlValues& values = {})
    {
        m_sql += m_sql.isEmpty() ? " WHERE " : " AND ";
        m_sql += condition;
        m_values += values;
        return *this;
    }

    const QByteArray& sql() const { return m_sql; }
    const SqlValues& values() const { return m_values; }

private:
    QByteArray m_sql;
    SqlValues m_values;
};

} // namespace zelvo
