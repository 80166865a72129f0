/*
 * Builds the tool view's context menu from the engine's standard one. When the right-click was on
 * a link, it adds an entry at the top that hands the link to the Opener and shows any failure in
 * an alert.
 */
#include "ToolBrowser.h"

#include "host/Opener.h"
#include "storage/Error.h"
#include "storage/Logging.h"
#include "ui/widgets/MessageBoxes.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QWebEngineContextMenuRequest>

namespace zelvo {

ToolBrowser::ToolBrowser(Opener& opener, QWidget* parent)
    : QWebEngineView(parent)
    , m_opener(opener)
{
    setObjectName(QStringLiteral("toolBrowser"));
}

void ToolBrowser::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    // popup returns at once, so the menu deletes itself when closed rather than when this method
    // ends.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QWebEngineContextMenuRequest* request = lastContextMenuRequest();
    // With no request, or a click off a link, the address is empty and the plain standard menu is
    // shown.
    const QUrl link = request ? request->linkUrl() : QUrl();
    if (link.isValid() && !link.isEmpty()) {
        QAction* first = menu->actions().isEmpty() ? nullptr : menu->actions().constFirst();
        auto* open = new QAction(tr("Open link in browser"), menu);
        open->setObjectName(QStringLiteral("openLinkInBrowser"));
        connect(open, &QAction::triggered, this, [this, link] {
            try {
                m_opener.openUrl(link.toString());
            } catch (const Error& error) {
                qCWarning(lcWeb).noquote() << "opening a link in the browser failed:" << error.message();
                MessageBoxes::alert(this, error.message());
            }
        });
        // A null first appends to the empty menu; otherwise the entry goes before the first
        // standard entry, with a separator between them.
        menu->insertAction(first, open);
        if (first)
            menu->insertSeparator(first);
    }
    menu->popup(event->globalPos());
}

} // namespace zelvo
