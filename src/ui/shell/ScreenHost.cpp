#include "ScreenHost.h"

#include "Router.h"
#include "ui/widgets/PageHeading.h"

#include <QScrollBar>
#include <QVBoxLayout>

namespace zelvo {

ScreenHost::ScreenHost(AppContext& context, Router& router, ScreenFactory factory, QWidget* parent)
    : QScrollArea(parent)
    , m_context(context)
    , m_router(router)
    , m_factory(std::move(factory))
{
    setObjectName(QStringLiteral("screenScroll"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(&m_router, &Router::pathChanged, this, &ScreenHost::showRoute);
    showRoute();
}

void ScreenHost::showRoute()
{
    QWidget* screen = m_factory ? m_factory(m_router.route(), m_context, m_router) : nullptr;
    if (!screen)
        screen = makePlaceholderScreen(m_router.route());
    screen->setObjectName(screen->objectName().isEmpty() ? QStringLiteral("screenPage") : screen->objectName());
    // The previous screen goes once control is back in the event loop: navigation often starts from a click on
    // one of its own buttons, which is still being handled.
    if (QWidget* previous = takeWidget()) {
        previous->hide();
        previous->deleteLater();
    }
    setWidget(screen);
    verticalScrollBar()->setValue(0);
}

QWidget* makePlaceholderScreen(const Route& route)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("placeholderScreen"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(32, 28, 32, 28);
    layout->addWidget(new PageHeading(screenTitle(route.screen), {}, page));
    layout->addStretch(1);
    return page;
}

} // namespace zelvo
