#pragma once

#include "CalendarModel.h"

#include <QDate>
#include <QWidget>

class QGridLayout;

namespace zelvo {

// The Sunday-first month grid: weekday heads, then one cell per day (at least 96 px high) with its number
// (today's in a filled circle, days of other months dimmed), up to three entries and "+{n} more".
class MonthGrid : public QWidget {
    Q_OBJECT

public:
    explicit MonthGrid(QWidget* parent = nullptr);

    void setContent(QDate month, QDate today, const QList<CampaignRow>& campaigns, const QList<TaskRow>& tasks);
    QDate month() const { return m_month; }
    int weekCount() const { return static_cast<int>(m_days.size() / 7); }
    // The cell of a day, or nullptr when the grid does not show it.
    QWidget* cellFor(QDate day) const;

Q_SIGNALS:
    void campaignClicked(const QString& id);
    void taskClicked(const QString& id);

private:
    QWidget* makeCell(QDate day, QDate today, const QList<CalendarItem>& items);
    void emitLater(void (MonthGrid::*signal)(const QString&), const QString& id);

    QGridLayout* m_grid;
    QDate m_month;
    QList<QDate> m_days;
    QList<QWidget*> m_cells;
};

} // namespace zelvo
