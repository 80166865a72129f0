#pragma once

#include "Record.h"

#include <QList>

#include <cstring>
#include <optional>

#include <type_traits>

namespace zelvo {

// The ordered column-value pairs of a partial update. Columns are named through the record's member pointers, so
// they always come from code and every value has its column's type:
//
//     ChangeSet<Task>().set(&Task::status, u"done"_s).set(&Task::doneDate, now)
//
// A form's save narrows its change set to what the user edited with editedSince(loaded): the result names only the
// columns whose value differs from the row the form was loaded with, remembers each one's loaded value, and is
// guarded, so updateRecord refuses it when the row is gone or one of those columns was changed by another writer.
template <TableRecord T> class ChangeSet {
public:
    struct Change {
        const char* column;
        SqlValue value;
        std::optional<SqlValue> loaded; // the value the form was loaded with (guarded change sets only)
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
    bool isGuarded() const { return m_guarded; }

    // The changes whose value differs from `loaded`'s, each carrying its loaded value; guarded (see above). Changes
    // of id, created_at and updated_at are dropped.
    ChangeSet editedSince(const T& loaded) const
    {
        ChangeSet result;
        result.m_guarded = true;
        forEachColumn<T>([&](const auto& c) {
            using M = typename std::remove_cvref_t<decltype(c)>::Type;
            if (isGeneratedColumn(c.name))
                return;
            for (const Change& change : m_changes) {
                if (std::strcmp(change.column, c.name) != 0)
                    continue;
                SqlValue before = FieldTraits<M>::toSql(loaded.*(c.member));
                if (!(before == change.value))
                    result.m_changes.append(Change{c.name, change.value, std::move(before)});
            }
        });
        return result;
    }

    // Every described column of `edited` that differs from `loaded`, guarded: what a form that holds the whole
    // row writes.
    static ChangeSet edited(const T& loaded, const T& edited)
    {
        ChangeSet all;
        forEachColumn<T>([&](const auto& c) {
            using M = typename std::remove_cvref_t<decltype(c)>::Type;
            all.put(c.name, FieldTraits<M>::toSql(edited.*(c.member)));
        });
        return all.editedSince(loaded);
    }

    // A change set from a JSON object keyed by column names (command line). The generated columns id, created_at
    // and updated_at cannot be changed.
    static ChangeSet fromJson(const QJsonObject& json)
    {
        ChangeSet result;
        for (auto it = json.begin(); it != json.end(); ++it) {
            const QString key = it.key();
            if (isGeneratedColumn(key.toLatin1().constData()))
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
    static bool isGeneratedColumn(const char* column)
    {
        return std::strcmp(column, "id") == 0 || std::strcmp(column, "created_at") == 0 ||
               std::strcmp(column, "updated_at") == 0;
    }

    void put(const char* column, SqlValue value)
    {
        for (Change& change : m_changes) {
            if (std::strcmp(change.column, column) == 0) {
                change.value = std::move(value);
                return;
            }
        }
        m_changes.append(Change{column, std::move(value), std::nullopt});
    }

    QList<Change> m_changes;
    bool m_guarded = false;
};

} // namespace zelvo
