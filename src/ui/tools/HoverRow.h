#pragma once

#include <QFrame>
#include <QList>

class QAbstractButton;

namespace zelvo {

// A row whose action buttons show only while the pointer is over it or the keyboard is inside it. The hidden
// buttons keep their room, so the row's text never jumps.
class HoverRow : public QFrame {
    Q_OBJECT

public:
    explicit HoverRow(QWidget* parent = nullptr);

    void addHoverAction(QAbstractButton* action);
    // Keyboard focus on this widget of the row shows the actions too, so they can be reached without a pointer.
    void watchFocusOf(QWidget* widget) { widget->installEventFilter(this); }
    bool actionsShown() const { return m_shown; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool focusInside() const;
    void showActions(bool show);

    QList<QAbstractButton*> m_actions;
    bool m_shown = false;
};

} // namespace zelvo
