/*
 * A modal dialog for one product–channel cell of the channel matrix: a heading, the last-activity
 * line, the pair's tasks, and a "New task" button. The tasks come from a query filtered on the
 * cell's product and channel, and each change reruns showTasks, which refills the list, sizes it
 * and swaps it with "No tasks here yet." when there are none. An event filter on the list's
 * viewport swallows mouse button events so rows cannot be selected or ticked. "New task" opens the
 * shared new-task dialog with the product proposed and the channel set on its form.
 */
#include "ChannelCellDialog.h"

#include "storage/Clock.h"
#include "ui/context/AppContext.h"
#include "ui/context/MarketingReads.h"
#include "ui/forms/TaskDialogs.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/DateFormat.h"
#include "ui/widgets/FormDialog.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/RecordSelect.h"
#include "ui/widgets/TaskListView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

QString lastActivityText(const QString& lastActivity, const QDateTime& now)
{
    // An empty relative time turns into "No activity yet"; otherwise it is put into "Last activity
    // %1".
    const QString when = relativeTimeFromStored(lastActivity, now);
    return when.isEmpty() ? QObject::tr("No activity yet") : QObject::tr("Last activity %1").arg(when);
}

ChannelCellDialog::ChannelCellDialog(AppContext& context, const ChannelMatrixRow& cell, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_cell(cell)
{
    setObjectName(QStringLiteral("channelCellDialog"));
    // The product name, " · ", then the channel name; for example, "Shop · Newsletter".
    const QString title = cell.productName + QStringLiteral(" · ") + cell.channelName;
    setWindowTitle(title);
    setModal(true);
    setMinimumWidth(560);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 20);
    column->setSpacing(10);
    auto* head = new QHBoxLayout;
    auto* names = new QVBoxLayout;
    names->setSpacing(4);
    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("dialogTitle"));
    QFont heading = m_title->font();
    heading.setPixelSize(18);
    heading.setWeight(QFont::DemiBold);
    m_title->setFont(heading);
    m_title->setWordWrap(true);
    names->addWidget(m_title);
    // "Now" is read once while the dialog is built, so the label does not move on while the dialog
    // stays open.
    m_activity = new QLabel(lastActivityText(cell.lastActivity, Clock::current().now()), this);
    m_activity->setObjectName(QStringLiteral("lastActivity"));
    m_activity->setProperty("role", QStringLiteral("muted"));
    names->addWidget(m_activity);
    head->addLayout(names, 1);
    m_newTask = makeButton(tr("New task"), ButtonVariant::Outline, this, ButtonSize::Small);
    m_newTask->setObjectName(QStringLiteral("cellNewTask"));
    m_newTask->setIcon(Icons::icon(IconName::Plus));
    // Not auto-default, so pressing Enter in the dialog does not open a new task.
    m_newTask->setAutoDefault(false);
    head->addWidget(m_newTask, 0, Qt::AlignTop);
    column->addLayout(head);
    column->addSpacing(6);

    m_list = new TaskListView(this);
    m_list->setObjectName(QStringLiteral("cellTasks"));
    m_list->setShowProduct(false);
    m_list->setToday(Clock::current().today());
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFocusPolicy(Qt::NoFocus);
    // Mouse events arrive at the viewport, not the view, so the filter goes there.
    m_list->viewport()->installEventFilter(this);
    column->addWidget(m_list);
    m_empty = new QLabel(tr("No tasks here yet."), this);
    m_empty->setObjectName(QStringLiteral("noCellTasks"));
    m_empty->setProperty("role", QStringLiteral("muted"));
    m_empty->hide();
    column->addWidget(m_empty);
    column->addStretch(1);

    connect(m_newTask, &QPushButton::clicked, this, &ChannelCellDialog::newTask);
    TaskFilter filter;
    filter.productId = cell.productId;
    filter.channelId = cell.channelId;
    // Only product and channel are set in the filter, so every task of the pair is read.
    m_tasks = observe(m_context, reads::tasks(m_context.database(), filter));
    connect(m_tasks.get(), &QueryObserver::changed, this, &ChannelCellDialog::showTasks);
    // Fills the list now in case the query already holds data.
    showTasks();
}

ChannelCellDialog::~ChannelCellDialog() = default;

bool ChannelCellDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The rows are for reading only: clicks neither select a task nor tick it; the wheel still scrolls.
    if (watched == m_list->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            // Returning true consumes the press, release or double click; the wheel and every
            // other event pass on.
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ChannelCellDialog::showTasks()
{
    const auto* tasks = m_tasks.data();
    // With no data yet the dialog stays as built: list shown, empty text hidden.
    if (!tasks)
        return;
    // As high as its rows, but no more than 320 pixels; the rest scrolls.
    m_list->setFitToContents(true);
    m_list->setTasks(*tasks);
    const int full = m_list->maximumHeight();
    m_list->setFitToContents(false);
    m_list->setFixedHeight(std::min(full, maxListHeight));
    // An empty pair hides the list and shows the empty text instead.
    m_list->setVisible(!tasks->isEmpty());
    m_empty->setVisible(tasks->isEmpty());
}

void ChannelCellDialog::newTask()
{
    TaskForm::Proposal proposal;
    proposal.productId = m_cell.productId;
    // The proposal carries only the product, so the channel is set on the opened form's channel
    // select afterwards.
    FormDialog* dialog = openNewTaskDialog(m_context, this, proposal);
    // If the dialog holds no TaskForm, the channel stays unset.
    if (auto* form = dialog->findChild<TaskForm*>())
        form->channelSelect()->setValue(m_cell.channelId);
}

} // namespace zelvo
