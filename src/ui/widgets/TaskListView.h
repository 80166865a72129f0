#pragma once

#include "records/Tasks.h"

#include <QAbstractListModel>
#include <QDate>
#include <QListView>

namespace zelvo {

// The rows of a task list.
class TaskListModel : public QAbstractListModel {
    Q_OBJECT

public:
    static constexpr int IdRole = Qt::UserRole + 1;

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void setTasks(QList<TaskRow> tasks);
    const QList<TaskRow>& tasks() const { return m_tasks; }
    const TaskRow& task(int row) const { return m_tasks.at(row); }
    int rowOf(const QString& id) const;

private:
    QList<TaskRow> m_tasks;
};

// A list of task rows, drawn by one delegate however long the list is. A click on a row selects the task; a
// click on its done box toggles it without selecting. Keyboard: arrows move, Enter selects, Space ticks.
class TaskListView : public QListView {
    Q_OBJECT

public:
    explicit TaskListView(QWidget* parent = nullptr);

    void setTasks(QList<TaskRow> tasks);
    const QList<TaskRow>& tasks() const { return m_model.tasks(); }

    // The highlighted task (a row drawn with a border and the accent background); empty for none.
    void setSelectedId(const QString& id);
    const QString& selectedId() const { return m_selectedId; }
    void setShowProduct(bool show);
    bool showProduct() const { return m_showProduct; }
    // The day overdue and due-today colours are measured against.
    void setToday(QDate today);
    QDate today() const { return m_today; }
    // Grows to show every row without scrolling (short lists inside cards).
    void setFitToContents(bool fit);

    // The rectangle of a row and of its done box, in viewport coordinates (tests drive clicks with them).
    QRect rowRect(int row) const;
    QRect checkboxRect(int row) const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void taskActivated(const QString& id);
    void doneToggled(const QString& id, bool done);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateFitHeight();

    TaskListModel m_model;
    QString m_selectedId;
    bool m_showProduct = true;
    bool m_fit = false;
    QDate m_today;
    QPersistentModelIndex m_pressedCheckbox;
};

} // namespace zelvo
