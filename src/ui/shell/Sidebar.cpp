/*
 * Builds the application's navigation panel and keeps it in step with the router and the UI
 * preferences. The constructor lays out the logo row, one button per Item and, under a divider,
 * Settings and the collapse button. m_items and m_links are appended in the same order, so index i
 * of one matches index i of the other, which updateActive and applyCollapsed rely on.
 * Router::pathChanged re-marks the active link. UiPreferences::sidebarCollapsedChanged swaps
 * labels for tooltips and animates the panelWidth property between the two widths.
 */
#include "Sidebar.h"

#include "ui/navigation/Router.h"
#include "ui/prefs/UiPreferences.h"
#include "ui/widgets/ElidedLabel.h"
#include "ui/widgets/Icons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QStyle>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace zelvo {

namespace {

QPixmap logoPixmap(int size, qreal ratio)
{
    // The pixmap is sized in device pixels and then given the ratio. At ratio 2, a 28 px logo
    // renders into 56×56 pixels yet lays out as 28×28 logical pixels, which keeps it sharp on
    // high-density screens.
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/branding/logo.svg"));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

void repolish(QWidget* widget)
{
    // Style sheets match dynamic properties such as "active" only when a widget is polished, so
    // changing the property alone would leave the look unchanged. Unpolishing and then polishing
    // forces the rules to be re-read.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

} // namespace

Sidebar::Sidebar(Router& router, UiPreferences& preferences, QWidget* parent)
    : QWidget(parent)
    , m_router(router)
    , m_preferences(preferences)
{
    setObjectName(QStringLiteral("sidebar"));
    setAttribute(Qt::WA_StyledBackground);
    setAccessibleName(tr("Sidebar"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 14, 10, 12);
    column->setSpacing(2);

    auto* head = new QHBoxLayout;
    head->setContentsMargins(6, 0, 0, 14);
    head->setSpacing(10);
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("sidebarLogo"));
    logo->setPixmap(logoPixmap(28, devicePixelRatioF()));
    logo->setFixedSize(28, 28);
    logo->setAccessibleName(QStringLiteral("Zelvo"));
    logo->setToolTip(QStringLiteral("Zelvo"));
    head->addWidget(logo);
    m_productName = new ElidedLabel(QStringLiteral("Zelvo Management Software"), this);
    m_productName->setObjectName(QStringLiteral("sidebarProductName"));
    // Stretch factor 1 gives the name the row's remaining width, which the elided label shortens
    // to fit.
    head->addWidget(m_productName, 1);
    column->addLayout(head);

    m_items = {
        {tr("Dashboard"), QStringLiteral("/"), IconName::Dashboard},
        {tr("Companies"), QStringLiteral("/companies"), IconName::Building},
        {tr("Finances"), QStringLiteral("/finances"), IconName::PiggyBank},
        {tr("Products"), QStringLiteral("/products"), IconName::ShoppingBag},
        {tr("Campaigns"), QStringLiteral("/campaigns"), IconName::Megaphone},
        {tr("Tasks"), QStringLiteral("/tasks"), IconName::TodoList},
        {tr("Calendar"), QStringLiteral("/calendar"), IconName::Calendar},
        {tr("Metrics"), QStringLiteral("/metrics"), IconName::TrendUp},
        {tr("Channels"), QStringLiteral("/channels"), IconName::Grid},
        {tr("Assets"), QStringLiteral("/assets"), IconName::Image},
        {tr("Tools"), QStringLiteral("/tools"), IconName::Stack},
    };
    for (const Item& item : std::as_const(m_items))
        column->addWidget(addLink(item));
    // The stretch pushes the divider, Settings and the collapse button to the foot of the column.
    column->addStretch(1);

    auto* divider = new QFrame(this);
    divider->setObjectName(QStringLiteral("sidebarDivider"));
    divider->setFrameShape(QFrame::NoFrame);
    column->addWidget(divider);
    column->addSpacing(6);

    const Item settings{tr("Settings"), QStringLiteral("/settings"), IconName::Settings};
    // Settings is appended to m_items just before addLink appends its button to m_links, which
    // keeps the two lists' indices matched.
    m_items.append(settings);
    column->addWidget(addLink(settings));

    m_collapse = new QPushButton(this);
    m_collapse->setObjectName(QStringLiteral("sidebarCollapse"));
    // The collapse button shares the links' "sidebarItem" style property but has no "target", and
    // it is left out of m_links.
    m_collapse->setProperty("sidebarItem", true);
    m_collapse->setIconSize(QSize(16, 16));
    m_collapse->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_collapse->setFocusPolicy(Qt::TabFocus);
    m_collapse->setCursor(Qt::PointingHandCursor);
    // The button only flips the stored preference. The collapse itself follows from the
    // preference's change signal connected below, so every way of toggling the preference looks
    // the same.
    connect(m_collapse, &QPushButton::clicked, &m_preferences, &UiPreferences::toggleSidebar);
    column->addWidget(m_collapse);

    // Animates the panelWidth property, whose setter fixes the widget's width at each step.
    m_animation = new QPropertyAnimation(this, "panelWidth", this);
    m_animation->setDuration(animationMs);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);

    connect(&m_router, &Router::pathChanged, this, &Sidebar::updateActive);
    connect(&m_preferences, &UiPreferences::sidebarCollapsedChanged, this,
            [this](bool collapsed) { applyCollapsed(collapsed, true); });
    // Both calls run once here, so the first paint already shows the current path's link and the
    // stored collapsed state, with no animation.
    updateActive();
    applyCollapsed(m_preferences.sidebarCollapsed(), false);
}

QPushButton* Sidebar::addLink(const Item& item)
{
    auto* button = new QPushButton(this);
    // The dashboard's target "/" gives no usable name, so it gets a fixed word; every other link
    // appends its translated label.
    button->setObjectName(QStringLiteral("sidebarLink") +
                          (item.target == u"/" ? QStringLiteral("Dashboard") : item.label));
    button->setProperty("sidebarItem", true);
    button->setProperty("target", item.target);
    button->setText(item.label);
    button->setAccessibleName(item.label);
    button->setIcon(Icons::icon(item.icon, IconRole::Muted));
    button->setIconSize(QSize(16, 16));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setFocusPolicy(Qt::TabFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(false);
    // The target is captured by value, so each button navigates to its own path.
    connect(button, &QPushButton::clicked, this, [this, target = item.target] { m_router.navigate(target); });
    m_links.append(button);
    return button;
}

void Sidebar::updateActive()
{
    for (int i = 0; i < m_links.size(); ++i) {
        QPushButton* link = m_links[i];
        const bool active = isActiveFor(m_items[i].target, m_router.path());
        // Skips links whose state has not changed. A new button has no "active" property yet (an
        // invalid variant), so the first pass always sets it, including to false.
        if (link->property("active").toBool() == active && link->property("active").isValid())
            continue;
        link->setProperty("active", active);
        // The icon is swapped for its foreground colouring while active and back to muted
        // otherwise.
        link->setIcon(Icons::icon(m_items[i].icon, active ? IconRole::Foreground : IconRole::Muted));
        link->setAccessibleDescription(active ? tr("Current screen") : QString());
        repolish(link);
    }
}

void Sidebar::applyCollapsed(bool collapsed, bool animate)
{
    for (int i = 0; i < m_links.size(); ++i) {
        QPushButton* link = m_links[i];
        // When collapsed, the label moves from text to tooltip, so the rail shows icons only and
        // the name still appears on hover.
        link->setText(collapsed ? QString() : m_items[i].label);
        link->setToolTip(collapsed ? m_items[i].label : QString());
    }
    m_productName->setVisible(!collapsed);
    m_collapse->setIcon(Icons::icon(collapsed ? IconName::PanelOpen : IconName::PanelClose, IconRole::Muted));
    m_collapse->setText(collapsed ? QString() : tr("Collapse"));
    m_collapse->setToolTip(collapsed ? tr("Expand sidebar") : QString());
    m_collapse->setAccessibleName(collapsed ? tr("Expand sidebar") : tr("Collapse sidebar"));

    const int target = collapsed ? collapsedWidth : expandedWidth;
    // Stopping first keeps a running animation from overwriting the new target. Starting from the
    // current width() lets a reversal midway, say at 140 px, head back from there instead of
    // jumping.
    m_animation->stop();
    // A hidden sidebar, and the call from the constructor, get the target width at once with no
    // animation.
    if (animate && isVisible()) {
        m_animation->setStartValue(width());
        m_animation->setEndValue(target);
        m_animation->start();
    } else {
        setPanelWidth(target);
    }
}

// A fixed width keeps the surrounding layout from stretching or shrinking the sidebar between
// animation steps.
void Sidebar::setPanelWidth(int width) { setFixedWidth(width); }

} // namespace zelvo
