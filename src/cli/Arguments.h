#pragma once

#include "storage/ChangeSet.h"
#include "storage/Error.h"
#include "storage/Record.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

namespace zelvo::cli {

// The JSON argument object of one operation, with typed getters that report a missing or mistyped argument as
// an ArgumentError naming the key.
class Arguments {
public:
    explicit Arguments(QJsonObject json)
        : m_json(std::move(json))
    {}

    const QJsonObject& json() const { return m_json; }
    bool has(const QString& key) const { return m_json.contains(key) && !m_json.value(key).isNull(); }

    // Required text.
    QString text(const QString& key) const;
    // Text that may be missing or null (a null QString then).
    QString optionalText(const QString& key) const;
    double number(const QString& key) const;
    std::optional<double> optionalNumber(const QString& key) const;
    bool flag(const QString& key, bool fallback) const;
    QStringList textList(const QString& key) const;
    QJsonObject object(const QString& key) const;
    QJsonArray array(const QString& key) const;

    // The whole argument object as a record keyed by column names.
    template <Described T> T record() const { return recordFromJson<T>(m_json); }

    // A nested object as a record keyed by column names (an item of a list, an input under a key).
    template <Described T> T record(const QString& key) const { return recordFromJson<T>(object(key)); }

    // A change set under a key ("changes"), keyed by column names.
    template <TableRecord T> ChangeSet<T> changes(const QString& key = QStringLiteral("changes")) const
    {
        return ChangeSet<T>::fromJson(object(key));
    }

private:
    QJsonValue required(const QString& key) const;

    QJsonObject m_json;
};

// The JSON null an operation prints for "no record" or "no value".
inline QJsonValue nothing() { return QJsonValue(QJsonValue::Null); }

// The argument keys a described record or filter accepts: its column (or member) names.
template <Described T> QStringList keysOf()
{
    QStringList keys;
    forEachColumn<T>([&](const auto& c) { keys.append(QLatin1String(c.name)); });
    return keys;
}

// The keys a create accepts: the record's columns without the generated id and timestamps.
template <Described T> QStringList inputKeysOf()
{
    QStringList keys = keysOf<T>();
    keys.removeAll(QStringLiteral("id"));
    keys.removeAll(QStringLiteral("created_at"));
    keys.removeAll(QStringLiteral("updated_at"));
    return keys;
}

} // namespace zelvo::cli
