/*
 * Checks tool addresses and stores tool categories and tabs, each placed last in its list when
 * created. toolAddressProblem gates what create_tool_tab may store by returning a message, or
 * empty text when the address is accepted. isToolNavigationAllowed separately decides which pages
 * a loaded tool may go to. Each create counts the existing rows and inserts under one transaction,
 * and that count becomes the new row's order_index.
 */
#include "Tools.h"

#include "storage/Error.h"
#include "storage/RecordWrites.h"
#include "storage/Transaction.h"

#include <QUrl>

namespace zelvo {

namespace {

// The authority part as typed ("user:pw@host:8080" of "https://user:pw@host:8080/x"): QUrl drops an empty user
// information ("https://@host"), and an "@" there would still show a different host to the eye.
QStringView typedAuthority(const QString& url)
{
    const qsizetype start = url.indexOf(u"://");
    if (start < 0)
        return {};
    const QStringView rest = QStringView(url).mid(start + 3);
    qsizetype end = 0;
    while (end < rest.size() && rest[end] != u'/' && rest[end] != u'?' && rest[end] != u'#')
        ++end;
    return rest.left(end);
}

} // namespace

QString toolAddressProblem(const QString& url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme();
    // Strict parsing, an http or https scheme and a non-empty host are all required, and any
    // failure gives the same message.
    if (!parsed.isValid() || (scheme != u"http" && scheme != u"https") || parsed.host().isEmpty())
        return QStringLiteral("url must be a web address starting with http:// or https://");
    if (!parsed.userInfo().isEmpty() || typedAuthority(url).contains(u'@'))
        return QStringLiteral("url must not contain a user name or password");
    return {};
}

bool isToolNavigationAllowed(const QUrl& url)
{
    const QString scheme = url.scheme();
    if (scheme == u"http" || scheme == u"https")
        return url.isValid() && !url.host().isEmpty();
    // Every other scheme is refused except the exact blank page.
    return url == QUrl(QStringLiteral("about:blank"));
}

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
    // With three categories stored, the new one gets order_index 3; an empty table gives 0.
    category.orderIndex = connection.selectValue<qint64>("SELECT count(*) FROM tool_categories").value_or(0);
    category = createRecord(connection, category);
    transaction.commit();
    return category;
}

void delete_tool_category(Connection& connection, const QString& id) { deleteRecord<ToolCategory>(connection, id); }

ToolTab create_tool_tab(Connection& connection, const QString& categoryId, const QString& label, const QString& url)
{
    // The address is checked before the transaction opens, so a refused url writes nothing.
    if (const QString problem = toolAddressProblem(url); !problem.isEmpty())
        throw ArgumentError(problem);
    Transaction transaction(connection);
    ToolTab tab;
    tab.categoryId = categoryId;
    tab.label = label;
    tab.url = url;
    // Counted within the category only, so each category numbers its tabs from 0.
    tab.orderIndex =
        connection.selectValue<qint64>("SELECT count(*) FROM tool_tabs WHERE category_id = ?", {categoryId})
            .value_or(0);
    tab = createRecord(connection, tab);
    transaction.commit();
    return tab;
}

void delete_tool_tab(Connection& connection, const QString& id) { deleteRecord<ToolTab>(connection, id); }

} // namespace zelvo
