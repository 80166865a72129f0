/*
 * Runs the tasks screen: a filter column, a body that stacks the task list, the status board and
 * an empty state, and a side pane that stacks the new-task form, the edit form and a hint. Every
 * filter or view change goes through observeTasks. It replaces the reads (the list window, or one
 * window and one count per board column, plus a head count and the selected task's row) and hands
 * the new set to the read-failure view through watchReads. Each read's change signal lands in
 * showTasks, showColumn, showCount or showPane, which draw from whatever data has arrived so far.
 * Ticks, board moves and deletes are written through runWrite.
 */
#include "TasksScreen.h"

#include "TaskCardRenderer.h"
#include "TaskFilterColumn.h"
#include "records/ValueSets.h"
#include "storage/Clock.h"
#include "ui/context/AppContext.h"
#include "ui/context/MarketingReads.h"
#include "ui/feedback/ReadFailureView.h"
#include "ui/feedback/WriteFeedback.h"
#include "ui/forms/TaskForm.h"
#include "ui/prefs/UiPreferences.h"
#include "ui/theme/Density.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/Card.h"
#include "ui/widgets/IconLabel.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/StatusBoard.h"
#include "ui/widgets/TaskListView.h"
#include "ui/widgets/ValueLabels.h"
#include "ui/widgets/ValueSetColors.h"
#include "ui/widgets/VerticalScrollArea.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zelvo {

namespace {

constexpr int paneWidth = 360;

// Builds one board column per entry of taskStatusOptions, in that order, each with the option's
// key, shown label and status colour. The constructor fills m_columns in the same order, so board
// column i and m_columns[i] name the same status.
QList<BoardColumn> taskStatusColumns()
{
    QList<BoardColumn> columns;
    for (const ValueOption& option : taskStatusOptions)
        columns.append(
            {QString::fromLatin1(option.key), shownLabel(option), taskStatusColor(QString::fromLatin1(option.key))});
    return columns;
}

QLabel* paneHeading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setProperty("role", QStringLiteral("cardTitle"));
    return label;
}

// Names of the undo steps of a tick and a board move.
QString doneLabel(const TaskRow* task, bool done)
{
    // A task not found among the rows read arrives here as a null pointer, and the step then
    // carries an empty title.
    return stepLabel(done ? QObject::tr("Mark task done") : QObject::tr("Mark task not done"),
                     task ? task->title : QString());
}

QString moveLabel(const TaskRow* task) { return stepLabel(QObject::tr("Move task"), task ? task->title : QString()); }

} // namespace

TasksScreen::TasksScreen(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_cards(std::make_shared<TaskCardRenderer>())
{
    // One window per status, in the order of taskStatusOptions, each starting at firstCards rows
    // with no reads yet; observeTasks starts the reads.
    for (const ValueOption& option : taskStatusOptions)
        m_columns.push_back({QString::fromLatin1(option.key), firstCards, {}, {}});
    setObjectName(QStringLiteral("tasksScreen"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(density::pageMargins());
    row->setSpacing(24);

    // The filter column starts on the product the preferences hold as active, so the first reads
    // already use it.
    m_filters = new TaskFilterColumn(m_context, m_context.preferences().activeProductId(), this);
    row->addWidget(m_filters);

    auto* column = new QVBoxLayout;
    column->setSpacing(12);
    buildHead(column);

    m_body = new QStackedWidget(this);
    m_list = new TaskListView(m_body);
    m_list->setToday(Clock::current().today());
    m_board = new StatusBoard(taskStatusColumns(), m_cards, m_body);
    m_cards->setToday(Clock::current().today());
    m_empty = new EmptyState(IconName::TodoList, tr("No tasks match these filters."), {}, m_body);
    m_body->addWidget(m_list);
    m_body->addWidget(m_board);
    m_body->addWidget(m_empty);
    // The failure view wraps the whole body stack; watchReads keeps the list of queries it watches
    // current.
    m_bodyView = new ReadFailureView(m_body, this);
    column->addWidget(m_bodyView, 1);
    row->addLayout(column, 1);

    buildPane(row);

    connect(m_filters, &TaskFilterColumn::filterChanged, this, &TasksScreen::observeTasks);
    connect(m_list, &TaskListView::taskActivated, this, &TasksScreen::select);
    connect(m_list, &TaskListView::doneToggled, this, &TasksScreen::toggleDone);
    connect(m_board, &StatusBoard::cardClicked, this, &TasksScreen::select);
    connect(m_board, &StatusBoard::moveRequested, this, &TasksScreen::moveOnBoard);
    // Queued: a scroll may happen while a read's result is being shown, and the next window replaces that read.
    connect(m_board, &StatusBoard::moreWanted, this, &TasksScreen::readMoreCards, Qt::QueuedConnection);
    // The threshold is one viewport above the end: with a maximum of 2000 and a viewport 500 high,
    // any value from 1500 on reads more. Queued like moreWanted, so the new read starts after the
    // scroll has been handled.
    connect(
        m_list->verticalScrollBar(), &QScrollBar::valueChanged, this,
        [this](int value) {
            // Near the end of the rows read: read the next window.
            if (value >= m_list->verticalScrollBar()->maximum() - m_list->viewport()->height())
                readMoreRows();
        },
        Qt::QueuedConnection);
    // The reads must exist before showPane, which looks up the selection in them; with nothing
    // selected yet the pane shows its hint.
    observeTasks();
    showPane();
}

TasksScreen::~TasksScreen() = default;

void TasksScreen::buildHead(QVBoxLayout* column)
{
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    m_filtersButton = makeButton(tr("Filters"), ButtonVariant::Outline, this, ButtonSize::Small);
    m_filtersButton->setObjectName(QStringLiteral("toggleFilters"));
    m_filtersButton->setCheckable(true);
    m_filtersButton->hide();
    // The choice only matters while compact: on a wide window the filter column stays visible
    // whatever m_filtersOpen holds, and the remembered choice applies again on the next narrow
    // resize.
    connect(m_filtersButton, &QPushButton::clicked, this, [this](bool open) {
        m_filtersOpen = open;
        m_filters->setVisible(!m_compact || m_filtersOpen);
    });
    head->addWidget(m_filtersButton);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("taskCount"));
    m_count->setProperty("role", QStringLiteral("muted"));
    head->addWidget(m_count);
    head->addStretch(1);

    m_listButton = makeButton(tr("List"), ButtonVariant::Secondary, this, ButtonSize::Small);
    m_listButton->setObjectName(QStringLiteral("listView"));
    m_listButton->setAccessibleName(tr("List"));
    m_listButton->setIcon(Icons::icon(IconName::List));
    m_boardButton = makeButton(tr("Board"), ButtonVariant::Ghost, this, ButtonSize::Small);
    m_boardButton->setObjectName(QStringLiteral("boardView"));
    m_boardButton->setAccessibleName(tr("Board"));
    m_boardButton->setIcon(Icons::icon(IconName::Board));
    head->addWidget(m_listButton);
    head->addWidget(m_boardButton);
    head->addSpacing(8);
    connect(m_listButton, &QPushButton::clicked, this, [this] { setView(View::List); });
    connect(m_boardButton, &QPushButton::clicked, this, [this] { setView(View::Board); });

    m_newTask = makeButton(tr("New task"), ButtonVariant::Primary, this, ButtonSize::Small);
    m_newTask->setObjectName(QStringLiteral("newTask"));
    m_newTask->setAccessibleName(tr("New task"));
    m_newTask->setIcon(Icons::icon(IconName::Plus, IconRole::PrimaryForeground));
    head->addWidget(m_newTask);
    connect(m_newTask, &QPushButton::clicked, this, &TasksScreen::openNewTaskForm);
    column->addLayout(head);
}

void TasksScreen::buildPane(QHBoxLayout* row)
{
    // The pages go into m_pane in a fixed order (new form 0, edit form 1, hint 2), and paneState,
    // showPane and choosePane all rely on those indices.
    auto* frame = new Card(this);
    m_paneFrame = frame;
    frame->setObjectName(QStringLiteral("taskPane"));
    frame->setFixedWidth(paneWidth);
    m_pane = new QStackedWidget(frame);
    frame->body()->addWidget(m_pane);

    // New task.
    m_newPage = new QWidget(m_pane);
    auto* newColumn = new QVBoxLayout(m_newPage);
    newColumn->setContentsMargins(0, 0, 0, 0);
    newColumn->setSpacing(14);
    newColumn->addWidget(paneHeading(tr("New task"), m_newPage));
    m_newForm = new TaskForm(m_context, TaskForm::Layout::Inline, m_newPage);
    m_newForm->setObjectName(QStringLiteral("newTaskForm"));
    newColumn->addWidget(m_newForm, 1);
    // Setting m_editShowing to the new id makes choosePane keep this form rather than restart it,
    // and keeps it open while the new task is not yet found among the rows read.
    connect(m_newForm, &TaskForm::saved, this, [this](const Task& created) {
        // The new task is selected at once, so its edit form appears.
        m_newFormOpen = false;
        m_selectedId = created.id;
        m_list->setSelectedId(created.id);
        m_editForm->startEdit(created);
        m_editShowing = created.id;
        observeSelected();
        watchReads();
        showPane();
    });

    // Edit task.
    m_editPage = new QWidget(m_pane);
    auto* editColumn = new QVBoxLayout(m_editPage);
    editColumn->setContentsMargins(0, 0, 0, 0);
    editColumn->setSpacing(14);
    auto* editHead = new QHBoxLayout;
    editHead->addWidget(paneHeading(tr("Edit task"), m_editPage));
    editHead->addStretch(1);
    m_delete =
        makeIconButton(IconName::Trash, tr("Delete task"), ButtonVariant::Ghost, m_editPage, IconRole::Destructive);
    m_delete->setObjectName(QStringLiteral("deleteTask"));
    editHead->addWidget(m_delete);
    editColumn->addLayout(editHead);
    m_editForm = new TaskForm(m_context, TaskForm::Layout::Inline, m_editPage);
    m_editForm->setObjectName(QStringLiteral("editTaskForm"));
    editColumn->addWidget(m_editForm, 1);
    connect(m_delete, &QPushButton::clicked, this, &TasksScreen::deleteSelected);

    // Hint.
    m_hint = new QWidget(m_pane);
    m_hint->setObjectName(QStringLiteral("taskPaneHint"));
    auto* hintColumn = new QVBoxLayout(m_hint);
    hintColumn->addStretch(1);
    hintColumn->addWidget(new IconLabel(IconName::TodoList, IconRole::Muted, 32, m_hint), 0, Qt::AlignHCenter);
    auto* hintText = new QLabel(tr("Select a task to see details, or create a new one."), m_hint);
    hintText->setProperty("role", QStringLiteral("muted"));
    hintText->setAlignment(Qt::AlignCenter);
    hintText->setWordWrap(true);
    hintColumn->addWidget(hintText);
    hintColumn->addStretch(2);

    // The forms scroll up and down only: they lay out within the pane's width at every window size.
    auto wrap = [this](QWidget* page) {
        auto* scroll = new VerticalScrollArea(m_pane);
        scroll->setObjectName(QStringLiteral("paneScroll"));
        // A page without a name gets "panePage"; neither the new nor the edit page is named here,
        // so both get it.
        page->setObjectName(page->objectName().isEmpty() ? QStringLiteral("panePage") : page->objectName());
        scroll->setPage(page);
        return scroll;
    };
    m_pane->addWidget(wrap(m_newPage));
    m_pane->addWidget(wrap(m_editPage));
    m_pane->addWidget(m_hint);
    row->addWidget(frame);
}

void TasksScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The layout changes only when the width crosses 1100, so further resizes on the same side do
    // nothing; m_compact starts false, matching the wide layout the constructor builds.
    const bool compact = width() < 1100;
    if (compact == m_compact)
        return;
    m_compact = compact;
    m_filtersButton->setVisible(compact);
    m_filters->setVisible(!compact || m_filtersOpen);
    // Narrow windows get a 300-wide pane instead of paneWidth (360).
    m_paneFrame->setFixedWidth(compact ? 300 : paneWidth);
    m_listButton->setText(compact ? QString() : tr("List"));
    m_boardButton->setText(compact ? QString() : tr("Board"));
    m_listButton->setToolTip(compact ? tr("List") : QString());
    m_boardButton->setToolTip(compact ? tr("Board") : QString());
    // On a narrow window the head keeps room for a long count: the button keeps its plus sign alone.
    m_newTask->setText(compact ? QString() : tr("New task"));
    m_newTask->setToolTip(compact ? tr("New task") : QString());
}

QString TasksScreen::paneState() const
{
    // Maps the pane's fixed page order (0 new, 1 edit, 2 hint) to its name.
    const int index = m_pane->currentIndex();
    return index == 0 ? QStringLiteral("new") : index == 1 ? QStringLiteral("edit") : QStringLiteral("hint");
}

void TasksScreen::setView(View view)
{
    // Choosing the view already shown changes nothing and skips the re-read.
    if (view == m_view)
        return;
    m_view = view;
    styleButton(m_listButton, view == View::List ? ButtonVariant::Secondary : ButtonVariant::Ghost, ButtonSize::Small);
    styleButton(m_boardButton, view == View::Board ? ButtonVariant::Secondary : ButtonVariant::Ghost,
                ButtonSize::Small);
    // The filter differs by view (the board drops the status), so every read starts over.
    observeTasks();
    showPane();
}

TaskFilter TasksScreen::currentFilter() const
{
    // The board always shows every status; the status choice applies to the list only.
    return m_filters->filter(m_view == View::List);
}

void TasksScreen::observeTasks()
{
    Database& db = m_context.database();
    // The head count uses the view's filter, so beside the board it counts tasks of every status.
    m_taskCount = observe(m_context, reads::taskCount(db, currentFilter()));
    connect(m_taskCount.get(), &QueryObserver::changed, this, &TasksScreen::showCount);
    if (m_view == View::List) {
        // The board's reads are dropped so that showCount, findTask and watchReads see no board
        // rows while the list shows.
        for (ColumnWindow& column : m_columns) {
            column.rows.reset();
            column.count.reset();
        }
        // Other filters start over at the top, with the first rows.
        m_limit = firstWindow;
        m_list->scrollToTop();
        readListWindow();
    } else {
        // Likewise the list read is dropped, so findTask and watchReads see only the column reads.
        m_tasks.reset();
        // Each column reads its own count and window with the status replaced by the column's, and
        // starts again at firstCards; i is captured so each change redraws only its own column.
        for (std::size_t i = 0; i < m_columns.size(); ++i) {
            ColumnWindow& column = m_columns[i];
            TaskFilter filter = currentFilter();
            filter.status = column.status;
            column.count = observe(m_context, reads::taskCount(db, filter));
            connect(column.count.get(), &QueryObserver::changed, this, [this, i] { showColumn(i); });
            column.limit = firstCards;
            readColumnWindow(i);
        }
    }
    // The selection's row read depends on the filter too, so it is renewed; watchReads then
    // follows the new set of reads.
    observeSelected();
    watchReads();
    // Draws at once from whatever the new reads already hold; reads that have no data yet show as
    // "Loading…" in the count.
    if (m_view == View::List) {
        showTasks();
    } else {
        for (std::size_t i = 0; i < m_columns.size(); ++i)
            showColumn(i);
    }
}

void TasksScreen::readListWindow()
{
    // Only the newest window is followed: an older read that finishes later changes nothing.
    m_tasks = observe(m_context, reads::tasksFirst(m_context.database(), currentFilter(), m_limit));
    connect(m_tasks.get(), &QueryObserver::changed, this, &TasksScreen::showTasks);
}

void TasksScreen::readMoreRows()
{
    const auto* rows = m_tasks.data();
    // More only once the current window has arrived and was full (a shorter one is the whole list).
    if (m_view != View::List || !rows || rows->size() < m_limit)
        return;
    // The window grows from 100 rows to 400, then 700, and so on; the new read replaces the old
    // one, and showTasks keeps the rows already shown until it arrives.
    m_limit += pageSize;
    readListWindow();
    watchReads();
    showTasks();
}

void TasksScreen::readColumnWindow(std::size_t column)
{
    ColumnWindow& window = m_columns[column];
    TaskFilter filter = currentFilter();
    filter.status = window.status;
    // As with the list, only the newest read of each column is followed.
    window.rows = observe(m_context, reads::tasksFirst(m_context.database(), filter, window.limit));
    connect(window.rows.get(), &QueryObserver::changed, this, [this, column] { showColumn(column); });
}

// Only the column whose status matches, and only once its window has arrived full, grows by
// cardsPage: 50 cards become 150, then 250.
void TasksScreen::readMoreCards(const QString& status)
{
    if (m_view != View::Board)
        return;
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        ColumnWindow& column = m_columns[i];
        const auto* rows = column.rows.data();
        if (column.status != status || !rows || rows->size() < column.limit)
            continue;
        column.limit += cardsPage;
        readColumnWindow(i);
        watchReads();
        showColumn(i);
    }
}

void TasksScreen::observeSelected()
{
    if (m_selectedId.isEmpty()) {
        m_selectedRow.reset();
        return;
    }
    // Read under the current filter, so it tells whether the filtered list still holds the task,
    // not only whether the task exists.
    m_selectedRow = observe(m_context, reads::listedTask(m_context.database(), currentFilter(), m_selectedId));
    connect(m_selectedRow.get(), &QueryObserver::changed, this, &TasksScreen::showPane);
}

void TasksScreen::watchReads()
{
    // Starts from an empty watch list each time, then adds every read that exists now; reads reset
    // for the other view are null and left out.
    m_bodyView->clearWatched();
    QList<QueryObserver*> observed{m_taskCount.get(), m_tasks.get(), m_selectedRow.get()};
    for (const ColumnWindow& column : m_columns)
        observed << column.rows.get() << column.count.get();
    for (QueryObserver* read : std::as_const(observed)) {
        if (read)
            m_bodyView->watch(read);
    }
}

void TasksScreen::showTasks()
{
    // A list read that changes while the board shows draws nothing.
    if (m_view != View::List)
        return;
    showCount();
    const auto* tasks = m_tasks.data();
    if (!tasks) {
        // A longer window on its way keeps the rows shown until it arrives.
        if (m_body->currentWidget() != m_empty)
            m_body->setCurrentWidget(m_list);
        return;
    }
    m_list->setTasks(*tasks);
    m_list->setSelectedId(m_selectedId);
    // The cast gives both branches of the conditional one type.
    m_body->setCurrentWidget(tasks->isEmpty() ? static_cast<QWidget*>(m_empty) : m_list);
    showPane();
}

void TasksScreen::showColumn(std::size_t column)
{
    // Ignores changes that arrive in list view, and an index past the columns.
    if (m_view != View::Board || column >= m_columns.size())
        return;
    const ColumnWindow& window = m_columns[column];
    const auto* rows = window.rows.data();
    if (rows) {
        // Cards are redrawn only once the column's rows have arrived; until then the board keeps
        // the cards it had.
        m_cards->setColumnTasks(window.status, *rows);
        m_board->setColumnItems(int(column), m_cards->columnItems(window.status));
    }
    // A window shorter than asked for is the whole column; a full one takes the count read.
    std::optional<qint64> total;
    // With a limit of 50 and 12 rows the total is 12 at once; with all 50 rows it takes the count
    // read, and stays unset until that arrives.
    if (rows && rows->size() < window.limit)
        total = rows->size();
    else if (const qint64* count = window.count.data())
        total = *count;
    m_board->setColumnTotal(int(column), total);

    bool arrived = true;
    bool empty = true;
    // The empty state shows only once every column has arrived and each is empty; a single column
    // still reading keeps the board.
    for (const ColumnWindow& each : m_columns) {
        const auto* eachRows = each.rows.data();
        arrived = arrived && eachRows;
        empty = empty && (!eachRows || eachRows->isEmpty());
    }
    m_body->setCurrentWidget(arrived && empty ? static_cast<QWidget*>(m_empty) : m_board);
    showCount();
    showPane();
}

void TasksScreen::showCount()
{
    // "Loading…" while the rows shown are loading; then the count, taken from the rows themselves when they are
    // the whole list (a window shorter than asked for), otherwise from the count read.
    bool failed = m_taskCount && m_taskCount->hasError();
    bool arrived = true;
    std::optional<qint64> count;
    if (m_view == View::List) {
        const auto* rows = m_tasks.data();
        failed = failed || (m_tasks && m_tasks->hasError());
        arrived = rows;
        if (rows && rows->size() < m_limit)
            count = rows->size();
    } else {
        // On the board the rows give the count only when every column's window is shorter than its
        // limit: 10, 0 and 4 rows under limits of 50 give 14. One full column leaves it to the
        // count read.
        qint64 sum = 0;
        bool complete = true;
        for (const ColumnWindow& column : m_columns) {
            const auto* rows = column.rows.data();
            failed = failed || (column.rows && column.rows->hasError());
            arrived = arrived && rows;
            complete = complete && rows && rows->size() < column.limit;
            sum += rows ? rows->size() : 0;
        }
        if (complete)
            count = sum;
    }
    // The count read fills in when the rows cannot give the whole count; beside the board it is
    // filtered without the status.
    if (!count) {
        if (const qint64* read = m_taskCount.data())
            count = *read;
    }
    if (failed)
        m_count->setText(QString());
    else if (!arrived || !count)
        m_count->setText(tr("Loading…"));
    else
        m_count->setText(tr("%n task(s)", nullptr, int(*count)));
}

const TaskRow* TasksScreen::findTask(const QString& id) const
{
    if (id.isEmpty())
        return nullptr;
    // The pointer returned points into a read's data, so it holds only until that read changes or
    // is replaced; callers use it at once.
    const auto findIn = [&id](const QList<TaskRow>* rows) -> const TaskRow* {
        if (!rows)
            return nullptr;
        for (const TaskRow& task : *rows) {
            if (task.id == id)
                return &task;
        }
        return nullptr;
    };
    // List rows are searched first, then each board column in order; the reads of the view not
    // shown are reset and give nothing.
    if (const TaskRow* listed = findIn(m_tasks.data()))
        return listed;
    for (const ColumnWindow& column : m_columns) {
        if (const TaskRow* carded = findIn(column.rows.data()))
            return carded;
    }
    // Outside the rows read (a new task far down the list): the row read for the selection.
    if (const auto* selected = m_selectedRow.data(); selected && *selected && (*selected)->id == id)
        return &**selected;
    return nullptr;
}

void TasksScreen::select(const QString& id)
{
    // Selecting closes the new-task form; choosePane then loads the task into the edit form if it
    // is found, or waits for the selection's row read.
    m_selectedId = id;
    m_newFormOpen = false;
    m_list->setSelectedId(id);
    observeSelected();
    watchReads();
    showPane();
}

void TasksScreen::openNewTaskForm()
{
    // Drops the selection and its row read before opening the empty form.
    m_selectedId.clear();
    m_list->setSelectedId(QString());
    observeSelected();
    watchReads();
    m_newFormOpen = true;
    // The new form is prefilled with the company, product and campaign chosen in the filters; the
    // status choice is left out.
    const TaskFilter filter = m_filters->filter(false);
    m_newForm->startNew({filter.companyId, filter.productId, filter.campaignId});
    showPane();
}

void TasksScreen::showPane()
{
    choosePane();
    // Beside the board the pane folds away while it has only its hint to show, leaving the columns the width.
    m_paneFrame->setVisible(m_view == View::List || m_pane->currentIndex() != 2);
}

void TasksScreen::choosePane()
{
    // An open new-task form wins over any selection.
    if (m_newFormOpen) {
        m_pane->setCurrentIndex(0);
        return;
    }
    if (!m_selectedId.isEmpty()) {
        if (const TaskRow* selected = findTask(m_selectedId)) {
            // The form restarts only for a different task; for the task it already holds it gets
            // syncCompletion instead.
            if (m_editShowing != m_selectedId) {
                m_editForm->startEdit(*selected);
                m_editShowing = m_selectedId;
            } else {
                m_editForm->syncCompletion(*selected);
            }
            m_pane->setCurrentIndex(1);
            return;
        }
        // Not among the rows read: the row read for the selection says whether the filtered list still holds it.
        // Until it has answered, the form stays (a task just created may still be on its way into the list).
        const bool answered = m_selectedRow && m_selectedRow->hasData() && !m_selectedRow->isFetching();
        if (!answered && m_editShowing == m_selectedId) {
            m_pane->setCurrentIndex(1);
            return;
        }
        // findTask already looked in the selection's row, so an answered read here means the
        // filtered list no longer holds the task: the selection is dropped.
        if (answered) {
            m_selectedId.clear();
            m_list->setSelectedId(QString());
        }
    }
    // Otherwise (no selection, or still waiting on a task the form does not hold) the hint shows;
    // while waiting, the selection itself is kept.
    m_editShowing.clear();
    m_pane->setCurrentIndex(2);
}

void TasksScreen::toggleDone(const QString& id, bool done)
{
    // Nothing here changes the list or the board directly; a task outside the rows read gives the
    // undo step an empty title.
    whenWrittenOrAlert(runWrite(
                           m_context, Write::UpdateTask, id, [id, done](Connection& c) { set_task_done(c, id, done); },
                           doneLabel(findTask(id), done)),
                       this);
}

void TasksScreen::moveOnBoard(const QString& id, const QString& status)
{
    // One partial update: the status and the completion time the rule gives for a move.
    whenWrittenOrAlert(runWrite(
                           m_context, Write::UpdateTask, id, [id, status](Connection& c) { move_task(c, id, status); },
                           moveLabel(findTask(id))),
                       this);
}

void TasksScreen::deleteSelected()
{
    // A task outside the rows read falls back to the title in the edit form, which holds the
    // selected task.
    const TaskRow* task = findTask(m_selectedId);
    const QString title = task ? task->title : m_editForm->titleInput()->text();
    if (!MessageBoxes::confirmDelete(this, tr("Delete \"%1\"?").arg(title)))
        return;
    // The id is copied because the selection may change while the write runs; afterwards the
    // selection is cleared only if it still names the deleted task.
    const QString id = m_selectedId;
    whenWrittenOrAlert(runWrite(
                           m_context, Write::DeleteTask, id, [id](Connection& c) { delete_task(c, id); },
                           stepLabel(tr("Delete task"), title)),
                       this, [this, id] {
                           if (m_selectedId == id) {
                               m_selectedId.clear();
                               m_editShowing.clear();
                               observeSelected();
                               watchReads();
                               showPane();
                           }
                       });
}

} // namespace zelvo
