#pragma once

#include "Record.h"

#include <QList>

#include <type_traits>

namespace zelvo {

// The ordered column-value pairs of a partial update. Columns are named through the record's member pointers, so
// they always come from code and every value has its column's type:
//
//     ChangeSet<Task>().set(&Task::status, u"done"_s).set(&Task::doneDate, now)
template <TableRecord T> class ChangeSet {
public:
    struct Change {
        const char* column;
        SqlValue value;
    };

    template <class M> ChangeSet& set(M T::*member, std::type_identity_t<M> value)
    {
        const char* name = nullptr;
        forEachColumn<T>([&](const auto& c) {
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(c.member)>, M T::*>) {
                if (c.member == member)
                    name = c.name;
            }
        });
        Q_ASSERT_X(name, "ChangeSet::set", "member is not a described column");
        put(name, FieldTraits<M>::toSql(value));
        return *this;
    }

    bool isEmpty() const { return m_changes.isEmpty(); }
    const QList<Change>& changes() const { return m_changes; }

    // A change set from a JSON object keyed by column names (command line). The generated columns id, created_at
    // and updated_at cannot be changed.
    static ChangeSet fromJson(const QJsonObject& json)
    {
        ChangeSet result;
        for (auto it = json.begin(); it != json.end(); ++it) {
            const QString key = it.key();
            if (key == u"id" || key == u"created_at" || key == u"updated_at")
                throw ArgumentError(QStringLiteral("column %1 cannot be changed").arg(key));
            bool known = false;
            forEachColumn<T>([&](const auto& c) {
                using M = typename std::remove_cvref_t<decltype(c)>::Type;
                if (known || key != QLatin1String(c.name))
                    return;
                known = true;
                M value{};
                if (!FieldTraits<M>::fromJson(it.value(), value))
                    throw ArgumentError(
                        QStringLiteral("column %1 must be %2").arg(key, QLatin1String(FieldTraits<M>::typeName)));
                result.put(c.name, FieldTraits<M>::toSql(value));
            });
            if (!known)
                throw ArgumentError(QStringLiteral("unknown column: %1").arg(key));
        }
        return result;
    }

private:
    void put(const char* column, SqlValue value)
    {
        for (Change& change : m_changes) {
            if (std::strcmp(change.column, column) == 0) {
                change.value = std::move(value);
                return;
            }
        }
        m_changes.append({column, std::move(value)});
    }

    QList<Change> m_changes;
};

} // namespace zelvo
