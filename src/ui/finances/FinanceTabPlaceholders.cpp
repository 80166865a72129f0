#include "FinanceTabs.h"

#include "ui/widgets/Card.h"
#include "ui/widgets/Icons.h"

#include <QObject>

// Stand-ins for the tabs that are not built yet: each shows an empty-state panel with the tab's name, so the
// frame's bar can already lead to every page.
namespace zelvo {

namespace {

QWidget* placeholder(const QString& name, const QString& icon, QWidget* parent)
{
    auto* panel = new EmptyState(icon, name, QObject::tr("This page is not available yet."), parent);
    panel->setObjectName(QStringLiteral("financeTabPlaceholder"));
    return panel;
}

} // namespace

QWidget* makeAccountsTab(AppContext&, Router&, const QString&, QWidget* parent)
{
    return placeholder(QObject::tr("Accounts"), QStringLiteral("landmark"), parent);
}

QWidget* makeBudgetsTab(AppContext&, Router&, const QString&, QWidget* parent)
{
    return placeholder(QObject::tr("Budgets"), IconName::PiggyBank, parent);
}

QWidget* makeRecurringTab(AppContext&, Router&, const QString&, QWidget* parent)
{
    return placeholder(QObject::tr("Recurring"), QStringLiteral("repeat"), parent);
}

QWidget* makeReportsTab(AppContext&, Router&, const QString&, QWidget* parent)
{
    return placeholder(QObject::tr("Reports"), QStringLiteral("chart-pie"), parent);
}

} // namespace zelvo
