#pragma once

#include "records/Campaigns.h"
#include "records/Tasks.h"

#include <QColor>
#include <QDate>
#include <QList>

namespace zelvo {

// The days a month grid shows: from the Sunday on or before the first of the month to the Saturday on or after
// its last day (four to six whole weeks).
QList<QDate> monthGridDays(QDate anyDayOfMonth);

// One entry in a day of the calendar.
struct CalendarItem {
    enum class Kind { Campaign, Task };
    Kind kind;
    QString id;
    QString title;
    QColor color; // campaigns: the product's colour, or the default accent without a product
    bool done = false;
};

// The entries of one day: every campaign with a start date whose window (start through end, or the start day
// alone without an end) covers the day, in the order given (newest first); then every task due that day (its due
// date read as its first ten characters), in the order given.
QList<CalendarItem> calendarItemsForDay(QDate day, const QList<CampaignRow>& campaigns, const QList<TaskRow>& tasks);
// The same for each of the given days, in one pass over the campaigns and the tasks.
QList<QList<CalendarItem>> calendarItemsForDays(const QList<QDate>& days, const QList<CampaignRow>& campaigns,
                                                const QList<TaskRow>& tasks);

// At most three entries are shown per day; the rest are counted in "+{n} more".
inline constexpr int calendarItemsShown = 3;

} // namespace zelvo
