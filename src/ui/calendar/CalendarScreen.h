#pragma once

#include "records/Campaigns.h"
#include "records/Products.h"
#include "records/Tasks.h"
#include "ui/context/Reads.h"

#include <QDate>
#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;

namespace zelvo {

class AppContext;
class MonthGrid;
class QueryObserver;
class ReadFailureView;
class RecordSelect;
class Router;

// /calendar: task due dates and campaign windows on a month grid, filtered by product (starting at the header's
// active product), with month navigation and "Today". A campaign opens its page; a task opens the "Edit task"
// dialog.
class CalendarScreen : public QWidget {
    Q_OBJECT

public:
    CalendarScreen(AppContext& context, Router& router, QWidget* parent = nullptr);
    ~CalendarScreen() override;

    QDate month() const { return m_month; }
    void showMonth(QDate month);
    MonthGrid* grid() const { return m_grid; }
    RecordSelect* productFilter() const { return m_product; }
    QLabel* monthTitle() const { return m_title; }
    QPushButton* previousButton() const { return m_previous; }
    QPushButton* nextButton() const { return m_next; }
    QPushButton* todayButton() const { return m_today; }

private:
    void observeRecords();
    void observeTasks();
    void refresh();
    void editTask(const QString& id);

    AppContext& m_context;
    Router& m_router;
    QDate m_month;
    RecordSelect* m_product = nullptr;
    QLabel* m_title = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_today = nullptr;
    MonthGrid* m_grid = nullptr;
    ReadFailureView* m_gridView = nullptr;
    Query<QList<Product>> m_products;
    Query<QList<CampaignRow>> m_campaigns;
    Query<QList<TaskRow>> m_tasks;
    // The tasks last shown: kept while another month's read is on its way, so the days both grids share do not
    // blink empty.
    QList<TaskRow> m_shownTasks;
};

} // namespace zelvo
