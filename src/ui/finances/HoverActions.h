#pragma once

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QPushButton>

namespace zelvo {

// The edit and delete buttons of a card or row, shown while the pointer is over their owner or the keyboard focus
// is inside it. Out of sight they are drawn empty rather than hidden: a hidden button leaves the Tab chain, so the
// keyboard could reach it only from inside the owner and only backwards. (Header only: it needs no signals.)
class HoverActions : public QObject {
public:
    HoverActions(QWidget* owner, const QList<QPushButton*>& buttons)
        : QObject(owner)
        , m_owner(owner)
        , m_buttons(buttons)
    {
        for (QPushButton* button : m_buttons)
            m_icons.append(button->icon());
        owner->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this] { update(); });
        update();
    }

    bool isShown() const { return m_shown; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_owner && (event->type() == QEvent::Enter || event->type() == QEvent::Leave))
            update();
        return QObject::eventFilter(watched, event);
    }

private:
    void update()
    {
        const QWidget* focus = QApplication::focusWidget();
        const bool shown = m_owner->underMouse() || (focus && m_owner->isAncestorOf(focus));
        if (shown == m_shown)
            return;
        m_shown = shown;
        // A blank icon of the same size rather than none keeps the buttons' size, so nothing beside them moves. The
        // pointer cannot reach a blank button without showing it first, so its clicks need no guard.
        for (qsizetype i = 0; i < m_buttons.size(); ++i)
            m_buttons[i]->setIcon(shown ? m_icons[i] : blankIcon(m_buttons[i]->iconSize()));
    }

    static QIcon blankIcon(const QSize& size)
    {
        QPixmap blank(size);
        blank.fill(Qt::transparent);
        return QIcon(blank);
    }

    QWidget* m_owner;
    QList<QPushButton*> m_buttons;
    QList<QIcon> m_icons;
    bool m_shown = true;
};

} // namespace zelvo
