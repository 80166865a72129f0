/*
 * Shows a flat list of task rows through a model, a delegate and the view. TaskListModel holds the
 * rows and grows or refreshes them in place when a new list continues the old one. TaskRowDelegate
 * gives every row the same height and hands painting to TaskRowPainter, taking selection, product
 * visibility and today's date from the view rather than from Qt's selection model. TaskListView
 * keeps the current row across refreshes, can size itself to fit all rows, and turns mouse presses
 * and keys into taskActivated and doneToggled.
 */
#include "TaskListView.h"

#include "ListWindow.h"
#include "TaskRowPainter.h"
#include "ValueLabels.h"
#include "records/ValueSets.h"
#include "storage/Clock.h"
#include "ui/theme/Density.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace zelvo {

namespace {
// A row and the gap below it.
int rowPitch() { return TaskRowPainter::rowHeight() + density::metrics().rowGap; }
} // namespace

// --- TaskListModel ---

int TaskListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_tasks.size()); }

// Supports three roles: the id, the title for display, and accessible text of the form "title,
// status label".
QVariant TaskListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_tasks.size())
        return {};
    const TaskRow& task = m_tasks[index.row()];
    switch (role) {
    case IdRole:
        return task.id;
    case Qt::DisplayRole:
        return task.title;
    case Qt::AccessibleTextRole:
        return QStringLiteral("%1, %2").arg(task.title, shownValueLabel(taskStatusOptions, task.status));
    default:
        return {};
    }
}

// Example: with 50 rows shown and 80 continuing rows arriving, rows 50..79 are inserted and rows
// 0..49 are marked changed.
void TaskListModel::setTasks(QList<TaskRow> tasks)
{
    // The same rows again (refreshed after a write) or a longer window of them (the user scrolled on) keep the
    // scroll position: the rows shown are updated in place and the new ones added below.
    const qsizetype shown = m_tasks.size();
    if (!continuesRows(m_tasks, tasks)) {
        // Any list that does not continue the shown rows replaces them wholesale, so scroll
        // position and current index are lost; TaskListView::setTasks restores the current row by
        // id.
        beginResetModel();
        m_tasks = std::move(tasks);
        endResetModel();
        return;
    }
    if (tasks.size() > shown) {
        beginInsertRows({}, int(shown), int(tasks.size() - 1));
        m_tasks = std::move(tasks);
        endInsertRows();
    } else {
        m_tasks = std::move(tasks);
    }
    Q_EMIT dataChanged(index(0), index(int(shown - 1)));
}

int TaskListModel::rowOf(const QString& id) const
{
    for (int i = 0; i < m_tasks.size(); ++i) {
        if (m_tasks[i].id == id)
            return i;
    }
    return -1;
}

// --- delegate ---

namespace {

// Reads selection, product visibility and today's date from the view at paint time, so the view's
// setters only need to repaint.
class TaskRowDelegate final : public QStyledItemDelegate {
public:
    TaskRowDelegate(const TaskListView& view, const TaskListModel& model)
        : QStyledItemDelegate(const_cast<TaskListView*>(&view))
        , m_view(view)
        , m_model(model)
    {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        // Every row gets the same height; together with setUniformItemSizes the view can lay out
        // long lists without asking each row.
        return {option.rect.width(), rowPitch()};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const TaskRow& task = m_model.task(index.row());
        TaskRowLook look;
        look.showProduct = m_view.showProduct();
        // Selection comes from the view's selected id, not from Qt's selection model, which is
        // switched off in the constructor.
        look.selected = task.id == m_view.selectedId();
        look.hovered = option.state & QStyle::State_MouseOver;
        look.focused = (option.state & QStyle::State_HasFocus) && m_view.hasFocus();
        look.today = m_view.today();
        const int half = density::metrics().rowGap / 2;
        // Shrinks the row by half the gap at top and bottom, so the visible gap appears between
        // rows; rowRect applies the same shrink.
        TaskRowPainter::paint(painter, option.rect.adjusted(0, half, 0, -half), task, look);
    }

private:
    const TaskListView& m_view;
    const TaskListModel& m_model;
};

} // namespace

// --- TaskListView ---

TaskListView::TaskListView(QWidget* parent)
    : QListView(parent)
    , m_today(Clock::current().today())
{
    setObjectName(QStringLiteral("taskList"));
    setModel(&m_model);
    // Selection is off, so Qt's highlight never appears; the highlighted row is the one matching
    // m_selectedId. Mouse tracking is on so hover states update without a button held.
    setItemDelegate(new TaskRowDelegate(*this, m_model));
    setUniformItemSizes(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFrameShape(QFrame::NoFrame);
    setStyleSheet(QStringLiteral("QListView { border: none; background: transparent; }"));
    viewport()->setAutoFillBackground(false);
    setAccessibleName(tr("Tasks"));
}

void TaskListView::setTasks(QList<TaskRow> tasks)
{
    // The current row is captured by id before the model may reset, then restored if that id is
    // still present.
    const QString current =
        currentIndex().isValid() ? currentIndex().data(TaskListModel::IdRole).toString() : QString();
    m_model.setTasks(std::move(tasks));
    if (const int row = m_model.rowOf(current); row >= 0)
        setCurrentIndex(m_model.index(row));
    updateFitHeight();
}

void TaskListView::setSelectedId(const QString& id)
{
    m_selectedId = id;
    if (const int row = m_model.rowOf(id); row >= 0)
        setCurrentIndex(m_model.index(row));
    viewport()->update();
}

void TaskListView::setShowProduct(bool show)
{
    m_showProduct = show;
    viewport()->update();
}

void TaskListView::setToday(QDate today)
{
    m_today = today;
    viewport()->update();
}

// Fitting turns off the vertical scroll bar and pins the height to the rows; unfitting only
// restores the bar and leaves the last fixed height in place.
void TaskListView::setFitToContents(bool fit)
{
    m_fit = fit;
    setVerticalScrollBarPolicy(fit ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    updateFitHeight();
}

void TaskListView::updateFitHeight()
{
    if (!m_fit)
        return;
    // For example, three rows at a pitch of 56 give a fixed height of 170. The extra 2 px matches
    // sizeHint below.
    setFixedHeight(m_model.rowCount() * (rowPitch()) + 2);
}

QSize TaskListView::sizeHint() const
{
    if (m_fit)
        return {QListView::sizeHint().width(), m_model.rowCount() * (rowPitch()) + 2};
    return QListView::sizeHint();
}

QRect TaskListView::rowRect(int row) const
{
    const int half = density::metrics().rowGap / 2;
    return visualRect(m_model.index(row)).adjusted(0, half, 0, -half);
}

void TaskListView::changeEvent(QEvent* event)
{
    // A density change re-polishes the view: rows take their new height.
    if (event->type() == QEvent::StyleChange) {
        // Re-asks the delegate for row sizes, which depend on the current density.
        scheduleDelayedItemsLayout();
        updateFitHeight();
    }
    QListView::changeEvent(event);
}

QRect TaskListView::checkboxRect(int row) const { return TaskRowPainter::checkboxRect(rowRect(row)); }

void TaskListView::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    m_pressedCheckbox = QPersistentModelIndex();
    if (event->button() == Qt::LeftButton && index.isValid()) {
        setCurrentIndex(index);
        // The hit area is the 16 px box grown by 6 px on each side, a 28 px square. A press there
        // only arms the toggle, which fires on release.
        if (checkboxRect(index.row()).adjusted(-6, -6, 6, 6).contains(event->position().toPoint())) {
            m_pressedCheckbox = index;
            return;
        }
        // Any other left press on a row activates it at once. The base handler is skipped, so the
        // press never starts Qt's drag or changes selection.
        Q_EMIT taskActivated(index.data(TaskListModel::IdRole).toString());
        return;
    }
    QListView::mousePressEvent(event);
}

void TaskListView::mouseReleaseEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // The toggle fires only if the release lands on the same row as the press. A persistent index
    // keeps following that row if the model changes in between.
    if (m_pressedCheckbox.isValid() && index == m_pressedCheckbox) {
        const TaskRow& task = m_model.task(index.row());
        // Requests the opposite of the current state: a task that is not done asks to become done,
        // and a done task asks to be reopened.
        Q_EMIT doneToggled(task.id, task.status != doneStatus);
    }
    m_pressedCheckbox = QPersistentModelIndex();
    QListView::mouseReleaseEvent(event);
}

void TaskListView::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex index = currentIndex();
    if (index.isValid()) {
        // Space and Enter act only with a current row; other keys, including arrows, go to
        // QListView.
        if (event->key() == Qt::Key_Space) {
            const TaskRow& task = m_model.task(index.row());
            Q_EMIT doneToggled(task.id, task.status != doneStatus);
            return;
        }
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            Q_EMIT taskActivated(index.data(TaskListModel::IdRole).toString());
            return;
        }
    }
    QListView::keyPressEvent(event);
}

} // namespace zelvo
