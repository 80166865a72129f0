/*
 * Lays out a month as whole Sunday-to-Saturday weeks and sorts campaigns and tasks into those
 * days. monthGridDays gives the day list, and calendarItemsForDays fills one entry list per day,
 * matched to that list by index. calendarItemsForDay is the one-day case.
 */
#include "CalendarModel.h"

#include "records/ValueSets.h"
#include "storage/RecordValues.h"
#include "ui/widgets/ColorDot.h"

#include <QHash>

namespace zelvo {

QList<QDate> monthGridDays(QDate anyDayOfMonth)
{
    const QDate first(anyDayOfMonth.year(), anyDayOfMonth.month(), 1);
    const QDate last = first.addMonths(1).addDays(-1);
    // dayOfWeek() % 7 makes Sunday 0 and Monday to Saturday 1 to 6, so a month whose first falls
    // on a Wednesday (3) starts its grid three days earlier, on Sunday.
    const QDate start = first.addDays(-(first.dayOfWeek() % 7)); // Qt: Monday 1 … Sunday 7
    // The same shift forward: a Saturday last day (6) adds nothing and a Sunday (0) adds six, so
    // the day count is always a multiple of seven.
    const QDate end = last.addDays(6 - (last.dayOfWeek() % 7));
    QList<QDate> days;
    for (QDate day = start; day <= end; day = day.addDays(1))
        days.append(day);
    return days;
}

QList<CalendarItem> calendarItemsForDay(QDate day, const QList<CampaignRow>& campaigns, const QList<TaskRow>& tasks)
{
    return calendarItemsForDays({day}, campaigns, tasks).constFirst();
}

QList<QList<CalendarItem>> calendarItemsForDays(const QList<QDate>& days, const QList<CampaignRow>& campaigns,
                                                const QList<TaskRow>& tasks)
{
    QHash<QDate, qsizetype> indexOfDay;
    for (qsizetype i = 0; i < days.size(); ++i)
        indexOfDay.insert(days[i], i);
    QList<QList<CalendarItem>> items(days.size());

    for (const CampaignRow& campaign : campaigns) {
        const QDate start = parseDateText(QStringView(campaign.startDate).left(10));
        if (!start.isValid())
            continue;
        const QDate end = parseDateText(QStringView(campaign.endDate).left(10));
        // An end date before the start leaves the window empty, so such a campaign lands on no
        // day.
        const QDate last = end.isValid() ? end : start;
        const QColor color = colorFromText(campaign.productId.isEmpty() ? QString() : campaign.productColor);
        for (qsizetype i = 0; i < days.size(); ++i) {
            if (days[i] >= start && days[i] <= last)
                items[i].append({CalendarItem::Kind::Campaign, campaign.id, campaign.name, color, false});
        }
    }
    // Date texts compare as dates, so a task outside the shown days is passed over without reading its date.
    const QString firstText = days.isEmpty() ? QString() : dateText(days.constFirst());
    const QString lastText = days.isEmpty() ? QString() : dateText(days.constLast());
    for (const TaskRow& task : tasks) {
        const QStringView due = QStringView(task.dueDate).left(10);
        // With no days both bounds are empty strings, and every ten-character due text is greater
        // than an empty one, so each task is skipped.
        if (due.size() < 10 || due < QStringView(firstText) || due > QStringView(lastText))
            continue;
        const auto day = indexOfDay.constFind(dueDay(task.dueDate));
        if (day != indexOfDay.constEnd())
            items[*day].append({CalendarItem::Kind::Task, task.id, task.title, {}, task.status == doneStatus});
    }
    return items;
}

} // namespace zelvo
