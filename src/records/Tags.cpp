#include "Tags.h"

#include "storage/RecordWrites.h"

namespace zelvo {

QList<Tag> list_tags(Connection& connection) { return connection.selectAs<Tag>("SELECT * FROM tags ORDER BY name"); }

Tag create_tag(Connection& connection, const QString& name)
{
    Tag tag;
    tag.name = name;
    return createRecord(connection, tag);
}

QStringList get_task_tags(Connection& connection, const QString& taskId)
{
    QStringList ids;
    for (const SqlRow& row : connection.select("SELECT tag_id FROM task_tags WHERE task_id = ?", {taskId}))
        ids.append(std::get<QString>(row.values.at(0)));
    return ids;
}

void set_task_tags(Connection& connection, const QString& taskId, const QStringList& tagIds)
{
    replaceLinkSet(connection, {"task_tags", "task_id", "tag_id"}, taskId, tagIds);
}

} // namespace zelvo
