#pragma once

#include "storage/Record.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <initializer_list>

namespace zelvo {

// A query key: the record kind followed by the read's arguments ("tasks", {filter}; "companies", id; ...).
// Elements are texts, flags, numbers or filter objects. Two keys are equal when their elements are equal; a filter
// object holds only the members that have a value, so member order and unset members never matter, while a member
// set to empty text is a value of its own.
class QueryKey {
public:
    QueryKey() = default;
    QueryKey(std::initializer_list<QJsonValue> parts);
    explicit QueryKey(QJsonArray parts);

    QueryKey& append(const QJsonValue& part);
    QueryKey appended(const QJsonValue& part) const { return QueryKey(*this).append(part); }

    // True when this key begins with every element of `prefix`.
    bool startsWith(const QueryKey& prefix) const;

    const QJsonArray& parts() const { return m_parts; }
    qsizetype size() const { return m_parts.size(); }
    // Canonical text of the key (filter members sorted by name).
    QString toString() const;

    friend bool operator==(const QueryKey& a, const QueryKey& b) { return a.m_parts == b.m_parts; }

private:
    QJsonArray m_parts;
};

size_t qHash(const QueryKey& key, size_t seed = 0);

// The filter-object element of a key: the members of a described filter struct that have a value (a text member
// that is not null).
template <Described F> QJsonObject filterKey(const F& filter)
{
    QJsonObject json;
    forEachColumn<F>([&](const auto& c) {
        const QJsonValue value =
            FieldTraits<typename std::remove_cvref_t<decltype(c)>::Type>::toJson(filter.*(c.member));
        if (!value.isNull())
            json.insert(QLatin1String(c.name), value);
    });
    return json;
}

// A text element that stands for "no id": the id itself, or "all" when it is empty.
inline QJsonValue idOrAll(const QString& id) { return id.isEmpty() ? QStringLiteral("all") : id; }

} // namespace zelvo
