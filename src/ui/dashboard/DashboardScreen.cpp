/*
 * Builds the dashboard page: four cards in a grid that re-flows between one and two columns, and a
 * full-width metrics card whose tiles re-flow between two and five per row. Each card's content
 * sits inside a ReadFailureView that swaps in the read's error. observeAll creates the task,
 * campaign and metric-snapshot reads for the active product and connects each to its show method,
 * which rebuilds that card from the current data. Each snapshot row then starts its own history
 * read for its tile's sparkline, and the "filled" property turns true only when all of these reads
 * hold data.
 */
#include "DashboardScreen.h"

#include "ui/feedback/WriteFeedback.h"

#include "DashboardSections.h"
#include "finance/Money.h"
#include "records/Metrics.h"
#include "storage/Clock.h"
#include "ui/context/AppContext.h"
#include "ui/context/MarketingReads.h"
#include "ui/feedback/ReadFailureView.h"
#include "ui/navigation/Router.h"
#include "ui/prefs/UiPreferences.h"
#include "ui/theme/Density.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/CampaignRowWidget.h"
#include "ui/widgets/Card.h"
#include "ui/widgets/ClearLayout.h"
#include "ui/widgets/DateFormat.h"
#include "ui/widgets/ElidedLabel.h"
#include "ui/widgets/PageHeading.h"
#include "ui/widgets/Sparkline.h"
#include "ui/widgets/TaskListView.h"

#include <algorithm>

#include <QGridLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace zelvo {

namespace {

// Number of history points a sparkline shows, and the number the metric history read asks for.
constexpr int sparkPoints = 14;
// Also the number of grid columns whose stretch placeTiles and showMetrics reset.
constexpr int tilesPerRowWide = 5;

// Placeholder shown in a card only once its read has data and that data is empty; the "muted" role
// styles it.
QLabel* emptyText(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("emptyText"));
    label->setProperty("role", QStringLiteral("muted"));
    label->setWordWrap(true);
    label->setContentsMargins(0, 6, 0, 6);
    return label;
}

// The part of a card that its read fills: a column in place of which the read's failure shows.
QVBoxLayout* readSection(Card* card, ReadFailureView** view)
{
    // The content widget is created under the card but becomes page 0 of the ReadFailureView,
    // which takes the card body's remaining space with stretch 1.
    auto* content = new QWidget(card);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(card->body()->spacing());
    *view = new ReadFailureView(content, card);
    card->body()->addWidget(*view, 1);
    return column;
}

// One metric type: its name, latest value, the change against the previous entry and a small trend line.
class MetricTile final : public QFrame {
public:
    // Keeps a copy of the snapshot row so applyColors can recompute the colours after each history
    // update.
    MetricTile(const MetricSnapshotRow& row, QWidget* parent)
        : QFrame(parent)
        , m_row(row)
    {
        setObjectName(QStringLiteral("metricTile"));
        setProperty("role", QStringLiteral("mutedBox"));
        setMinimumWidth(150);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(14, 12, 14, 10);
        column->setSpacing(2);
        auto* name = new ElidedLabel(row.metricTypeName, this);
        name->setProperty("role", QStringLiteral("small"));
        column->addWidget(name);
        auto* value = new QLabel(format_number(row.latestValue), this);
        value->setObjectName(QStringLiteral("metricValue"));
        QFont big = value->font();
        big.setPixelSize(22);
        big.setWeight(QFont::DemiBold);
        value->setFont(big);
        column->addWidget(value);
        const std::optional<double> change = snapshotChange(row);
        m_change = new QLabel(changeText(change), this);
        m_change->setObjectName(QStringLiteral("metricChange"));
        QFont small = m_change->font();
        small.setPixelSize(12);
        small.setWeight(QFont::Medium);
        m_change->setFont(small);
        // Hidden when changeText is empty, that is, when there is no change or it is zero.
        m_change->setVisible(!m_change->text().isEmpty());
        column->addWidget(m_change);
        m_spark = new Sparkline(this);
        // Stays hidden until setHistory supplies at least two points.
        m_spark->hide();
        column->addWidget(m_spark);
        column->addStretch(1);
        applyColors();
    }

    void setHistory(const QList<MetricHistoryPoint>& points)
    {
        QList<double> values;
        // Keeps only the newest sparkPoints values: with 20 points, from is 6 and indices 6 to 19
        // give 14 values; with fewer points, from is 0.
        const qsizetype from = std::max<qsizetype>(0, points.size() - sparkPoints);
        for (qsizetype i = from; i < points.size(); ++i)
            values.append(points[i].value);
        m_spark->setValues(values);
        // A single point cannot draw a line, so the sparkline shows only from two values up.
        m_spark->setVisible(values.size() >= 2);
        applyColors();
    }

    Sparkline* sparkline() const { return m_spark; }

private:
    void applyColors()
    {
        const ThemePalette& palette = ThemeManager::currentPalette();
        const std::optional<double> change = snapshotChange(m_row);
        QColor color = palette.mutedForeground;
        // Trend colour: muted without a previous value, success when the latest is at least the
        // previous (a tie counts as success), destructive when it dropped.
        if (m_row.previousValue)
            color = m_row.latestValue >= *m_row.previousValue ? palette.success : palette.destructive;
        m_spark->setColor(color);
        // The style sheet gives every label its text colour, so the change's colour comes from its role there.
        if (change && *change != 0) {
            m_change->setProperty("role", *change > 0 ? QStringLiteral("success") : QStringLiteral("destructive"));
            // Changing a dynamic property does not restyle a widget; unpolish and polish make the
            // style sheet apply the new role.
            m_change->style()->unpolish(m_change);
            m_change->style()->polish(m_change);
        }
    }

    MetricSnapshotRow m_row;
    QLabel* m_change;
    Sparkline* m_spark;
};

// A line of "Recent activity": the title, muted and struck through, and how long ago it was completed.
QWidget* recentLine(const TaskRow& task, QWidget* parent)
{
    auto* line = new QWidget(parent);
    line->setObjectName(QStringLiteral("recentTask"));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(12);
    auto* title = new ElidedLabel(task.title, line);
    QFont struck = title->font();
    struck.setStrikeOut(true);
    title->setFont(struck);
    title->setProperty("role", QStringLiteral("muted"));
    row->addWidget(title, 1);
    auto* when = new QLabel(relativeTimeFromStored(task.doneDate, Clock::current().now()), line);
    when->setProperty("role", QStringLiteral("small"));
    row->addWidget(when);
    return line;
}

// The three task sections, read for what they show: their first rows and their counts, not the whole task list.
// Under the "tasks" key, so every task write refreshes it; the day is part of the key, so a new day reads anew.
auto dashboardTasks(Database& db, const QString& productId, QDate today)
{
    return makeRead(
        db,
        QueryKey{QString::fromLatin1(keys::tasks), QStringLiteral("dashboard"), productId, today.toString(Qt::ISODate)},
        [productId, today](Connection& c) { return dashboard_task_sections(c, productId, today, dashboardTaskRows); });
}

// The active campaigns, read for what the card shows: its first rows and the count. Under the "campaigns" key, so
// every campaign write refreshes it.
auto dashboardCampaigns(Database& db, const QString& productId)
{
    return makeRead(db, QueryKey{QString::fromLatin1(keys::campaigns), QStringLiteral("dashboard"), productId},
                    [productId](Connection& c) { return dashboard_campaigns(c, productId, dashboardCampaignRows); });
}

} // namespace

DashboardScreen::DashboardScreen(AppContext& context, Router& router, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_router(router)
{
    setObjectName(QStringLiteral("dashboardScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(density::pageMargins());
    column->setSpacing(20);
    column->addWidget(
        new PageHeading(tr("Dashboard"), tr("What needs doing, what's moving, and how things are trending."), this));

    m_focus = new Card(tr("Focus"), IconName::Alert, IconRole::Destructive, this);
    m_focus->setObjectName(QStringLiteral("focusCard"));
    m_upcoming = new Card(tr("Upcoming (7 days)"), IconName::CalendarClock, IconRole::Muted, this);
    m_upcoming->setObjectName(QStringLiteral("upcomingCard"));
    m_campaigns = new Card(tr("Active campaigns"), IconName::Megaphone, IconRole::Muted, this);
    m_campaigns->setObjectName(QStringLiteral("campaignsCard"));
    m_recent = new Card(tr("Recent activity"), IconName::Checklist, IconRole::Success, this);
    m_recent->setObjectName(QStringLiteral("recentCard"));
    m_metrics = new Card(tr("Metrics snapshot"), IconName::TrendUp, IconRole::Muted, this);
    m_metrics->setObjectName(QStringLiteral("metricsCard"));

    // Focus and Upcoming are built alike: each tuple gives the card, where to store its list and
    // empty label, and the empty text.
    for (auto [card, list, empty, text] :
         {std::tuple{m_focus, &m_focusList, &m_focusEmpty, tr("Nothing overdue, blocked, or due today. Nice.")},
          std::tuple{m_upcoming, &m_upcomingList, &m_upcomingEmpty, tr("Nothing scheduled in the next week.")}}) {
        *list = new TaskListView(card);
        (*list)->setFitToContents(true);
        (*list)->setToday(Clock::current().today());
        connect(*list, &TaskListView::doneToggled, this, &DashboardScreen::toggleDone);
        connect(*list, &TaskListView::taskActivated, this,
                [this](const QString& id) { m_router.navigate(QStringLiteral("/tasks/") + id); });
        *empty = emptyText(text, card);
        // emplace_back adds a null slot that readSection fills with the new view, so
        // m_taskSections holds Focus, Upcoming and then Recent.
        QVBoxLayout* section = readSection(card, &m_taskSections.emplace_back());
        section->addWidget(*list);
        section->addWidget(*empty);
        section->addStretch(1);
    }
    // Row layouts are created without a parent and take one when added to their section.
    m_campaignRows = new QVBoxLayout;
    m_campaignRows->setSpacing(6);
    QVBoxLayout* campaignSection = readSection(m_campaigns, &m_campaignSection);
    campaignSection->addLayout(m_campaignRows);
    m_campaignsEmpty = emptyText(tr("No campaigns in progress right now."), m_campaigns);
    campaignSection->addWidget(m_campaignsEmpty);
    campaignSection->addStretch(1);
    m_recentRows = new QVBoxLayout;
    m_recentRows->setSpacing(0);
    QVBoxLayout* recentSection = readSection(m_recent, &m_taskSections.emplace_back());
    recentSection->addLayout(m_recentRows);
    m_recentEmpty = emptyText(tr("Completed tasks will show up here."), m_recent);
    recentSection->addWidget(m_recentEmpty);
    recentSection->addStretch(1);
    m_tiles = new QGridLayout;
    m_tiles->setSpacing(12);
    QVBoxLayout* metricSection = readSection(m_metrics, &m_metricSection);
    metricSection->addLayout(m_tiles);
    m_metricsEmpty = emptyText(tr("No metrics logged yet. Use Quick Add → Metric entry to start tracking."), m_metrics);
    metricSection->addWidget(m_metricsEmpty);

    // Only the four smaller cards go in this grid; the metrics card sits below it at full width.
    m_cards = new QGridLayout;
    m_cards->setSpacing(16);
    column->addLayout(m_cards);
    column->addWidget(m_metrics);
    column->addStretch(1);
    // m_columns starts at 0, so this first call always places the cards.
    arrangeCards();

    // A product change rebuilds every read; observeAll also runs once now for the initial product.
    connect(&m_context.preferences(), &UiPreferences::activeProductIdChanged, this, &DashboardScreen::observeAll);
    observeAll();
}

DashboardScreen::~DashboardScreen() = default;

QList<QWidget*> DashboardScreen::metricTiles() const
{
    // Finds tiles by object name anywhere under the metrics card, which returns the MetricTile
    // widgets.
    return m_metrics->findChildren<QWidget*>(QStringLiteral("metricTile"));
}

void DashboardScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Both re-layouts return early unless the width crosses their threshold, so most resize events
    // change nothing.
    arrangeCards();
    placeTiles();
}

// Five tiles need about 904 px with the page's margins; switching at that width would make the five-per-row layout's
// minimum size widen a window just below it, which then re-flows to five. Switch with room to spare.
int DashboardScreen::tilesPerRow() const { return width() > 0 && width() < 960 ? 2 : tilesPerRowWide; }

// The tiles re-flow whenever the width calls for another number per row.
void DashboardScreen::placeTiles()
{
    const int perRow = tilesPerRow();
    if (perRow == m_tilesPerRow)
        return;
    m_tilesPerRow = perRow;
    const QList<QWidget*> tiles = metricTiles();
    for (QWidget* tile : tiles)
        m_tiles->removeWidget(tile);
    // Row-major placement: with 7 tiles and 2 per row, tile 6 goes to row 3, column 0; with 5 per
    // row, it goes to row 1, column 1.
    for (qsizetype i = 0; i < tiles.size(); ++i)
        m_tiles->addWidget(tiles[i], int(i / perRow), int(i % perRow));
    // Columns past perRow lose their stretch, so empty columns left from a wider layout take no
    // width.
    for (int c = 0; c < tilesPerRowWide; ++c)
        m_tiles->setColumnStretch(c, c < perRow ? 1 : 0);
}

void DashboardScreen::arrangeCards()
{
    // Two cards per row, one per row on narrow windows.
    const int columns = width() > 0 && width() < 900 ? 1 : 2;
    // A width of 0, before the first layout, counts as wide; returning when the count is unchanged
    // avoids re-adding the cards on every resize.
    if (columns == m_columns)
        return;
    m_columns = columns;
    const QList<Card*> cards{m_focus, m_upcoming, m_campaigns, m_recent};
    for (Card* card : cards)
        m_cards->removeWidget(card);
    // With two columns the cards fill (0,0), (0,1), (1,0) and (1,1); with one column, rows 0 to 3.
    for (int i = 0; i < cards.size(); ++i)
        m_cards->addWidget(cards[i], i / columns, i % columns);
    for (int c = 0; c < 2; ++c)
        m_cards->setColumnStretch(c, c < columns ? 1 : 0);
}

void DashboardScreen::observeAll()
{
    Database& db = m_context.database();
    const QString productId = m_context.preferences().activeProductId();
    // Each assignment replaces the read for the previous product; the new read's changed signal
    // drives its show method.
    m_tasks = observe(m_context, dashboardTasks(db, productId, Clock::current().today()));
    connect(m_tasks.get(), &QueryObserver::changed, this, &DashboardScreen::showTasks);
    m_campaignList = observe(m_context, dashboardCampaigns(db, productId));
    connect(m_campaignList.get(), &QueryObserver::changed, this, &DashboardScreen::showCampaigns);
    m_snapshot = observe(m_context, reads::metricSnapshot(db, productId));
    connect(m_snapshot.get(), &QueryObserver::changed, this, &DashboardScreen::showMetrics);
    // The failure views are re-pointed to the new reads; all three task sections watch the one
    // task read.
    for (ReadFailureView* section : std::as_const(m_taskSections)) {
        section->clearWatched();
        section->watch(m_tasks.get());
    }
    m_campaignSection->clearWatched();
    m_campaignSection->watch(m_campaignList.get());
    m_metricSection->clearWatched();
    m_metricSection->watch(m_snapshot.get());
    // Fills each card right away from whatever the new reads already hold, without waiting for a
    // changed signal.
    showTasks();
    showCampaigns();
    showMetrics();
}

void DashboardScreen::showTasks()
{
    // Null until the task read has delivered; the default-constructed none is shown meanwhile,
    // giving zero counts and no rows.
    const DashboardTaskSections* sections = m_tasks.data();
    const auto fill = [sections](Card* card, TaskListView* list, QLabel* empty, const QList<TaskRow>& rows, int count) {
        card->setCount(count);
        // The card's count is the section's total, while the list is capped at dashboardTaskRows
        // (6) rows.
        list->setTasks(rows.mid(0, dashboardTaskRows));
        list->setVisible(!rows.isEmpty());
        // The empty text appears only once data exists, so a loading card shows neither rows nor
        // the "nothing" message.
        empty->setVisible(sections && rows.isEmpty());
    };
    const DashboardTaskSections none;
    const DashboardTaskSections& shown = sections ? *sections : none;
    fill(m_focus, m_focusList, m_focusEmpty, shown.focus, shown.focusCount);
    fill(m_upcoming, m_upcomingList, m_upcomingEmpty, shown.upcoming, shown.upcomingCount);

    // Recent lines are rebuilt from scratch on every change.
    clearLayout(m_recentRows);
    for (const TaskRow& task : shown.recent)
        m_recentRows->addWidget(recentLine(task, m_recent));
    m_recentEmpty->setVisible(sections && shown.recent.isEmpty());
    updateFilled();
}

void DashboardScreen::showCampaigns()
{
    // Same pattern as showTasks: none keeps the card at zero and empty while the read has no data.
    const DashboardCampaigns* campaigns = m_campaignList.data();
    const DashboardCampaigns none;
    const DashboardCampaigns& active = campaigns ? *campaigns : none;
    m_campaigns->setCount(active.count);
    clearLayout(m_campaignRows);
    for (const CampaignRow& campaign : active.first) {
        auto* row = new CampaignRowWidget(campaign, m_campaigns);
        // A row's open request goes straight to the router with the path it emits.
        connect(row, &CampaignRowWidget::openRequested, &m_router, &Router::navigate);
        m_campaignRows->addWidget(row);
    }
    m_campaignsEmpty->setVisible(campaigns && active.first.isEmpty());
    updateFilled();
}

void DashboardScreen::showMetrics()
{
    // The grid and the history reads are cleared before rebuilding from the new snapshot.
    clearLayout(m_tiles);
    m_histories.clear();
    const auto* snapshot = m_snapshot.data();
    m_metricsEmpty->setVisible(snapshot && snapshot->isEmpty());
    if (!snapshot) {
        updateFilled();
        return;
    }
    const QString productId = m_context.preferences().activeProductId();
    const int perRow = tilesPerRow();
    // Recording the count keeps placeTiles from re-flowing tiles just placed for the same width.
    m_tilesPerRow = perRow;
    for (qsizetype i = 0; i < snapshot->size(); ++i) {
        auto* tile = new MetricTile(snapshot->at(i), m_metrics);
        m_tiles->addWidget(tile, int(i / perRow), int(i % perRow));
        // One history read per tile, for that metric type and the active product, asking for the
        // newest sparkPoints points. It is held by unique_ptr so the pointer captured below stays
        // valid when the vector grows.
        auto history = std::make_unique<Query<QList<MetricHistoryPoint>>>(
            observe(m_context, reads::metricHistoryTail(m_context.database(), snapshot->at(i).metricTypeId, productId,
                                                        sparkPoints)));
        const Query<QList<MetricHistoryPoint>>* query = history.get();
        const auto update = [this, tile, query] {
            if (const auto* points = query->data())
                tile->setHistory(*points);
            updateFilled();
        };
        // The tile is the connection's context, so updates stop once the tile is destroyed.
        connect(query->get(), &QueryObserver::changed, tile, update);
        // Called once now, since the history may already hold data.
        update();
        m_histories.push_back(std::move(history));
    }
    for (int c = 0; c < tilesPerRowWide; ++c)
        m_tiles->setColumnStretch(c, c < perRow ? 1 : 0);
    updateFilled();
}

void DashboardScreen::updateFilled()
{
    // With no metric types there are no histories, and all_of over none is true.
    const bool histories = std::all_of(m_histories.begin(), m_histories.end(),
                                       [](const auto& history) { return history->data() != nullptr; });
    // True only after the three main reads and every tile's history hold data.
    setProperty("filled", m_tasks.data() && m_campaignList.data() && m_snapshot.data() && histories);
}

void DashboardScreen::toggleDone(const QString& id, bool done)
{
    // The write changes only this task's done state; its text depends on whether the task is being
    // marked done or not done.
    whenWrittenOrAlert(runWrite(
                           m_context, Write::UpdateTask, id, [id, done](Connection& c) { set_task_done(c, id, done); },
                           done ? tr("Mark task done") : tr("Mark task not done")),
                       this);
}

} // namespace zelvo
