/*
 * Splits one task list into the dashboard's focus, upcoming and recent sections, keeps only active
 * campaigns, and words a metric's change. Focus and upcoming take open tasks only; recent takes
 * done tasks ordered by completion.
 */
#include "DashboardSections.h"

#include "finance/Money.h"
#include "records/ValueSets.h"
#include "storage/RecordValues.h"

#include <QSet>

#include <algorithm>

namespace zelvo {

namespace {

bool isOpen(const TaskRow& task) { return task.status != doneStatus; }

} // namespace

DashboardSections dashboardSections(const QList<TaskRow>& tasks, QDate today)
{
    DashboardSections sections;
    QList<const TaskRow*> overdue, dueToday, blocked;
    for (const TaskRow& task : tasks) {
        if (!isOpen(task))
            continue;
        // A task can join several groups here; the merge below keeps only its first place.
        if (isOverdue(task.dueDate, task.status, today))
            overdue.append(&task);
        if (isDueToday(task.dueDate, today))
            dueToday.append(&task);
        if (task.status == u"blocked")
            blocked.append(&task);
        const QDate due = dueDay(task.dueDate);
        // Uses the due day: with today the 10th, due dates from the 11th to the 17th qualify, and
        // an invalid due day never does.
        if (task.status != u"blocked" && due.isValid() && due > today && due <= today.addDays(7))
            sections.upcoming.append(task);
    }
    QSet<QString> seen;
    for (const auto* group : {&overdue, &dueToday, &blocked}) {
        for (const TaskRow* task : *group) {
            if (!seen.contains(task->id)) {
                seen.insert(task->id);
                sections.focus.append(*task);
            }
        }
    }

    for (const TaskRow& task : tasks) {
        if (task.status == doneStatus && !task.doneDate.isEmpty())
            sections.recent.append(task);
    }
    // Stable, so tasks with equal completion texts keep the list's order; the stored texts are
    // compared descending.
    std::stable_sort(sections.recent.begin(), sections.recent.end(),
                     [](const TaskRow& a, const TaskRow& b) { return a.doneDate > b.doneDate; });
    if (sections.recent.size() > dashboardTaskRows)
        sections.recent.resize(dashboardTaskRows);
    return sections;
}

QList<CampaignRow> activeCampaigns(const QList<CampaignRow>& campaigns)
{
    QList<CampaignRow> active;
    for (const CampaignRow& campaign : campaigns) {
        if (campaign.status != doneStatus && campaign.status != u"idea")
            active.append(campaign);
    }
    return active;
}

QString changeText(std::optional<double> change)
{
    // Zero and missing both give an empty text; only positive changes get an explicit plus.
    if (!change || *change == 0)
        return {};
    return (*change > 0 ? QStringLiteral("+") : QString()) + format_number(*change) + QStringLiteral(" vs previous");
}

} // namespace zelvo
