/*
 * Lists and creates tags and reads or replaces a task's tag ids. Each task operation hands the
 * task_tags link table to the shared link helpers.
 */
#include "Tags.h"

#include "storage/RecordWrites.h"

namespace zelvo {

namespace {

// task_tags links task_id to tag_id and serves both task tag functions.
const LinkTable taskTags{"task_tags", "task_id", "tag_id"};

} // namespace

QList<Tag> list_tags(Connection& connection) { return connection.selectAs<Tag>("SELECT * FROM tags ORDER BY name"); }

Tag create_tag(Connection& connection, const QString& name)
{
    Tag tag;
    tag.name = name;
    return createRecord(connection, tag);
}

QStringList get_task_tags(Connection& connection, const QString& taskId)
{
    return linkedIds(connection, taskTags, taskId);
}

void set_task_tags(Connection& connection, const QString& taskId, const QStringList& tagIds)
{
    replaceLinkSet(connection, taskTags, taskId, tagIds);
}

} // namespace zelvo
