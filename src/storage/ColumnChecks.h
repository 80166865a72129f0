#pragma once

// Checks of the values a write carries, column by column. A create's record and an update's change set are seen
// alike, as (column, value) pairs, so one check refuses the same value on either road.

#include "ChangeSet.h"
#include "Record.h"
#include "SqlValue.h"

#include <optional>

namespace zelvo {

// Calls check(column, value) for every column of a record about to be inserted.
template <TableRecord T, class Check> void checkColumns(const T& record, Check&& check)
{
    forEachColumn<T>([&](const auto& c) {
        using M = typename std::remove_cvref_t<decltype(c)>::Type;
        check(c.name, FieldTraits<M>::toSql(record.*(c.member)));
    });
}

// Calls check(column, value) for every change of an update.
template <TableRecord T, class Check> void checkColumns(const ChangeSet<T>& changes, Check&& check)
{
    for (const auto& change : changes.changes())
        check(change.column, change.value);
}

// The text of a value; nullptr for null and for anything that is not text.
inline const QString* textOf(const SqlValue& value) { return std::get_if<QString>(&value); }

// The number of a value (a real or an integer); none for null and for anything that is not a number.
inline std::optional<double> numberOf(const SqlValue& value)
{
    if (const double* real = std::get_if<double>(&value))
        return *real;
    if (const qint64* integer = std::get_if<qint64>(&value))
        return static_cast<double>(*integer);
    return std::nullopt;
}

} // namespace zelvo
