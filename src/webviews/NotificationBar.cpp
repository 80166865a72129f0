/*
 * Shows one web page notification at a time as a clickable bar. present() takes ownership, closes
 * any earlier notification and starts the auto-hide timer. A left click forwards to the
 * notification, and any button release, the close button or the timer dismisses it. The
 * notification's own closed signal also hides the bar.
 */
#include "NotificationBar.h"

#include "ui/widgets/Buttons.h"
#include "ui/widgets/Icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QWebEngineNotification>

namespace zelvo {

NotificationBar::NotificationBar(QWidget* parent)
    : QFrame(parent)
    , m_text(new QLabel(this))
    , m_hide(new QTimer(this))
{
    setObjectName(QStringLiteral("toolNotification"));
    setProperty("role", QStringLiteral("mutedBox"));
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    m_text->setObjectName(QStringLiteral("toolNotificationText"));
    m_text->setWordWrap(true);
    row->addWidget(m_text, 1);
    // Closing without opening what the notification is about: its own button, reachable by Tab.
    QPushButton* close = makeIconButton(IconName::Close, tr("Close notification"), ButtonVariant::Ghost, this);
    close->setObjectName(QStringLiteral("toolNotificationClose"));
    close->setCursor(Qt::ArrowCursor);
    connect(close, &QPushButton::clicked, this, &NotificationBar::dismiss);
    row->addWidget(close, 0, Qt::AlignTop);
    m_hide->setSingleShot(true);
    m_hide->setInterval(shownMs);
    connect(m_hide, &QTimer::timeout, this, &NotificationBar::dismiss);
    hide();
}

NotificationBar::~NotificationBar() = default;

void NotificationBar::present(std::unique_ptr<QWebEngineNotification> notification)
{
    // The old notification is closed before the new one is shown, since its closed signal hides
    // the bar; the show() below comes after it and wins.
    if (m_notification)
        m_notification->close();
    m_notification = std::move(notification);
    connect(m_notification.get(), &QWebEngineNotification::closed, this, [this] {
        hide();
        m_hide->stop();
    });
    // Title and message are HTML-escaped because the label text carries markup for the bold title.
    const QString title = m_notification->title().toHtmlEscaped();
    const QString message = m_notification->message().toHtmlEscaped();
    m_text->setText(message.isEmpty() ? QStringLiteral("<b>%1</b>").arg(title)
                                      : QStringLiteral("<b>%1</b> — %2").arg(title, message));
    m_notification->show();
    show();
    m_hide->start();
}

QString NotificationBar::text() const { return m_text->text(); }

void NotificationBar::mouseReleaseEvent(QMouseEvent* event)
{
    // Any button release dismisses the bar; only the left button also reports a click to the page.
    if (event->button() == Qt::LeftButton && m_notification)
        m_notification->click();
    dismiss();
}

void NotificationBar::dismiss()
{
    m_hide->stop();
    hide();
    if (m_notification)
        m_notification->close();
}

} // namespace zelvo
