/*
 * Builds the palette's entries for each group, from search results, companies, products and fixed
 * tables. Each builder sets the entry's group. What choosing an entry does is given either by
 * path, a route such as "/companies/" plus the record's id, or, for quick add entries, by
 * quickKind alone. Fixed texts are translated in the CommandPalette context through PaletteTexts,
 * so they share translations with the palette's own strings.
 */
#include "PaletteEntries.h"

#include "ui/widgets/ColorDot.h"
#include "ui/widgets/Icons.h"

#include <QCoreApplication>

namespace zelvo::paletteEntries {

namespace {

// The entries are texts of the command palette.
struct PaletteTexts {
    // Gives tr() in the CommandPalette translation context without needing a QObject.
    Q_DECLARE_TR_FUNCTIONS(CommandPalette)
};

} // namespace

QString searchKindIcon(const QString& type)
{
    // Built once. It holds pointers to the IconName strings rather than copies of them.
    static const std::pair<const char*, const QString*> icons[] = {
        {"task", &IconName::TodoList},    {"campaign", &IconName::Megaphone},  {"product", &IconName::ShoppingBag},
        {"company", &IconName::Building}, {"transaction", &IconName::Receipt}, {"asset", &IconName::Image},
        {"note", &IconName::PageOfText},
    };
    for (const auto& [kind, icon] : icons) {
        // The comparison is exact and case sensitive. Any type not in the table gets the File
        // icon.
        if (type == QLatin1String(kind))
            return *icon;
    }
    return IconName::File;
}

QList<PaletteEntry> searchResults(const QList<SearchResult>& results)
{
    QList<PaletteEntry> entries;
    entries.reserve(results.size());
    for (const SearchResult& result : results) {
        PaletteEntry entry;
        entry.group = PaletteGroup::SearchResults;
        entry.text = result.title;
        entry.subtitle = result.subtitle;
        entry.label = searchKindLabel(result.type);
        entry.icon = searchKindIcon(result.type);
        // Choosing a search result goes to the path the result carries.
        entry.path = result.path;
        entries.append(entry);
    }
    return entries;
}

QList<PaletteEntry> quickAdd()
{
    // The array is not static, so the texts are translated again on each call.
    const std::pair<QString, const char*> kinds[] = {
        {PaletteTexts::tr("New task"), "task"},       {PaletteTexts::tr("New campaign"), "campaign"},
        {PaletteTexts::tr("Log metric"), "metric"},   {PaletteTexts::tr("New product"), "product"},
        {PaletteTexts::tr("New company"), "company"},
    };
    QList<PaletteEntry> entries;
    for (const auto& [text, kind] : kinds) {
        PaletteEntry entry;
        entry.group = PaletteGroup::QuickAdd;
        entry.text = text;
        entry.icon = IconName::Plus;
        // No path is set, so quickKind alone says what choosing this entry does.
        entry.quickKind = QLatin1String(kind);
        entries.append(entry);
    }
    return entries;
}

QList<PaletteEntry> navigate()
{
    // Every sidebar item, not only the seven most used screens: a palette that cannot reach a screen of the sidebar
    // surprises its users.
    const struct {
        QString text;
        const char* path;
        // A reference to the IconName constant, which the entry then copies.
        const QString& icon;
    } screens[] = {
        {PaletteTexts::tr("Dashboard"), "/", IconName::Dashboard},
        {PaletteTexts::tr("Companies"), "/companies", IconName::Building},
        {PaletteTexts::tr("Finances"), "/finances", IconName::PiggyBank},
        {PaletteTexts::tr("Products"), "/products", IconName::ShoppingBag},
        {PaletteTexts::tr("Campaigns"), "/campaigns", IconName::Megaphone},
        {PaletteTexts::tr("Tasks"), "/tasks", IconName::TodoList},
        {PaletteTexts::tr("Calendar"), "/calendar", IconName::Calendar},
        {PaletteTexts::tr("Metrics"), "/metrics", IconName::TrendUp},
        {PaletteTexts::tr("Channels"), "/channels", IconName::Grid},
        {PaletteTexts::tr("Assets"), "/assets", IconName::Image},
        {PaletteTexts::tr("Tools"), "/tools", IconName::Stack},
        {PaletteTexts::tr("Settings"), "/settings", IconName::Settings},
    };
    QList<PaletteEntry> entries;
    for (const auto& screen : screens) {
        PaletteEntry entry;
        entry.group = PaletteGroup::Navigate;
        entry.text = screen.text;
        entry.icon = screen.icon;
        entry.path = QLatin1String(screen.path);
        entries.append(entry);
    }
    return entries;
}

QList<PaletteEntry> companies(const QList<Company>& companies)
{
    QList<PaletteEntry> entries;
    entries.reserve(companies.size());
    for (const Company& company : companies) {
        PaletteEntry entry;
        entry.group = PaletteGroup::Companies;
        entry.text = company.name;
        // No icon is set, so the delegate draws this colour as a dot.
        entry.dot = colorFromText(company.color);
        entry.path = QStringLiteral("/companies/") + company.id;
        entries.append(entry);
    }
    return entries;
}

QList<PaletteEntry> products(const QList<Product>& products)
{
    QList<PaletteEntry> entries;
    entries.reserve(products.size());
    for (const Product& product : products) {
        PaletteEntry entry;
        entry.group = PaletteGroup::Products;
        entry.text = product.name;
        entry.dot = colorFromText(product.color);
        entry.path = QStringLiteral("/products/") + product.id;
        entries.append(entry);
    }
    return entries;
}

} // namespace zelvo::paletteEntries
