/*
 * Maps the application's path strings to screens, tells a sidebar target whether a path belongs to
 * it, and gives each screen's heading. Both matchRoute and isActiveFor pass the path through
 * normalized first, so trailing slashes never change their answer. matchRoute handles "/" on its
 * own, then splits the rest into segments and walks a table keyed by the first segment, each entry
 * with a list screen and an optional detail screen. Company finance paths are a special case
 * inside the companies entry.
 */
#include "Routes.h"

#include <QStringList>

namespace zelvo {

namespace {

QString normalized(const QString& path)
{
    // Strips every trailing slash but keeps a lone "/": "/metrics//" becomes "/metrics", and "/"
    // stays "/".
    QString result = path;
    while (result.size() > 1 && result.endsWith(u'/'))
        result.chop(1);
    return result;
}

} // namespace

std::optional<Route> matchRoute(const QString& rawPath)
{
    const QString path = normalized(rawPath);
    if (!path.startsWith(u'/'))
        return std::nullopt;
    if (path == u"/")
        return Route{ScreenId::Dashboard, {}, {}};

    const QStringList parts = path.mid(1).split(u'/');
    for (const QString& part : parts) {
        // An empty segment, as in "/companies//finances", makes the whole path match nothing.
        if (part.isEmpty())
            return std::nullopt;
    }
    const QString& head = parts.first();

    struct Plain {
        const char* name;
        ScreenId list;
        std::optional<ScreenId> detail;
    };
    static const Plain plain[] = {
        {"companies", ScreenId::Companies, ScreenId::CompanyDetail},
        {"finances", ScreenId::Finances, std::nullopt},
        {"products", ScreenId::Products, ScreenId::ProductDetail},
        {"campaigns", ScreenId::Campaigns, ScreenId::CampaignDetail},
        {"tasks", ScreenId::Tasks, ScreenId::Tasks}, // /tasks/:id opens the list with that task selected
        {"calendar", ScreenId::Calendar, std::nullopt},
        {"metrics", ScreenId::Metrics, std::nullopt},
        {"channels", ScreenId::Channels, std::nullopt},
        {"assets", ScreenId::Assets, std::nullopt},
        {"tools", ScreenId::Tools, std::nullopt},
        {"settings", ScreenId::Settings, std::nullopt},
    };
    for (const Plain& entry : plain) {
        if (head != QLatin1String(entry.name))
            continue;
        // One segment gives the list screen and two give the detail screen with the second segment
        // as id; a screen without a detail entry falls through to the rejection below.
        if (parts.size() == 1)
            return Route{entry.list, {}, {}};
        if (parts.size() == 2 && entry.detail)
            return Route{*entry.detail, parts[1], {}};
        // Only companies reach this with three or more segments, so parts[2] exists:
        // "/companies/42/finances/budgets" gives CompanyFinances with id "42" and page "budgets".
        if (entry.list == ScreenId::Companies && parts[2] == u"finances") {
            if (parts.size() == 3)
                return Route{ScreenId::CompanyFinances, parts[1], QString()};
            static const QStringList pages{QStringLiteral("transactions"), QStringLiteral("accounts"),
                                           QStringLiteral("budgets"),      QStringLiteral("recurring"),
                                           QStringLiteral("reports"),      QStringLiteral("rules")};
            if (parts.size() == 4 && pages.contains(parts[3]))
                return Route{ScreenId::CompanyFinances, parts[1], parts[3]};
        }
        // A first segment that matched but fits no shape above ends the search, so "/metrics/7"
        // matches nothing.
        return std::nullopt;
    }
    return std::nullopt;
}

bool isActiveFor(const QString& target, const QString& rawPath)
{
    const QString path = normalized(rawPath);
    if (target == u"/")
        return path == u"/";
    // The target must end at a segment boundary: "/tasks" is active for "/tasks/5" but not for
    // "/tasksx".
    return path == target || path.startsWith(target + u'/');
}

QString screenTitle(ScreenId screen)
{
    switch (screen) {
    case ScreenId::Dashboard:
        return QStringLiteral("Dashboard");
    case ScreenId::Companies:
        return QStringLiteral("Companies");
    case ScreenId::Finances:
        return QStringLiteral("Finances");
    case ScreenId::CompanyDetail:
        return QStringLiteral("Company");
    case ScreenId::CompanyFinances:
        return QStringLiteral("Finances");
    case ScreenId::Products:
        return QStringLiteral("Products");
    case ScreenId::ProductDetail:
        return QStringLiteral("Product");
    case ScreenId::Campaigns:
        return QStringLiteral("Campaigns");
    case ScreenId::CampaignDetail:
        return QStringLiteral("Campaign");
    case ScreenId::Tasks:
        return QStringLiteral("Tasks");
    case ScreenId::Calendar:
        return QStringLiteral("Calendar");
    case ScreenId::Metrics:
        return QStringLiteral("Metrics");
    case ScreenId::Channels:
        return QStringLiteral("Channels");
    case ScreenId::Assets:
        return QStringLiteral("Assets");
    case ScreenId::Tools:
        return QStringLiteral("Tools");
    case ScreenId::Settings:
        return QStringLiteral("Settings");
    }
    // Reached only for a value outside the listed enumerators, which gets an empty heading.
    return {};
}

} // namespace zelvo
