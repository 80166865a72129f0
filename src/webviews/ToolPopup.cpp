/*
 * Builds a pop-up window around a new ToolWebPage and ToolBrowser that share the opening tab's
 * profile and permission answers. The page's close, title and size requests are tied to the
 * window.
 */
#include "ToolPopup.h"

#include "ToolBrowser.h"
#include "ToolWebPage.h"

#include <QVBoxLayout>

namespace zelvo {

ToolPopup::ToolPopup(QWebEngineProfile* profile, ToolPermissions& permissions, Opener& opener, QWidget* owner)
    : QWidget(owner, Qt::Window)
    , m_page(new ToolWebPage(profile, permissions, this))
    , m_browser(new ToolBrowser(opener, this))
{
    setObjectName(QStringLiteral("toolPopup"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(520, 640);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_browser);
    m_browser->setPage(m_page);
    connect(m_page, &QWebEnginePage::windowCloseRequested, this, &QWidget::close);
    connect(m_page, &QWebEnginePage::titleChanged, this, &QWidget::setWindowTitle);
    connect(m_page, &QWebEnginePage::geometryChangeRequested, this, [this](const QRect& geometry) {
        // A requested size of 100 pixels or less in either direction is ignored, so the window
        // keeps its 520 by 640 default.
        if (geometry.width() > 100 && geometry.height() > 100)
            resize(geometry.size());
    });
}

ToolPopup::~ToolPopup()
{
    // The page goes before the profile it uses; the view goes before its page.
    delete m_browser;
    delete m_page;
}

} // namespace zelvo
