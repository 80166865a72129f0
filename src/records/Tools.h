#pragma once

#include "storage/Connection.h"
#include "storage/Record.h"

#include <QList>
#include <QString>
#include <QUrl>

namespace zelvo {

// A group of tool tabs. Categories and tabs are never edited or reordered after creation.
struct ToolCategory {
    static constexpr const char* table = "tool_categories";

    QString id;
    QString name;
    QString icon; // always null
    qint64 orderIndex = 0;

    static constexpr auto columns()
    {
        return std::tuple{column("id", &ToolCategory::id), column("name", &ToolCategory::name),
                          column("icon", &ToolCategory::icon), column("order_index", &ToolCategory::orderIndex)};
    }
};

// A web tool the user opens inside the main window: a label and a URL.
struct ToolTab {
    static constexpr const char* table = "tool_tabs";

    QString id;
    QString categoryId;
    QString label;
    QString url;
    qint64 orderIndex = 0;
    QString createdAt;

    static constexpr auto columns()
    {
        return std::tuple{column("id", &ToolTab::id),
                          column("category_id", &ToolTab::categoryId),
                          column("label", &ToolTab::label),
                          column("url", &ToolTab::url),
                          column("order_index", &ToolTab::orderIndex),
                          column("created_at", &ToolTab::createdAt)};
    }
};

// Every category by order_index, then name.
QList<ToolCategory> list_tool_categories(Connection& connection);
// Every tab of every category by order_index, then label.
QList<ToolTab> list_tool_tabs(Connection& connection);
// A new category placed after the existing ones (order_index = how many exist before it).
ToolCategory create_tool_category(Connection& connection, const QString& name);
// Its tabs go with it.
void delete_tool_category(Connection& connection, const QString& id);
// Empty when a tool tab can show the address; otherwise the message: only http and https addresses with a host
// open in a tool tab (javascript:, file: and the like would run or read something other than a web page), and an
// address carrying a user name or password is refused, since it would keep that secret in the clear.
// Every road a tab's address takes (created, shown, restored from a backup) goes through this one check.
QString toolAddressProblem(const QString& url);
// Whether a page inside a tool tab may go to `url`: http and https only, plus the empty page "about:blank" that
// pop-ups start from. file:, qrc:, view-source:, chrome:, data: and javascript: pages would show or run something
// other than the tool's own web page.
bool isToolNavigationAllowed(const QUrl& url);
// A new tab placed after the category's existing tabs (order_index = how many the category has before it). Refuses
// (ArgumentError) an address toolAddressProblem objects to.
ToolTab create_tool_tab(Connection& connection, const QString& categoryId, const QString& label, const QString& url);
void delete_tool_tab(Connection& connection, const QString& id);

} // namespace zelvo
