#pragma once

#include "records/Templates.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace zelvo {

// One task line of the template editor: the title box, the offset in days (an empty box counts as 0, negative
// means before the start), the priority, buttons that move the line up or down, and a trash button.
class TemplateLineRow : public QWidget {
    Q_OBJECT

public:
    explicit TemplateLineRow(QWidget* parent = nullptr);

    QLineEdit* titleInput() const { return m_title; }
    QLineEdit* offsetInput() const { return m_offset; }
    QComboBox* prioritySelect() const { return m_priority; }
    QPushButton* upButton() const { return m_up; }
    QPushButton* downButton() const { return m_down; }
    QPushButton* removeButton() const { return m_remove; }

    // The line as typed: the title as typed, the offset (0 when empty), the priority.
    TemplateTaskInput line() const;
    void setMovable(bool up, bool down);

Q_SIGNALS:
    void moveUpRequested();
    void moveDownRequested();
    void removeRequested();

private:
    QLineEdit* m_title;
    QLineEdit* m_offset;
    QComboBox* m_priority;
    QPushButton* m_up;
    QPushButton* m_down;
    QPushButton* m_remove;
};

} // namespace zelvo
