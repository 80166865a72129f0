#pragma once

// Records are plain structs that describe their columns once:
//
//     struct Tag {
//         static constexpr const char* table = "tags";
//         QString id;
//         QString name;
//         static constexpr auto columns() { return std::tuple{column("id", &Tag::id), column("name", &Tag::name)}; }
//     };
//
// The description drives reading rows into structs, inserts, typed change sets and JSON, so a column name only
// ever comes from code. List rows with joined columns derive from the table record and append their aliases.

#include "Error.h"
#include "FieldTraits.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

#include <array>
#include <cstring>
#include <tuple>
#include <utility>

struct sqlite3_stmt;

namespace zelvo {

template <class C, class M> struct Column {
    const char* name;
    M C::*member;
    using Type = M;
};

template <class C, class M> constexpr Column<C, M> column(const char* name, M C::*member) { return {name, member}; }

template <class T>
concept Described = requires
{
    T::columns();
};

template <class T>
concept TableRecord = Described<T> && requires
{
    T::table;
};

template <Described T> constexpr std::size_t columnCount = std::tuple_size_v<decltype(T::columns())>;

template <Described T, class F> constexpr void forEachColumn(F&& fn)
{
    std::apply([&](const auto&... columns) { (fn(columns), ...); }, T::columns());
}

template <Described T> constexpr bool hasColumn(const char* name)
{
    bool found = false;
    forEachColumn<T>([&](const auto& c) {
        if (std::string_view(c.name) == std::string_view(name))
            found = true;
    });
    return found;
}

namespace detail {

template <class T> using ColumnSetter = void (*)(T&, sqlite3_stmt*, int, SharedTexts&);

template <class T, std::size_t I>
void setColumn(T& record, sqlite3_stmt* stmt, int column, [[maybe_unused]] SharedTexts& texts)
{
    constexpr auto c = std::get<I>(T::columns());
    using M = typename std::remove_cvref_t<decltype(c)>::Type;
    if constexpr (std::is_same_v<M, QString>)
        record.*(c.member) = texts.read(stmt, column);
    else
        record.*(c.member) = FieldTraits<M>::read(stmt, column);
}

template <class T, std::size_t... Is> constexpr auto columnSetters(std::index_sequence<Is...>)
{
    return std::array<ColumnSetter<T>, sizeof...(Is)>{&setColumn<T, Is>...};
}

template <class T, std::size_t... Is> constexpr auto columnNames(std::index_sequence<Is...>)
{
    return std::array<const char*, sizeof...(Is)>{std::get<Is>(T::columns()).name...};
}

const char* resultColumnName(sqlite3_stmt* stmt, int column);
int resultColumnCount(sqlite3_stmt* stmt);

} // namespace detail

// Maps the result columns of one prepared statement to a record's fields once, then fills records row by row.
// Result columns the record does not describe are ignored; fields without a result column keep their default. Text
// fields are read through SharedTexts, so the rows of one read share the texts they repeat.
template <Described T> class RecordReader {
public:
    explicit RecordReader(sqlite3_stmt* stmt)
    {
        static constexpr auto setters = detail::columnSetters<T>(std::make_index_sequence<columnCount<T>>{});
        static constexpr auto names = detail::columnNames<T>(std::make_index_sequence<columnCount<T>>{});
        const int count = detail::resultColumnCount(stmt);
        for (int i = 0; i < count; ++i) {
            const char* name = detail::resultColumnName(stmt, i);
            for (std::size_t j = 0; j < names.size(); ++j) {
                if (std::strcmp(names[j], name) == 0) {
                    m_bindings.push_back({i, setters[j], {}});
                    break;
                }
            }
        }
    }

    void read(sqlite3_stmt* stmt, T& record)
    {
        for (auto& binding : m_bindings)
            binding.setter(record, stmt, binding.column, binding.texts);
    }

private:
    struct Binding {
        int column;
        detail::ColumnSetter<T> setter;
        detail::SharedTexts texts;
    };
    std::vector<Binding> m_bindings;
};

template <Described T> QJsonObject toJson(const T& record)
{
    QJsonObject json;
    forEachColumn<T>([&](const auto& c) {
        using M = typename std::remove_cvref_t<decltype(c)>::Type;
        json.insert(QLatin1String(c.name), FieldTraits<M>::toJson(record.*(c.member)));
    });
    return json;
}

template <Described T> QJsonArray toJson(const QList<T>& records)
{
    QJsonArray array;
    for (const T& record : records)
        array.append(toJson(record));
    return array;
}

template <Described T> QJsonValue toJson(const std::optional<T>& record)
{
    return record ? QJsonValue(toJson(*record)) : QJsonValue(QJsonValue::Null);
}

// Reads a record from a JSON object keyed by column names. Keys that name no column, values of the wrong type and
// missing required numbers are argument errors; a missing text or optional value is null.
template <Described T> T recordFromJson(const QJsonObject& json)
{
    for (auto it = json.begin(); it != json.end(); ++it) {
        bool known = false;
        forEachColumn<T>([&](const auto& c) { known = known || it.key() == QLatin1String(c.name); });
        if (!known)
            throw ArgumentError(QStringLiteral("unknown field: %1").arg(it.key()));
    }
    T record{};
    forEachColumn<T>([&](const auto& c) {
        using M = typename std::remove_cvref_t<decltype(c)>::Type;
        const QString key = QLatin1String(c.name);
        if (!json.contains(key)) {
            if constexpr (FieldTraits<M>::requiredInJson)
                throw ArgumentError(QStringLiteral("missing field: %1").arg(key));
            return;
        }
        if (!FieldTraits<M>::fromJson(json.value(key), record.*(c.member)))
            throw ArgumentError(
                QStringLiteral("field %1 must be %2").arg(key, QLatin1String(FieldTraits<M>::typeName)));
    });
    return record;
}

} // namespace zelvo
