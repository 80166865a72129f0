#pragma once

#include "records/Products.h"
#include "records/Tasks.h"
#include "ui/context/Reads.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace zelvo {

class AppContext;
class TaskListView;

// A channel-matrix cell opened: "{product} · {channel}", how long ago (or ahead) its last activity lies, and the
// pair's tasks as read-only rows (no selection, no ticking) in a list at most 320 pixels high; "New task" adds a
// task proposed for this product and channel.
class ChannelCellDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int maxListHeight = 320;

    ChannelCellDialog(AppContext& context, const ChannelMatrixRow& cell, QWidget* parent = nullptr);
    ~ChannelCellDialog() override;

    QLabel* titleLabel() const { return m_title; }
    QLabel* activityLabel() const { return m_activity; }
    TaskListView* taskList() const { return m_list; }
    QLabel* emptyText() const { return m_empty; }
    QPushButton* newTaskButton() const { return m_newTask; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showTasks();
    void newTask();

    AppContext& m_context;
    ChannelMatrixRow m_cell;
    QLabel* m_title;
    QLabel* m_activity;
    TaskListView* m_list;
    QLabel* m_empty;
    QPushButton* m_newTask;
    Query<QList<TaskRow>> m_tasks;
};

// "Last activity 3 days ago", "Last activity in 2 days", or "No activity yet".
QString lastActivityText(const QString& lastActivity, const QDateTime& now);

} // namespace zelvo
