#pragma once

#include "storage/Connection.h"
#include "storage/Record.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zelvo {

// A free label shared by tasks and transactions; names are unique (case-sensitive). Tags are never deleted.
struct Tag {
    static constexpr const char* table = "tags";

    QString id;
    QString name;

    static constexpr auto columns() { return std::tuple{column("id", &Tag::id), column("name", &Tag::name)}; }
};

// Every tag, by name.
QList<Tag> list_tags(Connection& connection);
// A new tag; a name that exists already fails on the unique name and creates nothing.
Tag create_tag(Connection& connection, const QString& name);
// The ids of the task's tags, in no defined order.
QStringList get_task_tags(Connection& connection, const QString& taskId);
// Replaces the task's tag set with tagIds, in one transaction: a failing id (no such tag) leaves the old set.
void set_task_tags(Connection& connection, const QString& taskId, const QStringList& tagIds);

} // namespace zelvo
