/*
 * Shows a row's action buttons only while the pointer is over the row or keyboard focus is inside
 * it. Enter and leave events cover the pointer, and an event filter on each action and on each
 * watched widget covers focus. Both routes end in showActions, which stores the state in m_shown
 * so that an action added later starts out matching it.
 */
#include "HoverRow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEnterEvent>

namespace zelvo {

HoverRow::HoverRow(QWidget* parent)
    : QFrame(parent)
{
    setProperty("role", QStringLiteral("listRow"));
}

void HoverRow::addHoverAction(QAbstractButton* action)
{
    QSizePolicy keep = action->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    action->setSizePolicy(keep);
    action->setVisible(m_shown);
    action->installEventFilter(this);
    m_actions.append(action);
}

void HoverRow::enterEvent(QEnterEvent* event)
{
    showActions(true);
    QFrame::enterEvent(event);
}

void HoverRow::leaveEvent(QEvent* event)
{
    showActions(focusInside());
    QFrame::leaveEvent(event);
}

bool HoverRow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        showActions(true);
    else if (event->type() == QEvent::FocusOut)
        QMetaObject::invokeMethod(
            this, [this] { showActions(underMouse() || focusInside()); }, Qt::QueuedConnection);
    return QFrame::eventFilter(watched, event);
}

bool HoverRow::focusInside() const
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && isAncestorOf(focus);
}

void HoverRow::showActions(bool show)
{
    m_shown = show;
    for (QAbstractButton* action : std::as_const(m_actions))
        action->setVisible(show);
}

} // namespace zelvo
