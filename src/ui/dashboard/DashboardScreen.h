#pragma once

#include "records/DashboardCampaigns.h"
#include "records/DashboardTasks.h"
#include "records/Metrics.h"
#include "records/Tasks.h"
#include "ui/context/Reads.h"

#include <QWidget>

#include <memory>
#include <vector>

class QGridLayout;
class QLabel;
class QVBoxLayout;

namespace zelvo {

class AppContext;
class Card;
class QueryObserver;
class ReadFailureView;
class Router;
class TaskListView;

// "/": what needs doing now (Focus), what is coming up (Upcoming, 7 days), the campaigns under way, what was done
// lately and the metric tiles, all for the header's active product (or everything with "All products"); a change
// of the active product refreshes every section at once.
class DashboardScreen : public QWidget {
    Q_OBJECT

public:
    DashboardScreen(AppContext& context, Router& router, QWidget* parent = nullptr);
    ~DashboardScreen() override;

    Card* focusCard() const { return m_focus; }
    Card* upcomingCard() const { return m_upcoming; }
    Card* campaignsCard() const { return m_campaigns; }
    Card* recentCard() const { return m_recent; }
    Card* metricsCard() const { return m_metrics; }
    TaskListView* focusList() const { return m_focusList; }
    TaskListView* upcomingList() const { return m_upcomingList; }
    // The metric tiles shown (tests).
    QList<QWidget*> metricTiles() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void observeAll();
    void showTasks();
    void showCampaigns();
    void showMetrics();
    // Sets the "filled" property once every card shows its read's data (the start-up benchmark watches it).
    void updateFilled();
    void arrangeCards();
    void placeTiles();
    int tilesPerRow() const;
    void toggleDone(const QString& id, bool done);

    AppContext& m_context;
    Router& m_router;
    QGridLayout* m_cards = nullptr;
    int m_columns = 0;
    int m_tilesPerRow = 0;
    Card* m_focus = nullptr;
    Card* m_upcoming = nullptr;
    Card* m_campaigns = nullptr;
    Card* m_recent = nullptr;
    Card* m_metrics = nullptr;
    TaskListView* m_focusList = nullptr;
    TaskListView* m_upcomingList = nullptr;
    QLabel* m_focusEmpty = nullptr;
    QLabel* m_upcomingEmpty = nullptr;
    QVBoxLayout* m_campaignRows = nullptr;
    QLabel* m_campaignsEmpty = nullptr;
    QVBoxLayout* m_recentRows = nullptr;
    QLabel* m_recentEmpty = nullptr;
    QGridLayout* m_tiles = nullptr;
    QLabel* m_metricsEmpty = nullptr;
    // Where each section shows its read's failure: the three task sections, the campaigns, the metrics.
    QList<ReadFailureView*> m_taskSections;
    ReadFailureView* m_campaignSection = nullptr;
    ReadFailureView* m_metricSection = nullptr;

    Query<DashboardTaskSections> m_tasks;
    Query<DashboardCampaigns> m_campaignList;
    Query<QList<MetricSnapshotRow>> m_snapshot;
    std::vector<std::unique_ptr<Query<QList<MetricHistoryPoint>>>> m_histories;
};

} // namespace zelvo
