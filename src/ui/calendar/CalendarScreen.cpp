/*
 * Builds the calendar page and keeps its grid in step with three live reads: products for the
 * filter, campaigns for the chosen product, and tasks due within the grid's days. A product choice
 * re-reads campaigns and tasks through observeRecords. A month change re-reads only tasks through
 * observeTasks. Each read's change lands in refresh, which rebuilds the grid. A campaign click
 * navigates to its page, and a task click opens a modal edit form.
 */
#include "CalendarScreen.h"

#include "CalendarModel.h"
#include "MonthGrid.h"
#include "storage/Clock.h"
#include "ui/context/AppContext.h"
#include "ui/feedback/ReadFailureView.h"

#include "ui/context/MarketingReads.h"
#include "ui/forms/TaskForm.h"
#include "ui/navigation/Router.h"
#include "ui/panels/RecordOptions.h"
#include "ui/prefs/UiPreferences.h"
#include "ui/theme/Density.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/Card.h"
#include "ui/widgets/DateFormat.h"
#include "ui/widgets/FormDialog.h"
#include "ui/widgets/PageHeading.h"
#include "ui/widgets/RecordSelect.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

CalendarScreen::CalendarScreen(AppContext& context, Router& router, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_router(router)
{
    setObjectName(QStringLiteral("calendarScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(density::pageMargins());
    column->setSpacing(18);

    auto* heading = new PageHeading(tr("Calendar"), tr("Task due dates and campaign windows in one place."), this);
    m_product = new RecordSelect(tr("All products"), this);
    m_product->setObjectName(QStringLiteral("calendarProduct"));
    m_product->setAccessibleName(tr("Product"));
    m_product->setMinimumWidth(200);
    m_product->setValue(m_context.preferences().activeProductId());
    heading->addAction(m_product);
    column->addWidget(heading);

    auto* nav = new QHBoxLayout;
    nav->setSpacing(6);
    m_previous = makeIconButton(IconName::ChevronLeft, tr("Previous month"), ButtonVariant::Outline, this);
    m_previous->setObjectName(QStringLiteral("previousMonth"));
    m_next = makeIconButton(IconName::ChevronRight, tr("Next month"), ButtonVariant::Outline, this);
    m_next->setObjectName(QStringLiteral("nextMonth"));
    m_today = makeButton(tr("Today"), ButtonVariant::Outline, this);
    m_today->setObjectName(QStringLiteral("thisMonth"));
    nav->addWidget(m_previous);
    nav->addWidget(m_next);
    nav->addWidget(m_today);
    nav->addStretch(1);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("monthTitle"));
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(18);
    titleFont.setWeight(QFont::DemiBold);
    m_title->setFont(titleFont);
    nav->addWidget(m_title);
    column->addLayout(nav);

    auto* card = new Card(this);
    card->layout()->setContentsMargins(0, 0, 0, 0);
    m_grid = new MonthGrid(card);
    m_gridView = new ReadFailureView(m_grid, card);
    card->body()->addWidget(m_gridView);
    column->addWidget(card, 1);

    // After showMonth or refresh, m_month is a first of the month, so adding months never clips a
    // day such as the 31st.
    connect(m_previous, &QPushButton::clicked, this, [this] { showMonth(m_month.addMonths(-1)); });
    connect(m_next, &QPushButton::clicked, this, [this] { showMonth(m_month.addMonths(1)); });
    connect(m_today, &QPushButton::clicked, this, [this] { showMonth(Clock::current().today()); });
    connect(m_product, &RecordSelect::valueChosen, this, &CalendarScreen::observeRecords);
    connect(m_grid, &MonthGrid::campaignClicked, this,
            [this](const QString& id) { m_router.navigate(QStringLiteral("/campaigns/") + id); });
    connect(m_grid, &MonthGrid::taskClicked, this, &CalendarScreen::editTask);
    // The cells carry the theme's colours in their style sheets.
    connect(&m_context.theme(), &ThemeManager::themeChanged, this, &CalendarScreen::refresh);

    // The product query fills the filter's options; it is made once here and kept for the life of
    // the screen.
    m_products = observe(m_context, reads::products(m_context.database()));
    bindRecordOptions(m_product, m_products);

    // m_month must be set before observeRecords, which computes the grid's days from it. The day
    // is left as is here and trimmed to the first in refresh.
    m_month = Clock::current().today();
    observeRecords();
}

CalendarScreen::~CalendarScreen() = default;

void CalendarScreen::showMonth(QDate month)
{
    m_month = QDate(month.year(), month.month(), 1);
    observeTasks();
}

void CalendarScreen::observeRecords()
{
    Database& db = m_context.database();
    const QString productId = m_product->value();
    // observeTasks must follow, since it hands this new campaign query to the failure view
    // alongside the task read.
    m_campaigns = observe(m_context, reads::campaigns(db, productId));
    connect(m_campaigns.get(), &QueryObserver::changed, this, &CalendarScreen::refresh);
    // Another product's tasks must not stand in while its own are read.
    m_shownTasks.clear();
    observeTasks();
}

void CalendarScreen::observeTasks()
{
    // Only the days of the grid are read: the tasks due on them, not the whole list.
    const QList<QDate> days = monthGridDays(m_month);
    // The range is the grid's first and last day, so the leading and trailing days of neighbouring
    // months show their tasks too. For example, a month starting on a Wednesday is read from the
    // Sunday three days before.
    m_tasks =
        observe(m_context, reads::tasksDueBetween(m_context.database(), m_product->value(), days.first(), days.last()));
    connect(m_tasks.get(), &QueryObserver::changed, this, &CalendarScreen::refresh);
    // The earlier watched queries are cleared before the current pair is watched, as either may
    // just have been replaced.
    m_gridView->clearWatched();
    m_gridView->watch(m_campaigns.get());
    m_gridView->watch(m_tasks.get());
    // Drawn at once, even before the new task read has data; until then refresh keeps m_shownTasks
    // as they were.
    refresh();
}

void CalendarScreen::refresh()
{
    // Trims the day the constructor set to the first of its month, which setContent and the
    // previous/next arithmetic expect.
    m_month = QDate(m_month.year(), m_month.month(), 1);
    m_title->setText(formatDate(m_month, QStringLiteral("MMMM yyyy")));
    // Campaigns not yet read draw as none, through this shared empty list rather than a null.
    static const QList<CampaignRow> noCampaigns;
    const auto* campaigns = m_campaigns.data();
    if (const auto* tasks = m_tasks.data())
        m_shownTasks = *tasks;
    m_grid->setContent(m_month, Clock::current().today(), campaigns ? *campaigns : noCampaigns, m_shownTasks);
}

// Looks the task up in the current read, not in m_shownTasks. A click on a task kept from an
// earlier read therefore does nothing until the new read arrives, and an unknown id does nothing
// either.
void CalendarScreen::editTask(const QString& id)
{
    const auto* tasks = m_tasks.data();
    if (!tasks)
        return;
    const auto it = std::find_if(tasks->begin(), tasks->end(), [&](const TaskRow& task) { return task.id == id; });
    if (it == tasks->end())
        return;
    FormDialog dialog(tr("Edit task"), this);
    dialog.setObjectName(QStringLiteral("editTaskDialog"));
    dialog.setMinimumWidth(560);
    auto* form = new TaskForm(m_context, TaskForm::Layout::Dialog, &dialog);
    form->startEdit(*it);
    dialog.body()->addWidget(form);
    // The form's save or cancel ends exec. The form is the dialog's child, so it goes with the
    // stack-held dialog when the method returns.
    connect(form, &TaskForm::saved, &dialog, &QDialog::accept);
    connect(form, &TaskForm::cancelled, &dialog, &QDialog::reject);
    dialog.exec();
}

} // namespace zelvo
