#include "CalendarModel.h"

#include "records/ValueSets.h"
#include "storage/RecordValues.h"

namespace zelvo {

QList<QDate> monthGridDays(QDate anyDayOfMonth)
{
    const QDate first(anyDayOfMonth.year(), anyDayOfMonth.month(), 1);
    const QDate last = first.addMonths(1).addDays(-1);
    const QDate start = first.addDays(-(first.dayOfWeek() % 7)); // Qt: Monday 1 … Sunday 7
    const QDate end = last.addDays(6 - (last.dayOfWeek() % 7));
    QList<QDate> days;
    for (QDate day = start; day <= end; day = day.addDays(1))
        days.append(day);
    return days;
}

QList<CalendarItem> calendarItemsForDay(QDate day, const QList<CampaignRow>& campaigns, const QList<TaskRow>& tasks)
{
    QList<CalendarItem> items;
    const QString key = dateText(day);
    for (const CampaignRow& campaign : campaigns) {
        const QDate start = parseDateText(campaign.startDate.left(10));
        if (!start.isValid())
            continue;
        const QDate end = parseDateText(campaign.endDate.left(10));
        const QDate last = end.isValid() ? end : start;
        if (day < start || day > last)
            continue;
        const QColor color = campaign.productId.isEmpty() || campaign.productColor.isEmpty()
                                 ? QColor(0x7c, 0x3a, 0xed)
                                 : QColor::fromString(campaign.productColor);
        items.append({CalendarItem::Kind::Campaign, campaign.id, campaign.name,
                      color.isValid() ? color : QColor(0x7c, 0x3a, 0xed), false});
    }
    for (const TaskRow& task : tasks) {
        if (task.dueDate.left(10) == key)
            items.append({CalendarItem::Kind::Task, task.id, task.title, {}, task.status == doneStatus});
    }
    return items;
}

} // namespace zelvo
