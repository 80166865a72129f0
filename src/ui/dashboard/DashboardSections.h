#pragma once

#include "records/Campaigns.h"
#include "records/Tasks.h"

#include <QDate>
#include <QList>

namespace zelvo {

// The dashboard's sections, built from one task list (in its order) and one campaign list.
struct DashboardSections {
    // Open tasks overdue, then open tasks due today, then blocked ones; each task once, at its first place.
    QList<TaskRow> focus;
    // Open, not blocked, due after today and no later than seven days after it.
    QList<TaskRow> upcoming;
    // Done tasks with a completion time, latest completion first (first six).
    QList<TaskRow> recent;
};

inline constexpr int dashboardTaskRows = 6;
inline constexpr int dashboardCampaignRows = 5;

DashboardSections dashboardSections(const QList<TaskRow>& tasks, QDate today);

// Campaigns whose status is neither done nor idea, in the list's order (newest first).
QList<CampaignRow> activeCampaigns(const QList<CampaignRow>& campaigns);

// "+3 vs previous" / "-1,250.5 vs previous" (format_number); empty when there is no change or it is 0.
QString changeText(std::optional<double> change);

} // namespace zelvo
