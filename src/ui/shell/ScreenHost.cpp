#include "ScreenHost.h"

#include "storage/Logging.h"
#include "ui/navigation/Router.h"

#include <QApplication>
#include <QEvent>
#include <QScrollBar>
#include <QTimer>

namespace zelvo {

namespace {

// A window that is not painted soon (started minimized, or never exposed) still gets its screen.
constexpr int firstScreenFallbackMs = 500;

} // namespace

ScreenHost::ScreenHost(AppContext& context, Router& router, ScreenFactory factory, FirstScreen first, QWidget* parent)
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
    if (first == FirstScreen::Now) {
        showRoute();
        return;
    }
    m_waitingForFirstPaint = true;
    viewport()->installEventFilter(this);
    // For a window that is never painted; a timer of its own, so a test can wait for it to have fired.
    auto* fallback = new QTimer(this);
    fallback->setObjectName(QStringLiteral("firstScreenFallback"));
    fallback->setSingleShot(true);
    connect(fallback, &QTimer::timeout, this, &ScreenHost::showFirstScreen);
    fallback->start(firstScreenFallbackMs);
}

bool ScreenHost::eventFilter(QObject* watched, QEvent* event)
{
    // The screen is built once this paint is over, from the event loop, so it never holds up the frame.
    if (m_waitingForFirstPaint && watched == viewport() && event->type() == QEvent::Paint) {
        viewport()->removeEventFilter(this);
        QMetaObject::invokeMethod(this, &ScreenHost::showFirstScreen, Qt::QueuedConnection);
    }
    return QScrollArea::eventFilter(watched, event);
}

void ScreenHost::showFirstScreen()
{
    if (!m_waitingForFirstPaint)
        return;
    viewport()->removeEventFilter(this);
    showRoute();
}

void ScreenHost::showRoute()
{
    m_waitingForFirstPaint = false;
    QWidget* screen = m_factory(m_router.route(), m_context, m_router);
    if (!screen) {
        // A route the factory does not know: an empty page and a line in the log, never a crash.
        qCWarning(lcUi) << "no screen for the path" << m_router.path();
        screen = new QWidget;
    }
    screen->setObjectName(screen->objectName().isEmpty() ? QStringLiteral("screenPage") : screen->objectName());
    // When the focus was in the previous screen (the user navigated with the mouse), it moves into the new one:
    // hiding the old screen would otherwise pass it to the first sidebar link, ringed as if tabbed to.
    const QWidget* focused = QApplication::focusWidget();
    const bool focusWasInScreen = widget() && focused && widget()->isAncestorOf(focused);
    if (focusWasInScreen)
        setFocus(Qt::OtherFocusReason);
    // The previous screen goes once control is back in the event loop: navigation often starts from a click on
    // one of its own buttons, which is still being handled.
    if (QWidget* previous = takeWidget()) {
        previous->hide();
        previous->deleteLater();
    }
    setWidget(screen);
    verticalScrollBar()->setValue(0);
    if (focusWasInScreen)
        screen->setFocus(Qt::OtherFocusReason);
}

} // namespace zelvo
