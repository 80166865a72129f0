#pragma once

// Mouse events sent straight to a widget, for drags that QTest's mouse functions cannot hold across widgets.

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace zelvo::test {

// Sends one mouse event to `receiver` with a position given relative to `relativeTo` (the press grabs the mouse, so
// every move and the release go to the pressed widget, wherever the pointer is).
inline void sendMouse(QWidget* receiver, QEvent::Type type, QWidget* relativeTo, QPoint pos, Qt::MouseButtons held)
{
    const QPoint global = relativeTo->mapToGlobal(pos);
    QMouseEvent event(type, receiver->mapFromGlobal(global), global,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(receiver, &event);
}

} // namespace zelvo::test
