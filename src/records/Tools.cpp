#include "Tools.h"

#include "storage/RecordWrites.h"
#include "storage/Transaction.h"

namespace zelvo {

QList<ToolCategory> list_tool_categories(Connection& connection)
{
    return connection.selectAs<ToolCategory>("SELECT * FROM tool_categories ORDER BY order_index, name");
}

QList<ToolTab> list_tool_tabs(Connection& connection)
{
    return connection.selectAs<ToolTab>("SELECT * FROM tool_tabs ORDER BY order_index, label");
}

ToolCategory create_tool_category(Connection& connection, const QString& name)
{
    // The count and the insert form one unit, so two creates never take the same place.
    Transaction transaction(connection);
    ToolCategory category;
    category.name = name;
    category.orderIndex = connection.selectValue<qint64>("SELECT count(*) FROM tool_categories").value_or(0);
    category = createRecord(connection, category);
    transaction.commit();
    return category;
}

void delete_tool_category(Connection& connection, const QString& id) { deleteRecord<ToolCategory>(connection, id); }

ToolTab create_tool_tab(Connection& connection, const QString& categoryId, const QString& label, const QString& url)
{
    Transaction transaction(connection);
    ToolTab tab;
    tab.categoryId = categoryId;
    tab.label = label;
    tab.url = url;
    tab.orderIndex =
        connection.selectValue<qint64>("SELECT count(*) FROM tool_tabs WHERE category_id = ?", {categoryId})
            .value_or(0);
    tab = createRecord(connection, tab);
    transaction.commit();
    return tab;
}

void delete_tool_tab(Connection& connection, const QString& id) { deleteRecord<ToolTab>(connection, id); }

} // namespace zelvo
