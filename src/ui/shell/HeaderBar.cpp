/*
 * Builds the header row, from left to right: the product selector, the search button, a gap, Quick
 * Add and the theme menu. The selector's items come from a products query; each change to that
 * query rebuilds the list. The selected item follows the active product id in UiPreferences, and
 * choosing an item writes that id back. Search opens the command palette through a preference,
 * Quick Add emits quickCreateRequested with a kind string, and the theme menu sets ThemeManager,
 * whose change signal updates the button's icon.
 */
#include "HeaderBar.h"

#include "ui/context/AppContext.h"
#include "ui/context/MarketingReads.h"
#include "ui/prefs/UiPreferences.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/ColorDot.h"
#include "ui/widgets/IconLabel.h"
#include "ui/widgets/Icons.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace zelvo {

namespace {

// Item data for the first entry. It is stored as an empty active id, and an empty id maps back to
// index 0.
const QString allProducts = QStringLiteral("all");

} // namespace

HeaderBar::HeaderBar(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("header"));
    setAttribute(Qt::WA_StyledBackground);
    setFixedHeight(57);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(20, 10, 20, 10);
    row->setSpacing(10);
    buildProductSelector(row);
    buildSearchButton(row);
    row->addStretch(1);
    buildQuickAdd(row);
    buildThemeButton(row);

    connect(&m_context.theme(), &ThemeManager::themeChanged, this, &HeaderBar::updateThemeIcon);
    updateThemeIcon();

    // The products query is observed, and rebuildProducts runs once now to fill the list from
    // whatever data is already available.
    m_productsQuery = observe(m_context, reads::products(m_context.database()));
    connect(m_productsQuery.get(), &QueryObserver::changed, this, &HeaderBar::rebuildProducts);
    connect(&m_context.preferences(), &UiPreferences::activeProductIdChanged, this, &HeaderBar::showActiveProduct);
    rebuildProducts();
}

HeaderBar::~HeaderBar() = default;

void HeaderBar::buildProductSelector(QHBoxLayout* row)
{
    m_products = new QComboBox(this);
    m_products->setObjectName(QStringLiteral("activeProductSelector"));
    m_products->setAccessibleName(tr("Active product"));
    m_products->setMinimumWidth(200);
    m_products->setMaximumWidth(280);
    // AdjustToContents resizes to the longest name, but only within the 200 to 280 px bounds set
    // above.
    m_products->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_products->setIconSize(QSize(10, 10));
    m_products->addItem(tr("All products"), allProducts);
    row->addWidget(m_products);
    // activated fires only when the user picks an item, not when rebuildProducts or
    // showActiveProduct change the index, so rebuilding never writes the preference.
    connect(m_products, &QComboBox::activated, this, [this](int index) {
        const QString value = m_products->itemData(index).toString();
        m_context.preferences().setActiveProductId(value == allProducts ? QString() : value);
    });
}

// Looks like a search box; opens the command palette.
void HeaderBar::buildSearchButton(QHBoxLayout* row)
{
    m_search = makeButton(QString(), ButtonVariant::Outline, this);
    m_search->setObjectName(QStringLiteral("searchButton"));
    m_search->setAccessibleName(tr("Search…"));
    m_search->setMinimumWidth(240);
    // The button's own text is empty; this layout places the icon, the text and the key cap inside
    // it.
    auto* searchRow = new QHBoxLayout(m_search);
    searchRow->setContentsMargins(10, 0, 8, 0);
    searchRow->setSpacing(8);
    auto* magnifier = new IconLabel(IconName::Search, IconRole::Muted, 15, m_search);
    auto* searchText = new QLabel(tr("Search…"), m_search);
    searchText->setProperty("role", QStringLiteral("muted"));
    auto* keycap = new QLabel(tr("Ctrl K"), m_search);
    keycap->setProperty("role", QStringLiteral("keycap"));
    keycap->setFixedHeight(18);
    keycap->setAlignment(Qt::AlignCenter);
    // The labels let clicks through so that the button receives them.
    for (QLabel* label : {searchText, keycap})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    searchRow->addWidget(magnifier);
    searchRow->addWidget(searchText);
    searchRow->addStretch(1);
    searchRow->addWidget(keycap, 0, Qt::AlignVCenter);
    row->addWidget(m_search);
    connect(m_search, &QPushButton::clicked, this, [this] { m_context.preferences().setCommandPaletteOpen(true); });
}

void HeaderBar::buildQuickAdd(QHBoxLayout* row)
{
    m_quickAdd = makeButton(tr("Quick Add"), ButtonVariant::Primary, this);
    m_quickAdd->setObjectName(QStringLiteral("quickAddButton"));
    m_quickAdd->setIcon(Icons::icon(IconName::Plus, IconRole::PrimaryForeground));
    m_quickAddMenu = new QMenu(this);
    m_quickAddMenu->setObjectName(QStringLiteral("quickAddMenu"));
    const std::pair<QString, QString> kinds[] = {
        {tr("Task"), QStringLiteral("task")},           {tr("Campaign"), QStringLiteral("campaign")},
        {tr("Metric entry"), QStringLiteral("metric")}, {tr("Product"), QStringLiteral("product")},
        {tr("Company"), QStringLiteral("company")},
    };
    for (const auto& [label, kind] : kinds) {
        QAction* action = m_quickAddMenu->addAction(label);
        // The init-capture copies the kind string, so each action keeps its own copy after the
        // local array is gone.
        connect(action, &QAction::triggered, this, [this, kind = kind] { Q_EMIT quickCreateRequested(kind); });
    }
    connect(m_quickAdd, &QPushButton::clicked, this, [this] { popUpAlignedToEnd(m_quickAdd, m_quickAddMenu); });
    row->addWidget(m_quickAdd);
}

void HeaderBar::buildThemeButton(QHBoxLayout* row)
{
    m_theme = makeIconButton(IconName::SunMoon, tr("Toggle theme"), ButtonVariant::Ghost, this);
    m_theme->setObjectName(QStringLiteral("themeButton"));
    m_themeMenu = new QMenu(this);
    m_themeMenu->setObjectName(QStringLiteral("themeMenu"));
    const struct {
        QString label;
        QString icon;
        ThemeManager::Choice choice;
    } themes[] = {
        {tr("Light"), IconName::Sun, ThemeManager::Choice::Light},
        {tr("Dark"), IconName::Moon, ThemeManager::Choice::Dark},
        {tr("System"), IconName::SunMoon, ThemeManager::Choice::System},
    };
    for (const auto& theme : themes) {
        QAction* action = m_themeMenu->addAction(Icons::icon(theme.icon, IconRole::Muted), theme.label);
        connect(action, &QAction::triggered, this,
                [this, choice = theme.choice] { m_context.theme().setTheme(choice); });
    }
    connect(m_theme, &QPushButton::clicked, this, [this] { popUpAlignedToEnd(m_theme, m_themeMenu); });
    row->addWidget(m_theme);
}

// Removes every entry after "All products" and appends one per product, with a colour-dot icon,
// the name as text and the id as data. It then reselects the active product. For example, with
// [All, A, B] and a query result of [B, C], index 1 is removed twice and B and C are added; an
// active id "B" then lands on index 1.
void HeaderBar::rebuildProducts()
{
    const auto* products = m_productsQuery.data();
    m_rebuilding = true;
    while (m_products->count() > 1)
        m_products->removeItem(1);
    // Before the query has any data, only "All products" remains.
    if (products) {
        for (const Product& product : *products)
            m_products->addItem(colorDotIcon(colorFromText(product.color)), product.name, product.id);
    }
    m_rebuilding = false;
    showActiveProduct();
}

void HeaderBar::showActiveProduct()
{
    const QString active = m_context.preferences().activeProductId();
    const int index = active.isEmpty() ? 0 : m_products->findData(active);
    // A stored product that is not (or not yet) in the list shows as "All products".
    m_products->setCurrentIndex(index < 0 ? 0 : index);
}

// Under System the button always shows the sun-and-moon icon. Otherwise it shows the icon of the
// resolved theme. The name is also stored as the iconName property.
void HeaderBar::updateThemeIcon()
{
    const ThemeManager& theme = m_context.theme();
    QString icon = IconName::SunMoon;
    if (theme.theme() != ThemeManager::Choice::System)
        icon = theme.resolvedTheme() == ResolvedTheme::Dark ? IconName::Moon : IconName::Sun;
    m_theme->setIcon(Icons::icon(icon));
    m_theme->setProperty("iconName", icon);
}

// Opens the menu 4 px below the button, with its right edge aligned to the button's right edge,
// using sizeHint because the menu has no size until it is shown. For example, a 36×36 button whose
// global top-left is (1000, 10) gives the point (1036, 50); a menu 180 px wide then opens at (856,
// 50).
void HeaderBar::popUpAlignedToEnd(QPushButton* button, QMenu* menu)
{
    const QSize size = menu->sizeHint();
    const QPoint bottomRight = button->mapToGlobal(QPoint(button->width(), button->height() + 4));
    menu->popup(QPoint(bottomRight.x() - size.width(), bottomRight.y()));
}

} // namespace zelvo
