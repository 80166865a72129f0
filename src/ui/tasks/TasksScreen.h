#pragma once

#include "ui/context/Reads.h"

#include "records/Tasks.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace zelvo {

class AppContext;
class EmptyState;
class QueryObserver;
class ReadFailureView;
class StatusBoard;
class TaskCardRenderer;
class TaskFilterColumn;
class TaskForm;
class TaskListView;

// /tasks: the filter column, the task list or board, and the side pane with the new-task form, the selected
// task's edit form, or a hint. The view state starts over whenever the screen is opened.
class TasksScreen : public QWidget {
    Q_OBJECT

public:
    enum class View { List, Board };

    explicit TasksScreen(AppContext& context, QWidget* parent = nullptr);
    ~TasksScreen() override;

    View view() const { return m_view; }
    void setView(View view);
    const QString& selectedId() const { return m_selectedId; }
    void select(const QString& id);
    void openNewTaskForm();

    TaskFilterColumn* filters() const { return m_filters; }
    TaskListView* list() const { return m_list; }
    StatusBoard* board() const { return m_board; }
    QLabel* countLabel() const { return m_count; }
    QPushButton* listButton() const { return m_listButton; }
    QPushButton* boardButton() const { return m_boardButton; }
    QPushButton* newTaskButton() const { return m_newTask; }
    QStackedWidget* pane() const { return m_pane; }
    TaskForm* newTaskForm() const { return m_newForm; }
    TaskForm* editTaskForm() const { return m_editForm; }
    QPushButton* deleteButton() const { return m_delete; }
    // Which pane shows: "new", "edit" or "hint".
    QString paneState() const;
    QPushButton* filtersButton() const { return m_filtersButton; }
    ReadFailureView* readFailureView() const { return m_bodyView; }
    // On narrow windows the filter column folds away behind a "Filters" button, leaving the list room.
    bool isCompact() const { return m_compact; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildHead(QVBoxLayout* column);
    void buildPane(QHBoxLayout* row);
    TaskFilter currentFilter() const;
    void observeTasks();
    void readListWindow();
    void readMoreRows();
    void readColumnWindow(std::size_t column);
    void readMoreCards(const QString& status);
    void observeSelected();
    void watchReads();
    void showTasks();
    void showColumn(std::size_t column);
    void showCount();
    void showPane();
    void choosePane();
    void toggleDone(const QString& id, bool done);
    void moveOnBoard(const QString& id, const QString& status);
    void deleteSelected();
    const TaskRow* findTask(const QString& id) const;

    AppContext& m_context;
    View m_view = View::List;
    QString m_selectedId;
    bool m_newFormOpen = false;

    TaskFilterColumn* m_filters = nullptr;
    QLabel* m_count = nullptr;
    QPushButton* m_listButton = nullptr;
    QPushButton* m_boardButton = nullptr;
    QPushButton* m_newTask = nullptr;
    QPushButton* m_filtersButton = nullptr;
    QWidget* m_paneFrame = nullptr;
    bool m_compact = false;
    bool m_filtersOpen = false;
    QStackedWidget* m_body = nullptr;
    ReadFailureView* m_bodyView = nullptr;
    TaskListView* m_list = nullptr;
    StatusBoard* m_board = nullptr;
    std::shared_ptr<TaskCardRenderer> m_cards;
    EmptyState* m_empty = nullptr;

    QStackedWidget* m_pane = nullptr;
    TaskForm* m_newForm = nullptr;
    TaskForm* m_editForm = nullptr;
    QPushButton* m_delete = nullptr;
    QWidget* m_hint = nullptr;
    QWidget* m_newPage = nullptr;
    QWidget* m_editPage = nullptr;

    // The list is read a window at a time: its first rows, and more as the user scrolls; each board column likewise.
    // The counts are read apart, so the head and the column heads show every task, not only those read.
    static constexpr qsizetype firstWindow = 100;
    static constexpr qsizetype pageSize = 300;
    static constexpr qsizetype firstCards = 50;
    static constexpr qsizetype cardsPage = 100;
    struct ColumnWindow {
        QString status;
        qsizetype limit = firstCards;
        Query<QList<TaskRow>> rows;
        Query<qint64> count;
    };

    qsizetype m_limit = firstWindow;
    Query<QList<TaskRow>> m_tasks;
    Query<qint64> m_taskCount;
    std::vector<ColumnWindow> m_columns;
    // The selected task's row while the filtered list holds it, read apart for a task outside the rows read.
    Query<std::optional<TaskRow>> m_selectedRow;
    QString m_editShowing; // the task whose data the edit form holds
};

} // namespace zelvo
