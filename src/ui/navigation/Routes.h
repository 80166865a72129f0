#pragma once

#include <QString>

#include <optional>

namespace zelvo {

// Every screen a path can show.
enum class ScreenId {
    Dashboard,
    Companies,
    Finances,
    CompanyDetail,
    CompanyFinances,
    Products,
    ProductDetail,
    Campaigns,
    CampaignDetail,
    Tasks,
    Calendar,
    Metrics,
    Channels,
    Assets,
    Tools,
    Settings,
};

// A matched path: the screen, the record id for detail paths, and the finance page under /companies/:id/finances
// ("" for the finance dashboard, or transactions, accounts, budgets, recurring, reports, rules).
struct Route {
    ScreenId screen = ScreenId::Dashboard;
    QString id;
    QString financePage;

    friend bool operator==(const Route&, const Route&) = default;
};

// The route table on the application's path strings ("/", "/companies/42/finances/transactions", ...). A trailing
// slash is ignored; any other path matches nothing.
std::optional<Route> matchRoute(const QString& path);

// True when a sidebar item with this target is active for the path: "/" only for exactly "/", every other target
// for itself and for paths that continue after it with "/" (a whole segment).
bool isActiveFor(const QString& target, const QString& path);

// The heading of a screen (the heading-only screens of the window's tests show it).
QString screenTitle(ScreenId screen);

} // namespace zelvo
