#include "Search.h"

#include <QLocale>

namespace zelvo {

namespace {

// The columns a search read yields; each kind fills the ones it reads.
struct SearchHit {
    QString id;
    QString title;
    QString name;
    QString notes;
    QString goal;
    QString description;
    QString payee;
    std::optional<double> amount;
    QString currency;
    QString companyId;
    QString productId;
    QString campaignId;
    QString originalFilename;
    QString body;

    static constexpr auto columns()
    {
        return std::tuple{column("id", &SearchHit::id),
                          column("title", &SearchHit::title),
                          column("name", &SearchHit::name),
                          column("notes", &SearchHit::notes),
                          column("goal", &SearchHit::goal),
                          column("description", &SearchHit::description),
                          column("payee", &SearchHit::payee),
                          column("amount", &SearchHit::amount),
                          column("currency", &SearchHit::currency),
                          column("company_id", &SearchHit::companyId),
                          column("product_id", &SearchHit::productId),
                          column("campaign_id", &SearchHit::campaignId),
                          column("original_filename", &SearchHit::originalFilename),
                          column("body", &SearchHit::body)};
    }
};

const int noteTitleLength = 60;

// The first `count` characters (code points, so a character outside the basic plane is never cut in half).
QString leftCharacters(const QString& text, int count)
{
    qsizetype end = 0;
    for (int taken = 0; taken < count && end < text.size(); ++taken)
        end += (text.at(end).isHighSurrogate() && end + 1 < text.size() && text.at(end + 1).isLowSurrogate()) ? 2 : 1;
    return text.left(end);
}

qsizetype characterCount(const QString& text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!(text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate()))
            ++count;
    }
    return count;
}

// An amount as a plain number: the shortest decimal that reads back as the same value, without grouping or
// exponent (12.5, 100, 0.1).
QString plainNumber(double value)
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::OmitGroupSeparator);
    return c.toString(value, 'f', QLocale::FloatingPointShortest);
}

QString firstSet(std::initializer_list<std::pair<const char*, const QString*>> candidates, const char* fallback)
{
    for (const auto& [prefix, id] : candidates) {
        if (!id->isEmpty())
            return QLatin1String(prefix) + *id;
    }
    return QLatin1String(fallback);
}

struct Kind {
    const char* type;
    const char* statement;
    SearchResult (*map)(const SearchHit&);
};

// Each read scans its table and stops after searchLimitPerKind matches; the pattern starts with a wildcard, so no index
// helps.
const Kind kinds[] = {
    {"task", "SELECT id, title, notes FROM tasks WHERE title LIKE ?1 OR notes LIKE ?1 LIMIT ?2",
     [](const SearchHit& h) {
         return SearchResult{{}, h.id, h.title, h.notes, QStringLiteral("/tasks")};
     }},
    {"campaign",
     "SELECT id, name, goal, notes FROM campaigns WHERE name LIKE ?1 OR goal LIKE ?1 OR notes LIKE ?1 LIMIT ?2",
     [](const SearchHit& h) {
         return SearchResult{
             {}, h.id, h.name, h.goal.isNull() ? h.notes : h.goal, QStringLiteral("/campaigns/") + h.id};
     }},
    {"product", "SELECT id, name, description FROM products WHERE name LIKE ?1 OR description LIKE ?1 LIMIT ?2",
     [](const SearchHit& h) {
         return SearchResult{{}, h.id, h.name, h.description, QStringLiteral("/products/") + h.id};
     }},
    {"company", "SELECT id, name, description FROM companies WHERE name LIKE ?1 OR description LIKE ?1 LIMIT ?2",
     [](const SearchHit& h) {
         return SearchResult{{}, h.id, h.name, h.description, QStringLiteral("/companies/") + h.id};
     }},
    {"transaction",
     "SELECT id, payee, notes, company_id, amount, currency FROM transactions "
     "WHERE payee LIKE ?1 OR notes LIKE ?1 LIMIT ?2",
     [](const SearchHit& h) {
         const QString title = h.payee.isEmpty() ? plainNumber(h.amount.value_or(0)) + u' ' + h.currency : h.payee;
         return SearchResult{{},
                             h.id,
                             title,
                             h.notes,
                             QStringLiteral("/companies/") + h.companyId + QStringLiteral("/finances/transactions")};
     }},
    {"asset",
     "SELECT id, original_filename, notes, company_id, product_id FROM assets "
     "WHERE original_filename LIKE ?1 OR notes LIKE ?1 LIMIT ?2",
     [](const SearchHit& h) {
         const QString title = h.originalFilename.isEmpty() ? QStringLiteral("Asset") : h.originalFilename;
         const QString path = firstSet({{"/products/", &h.productId}, {"/companies/", &h.companyId}}, "/assets");
         return SearchResult{{}, h.id, title, h.notes, path};
     }},
    {"note", "SELECT id, body, product_id, campaign_id FROM notes WHERE body LIKE ?1 LIMIT ?2",
     [](const SearchHit& h) {
         const QString path = firstSet({{"/products/", &h.productId}, {"/campaigns/", &h.campaignId}}, "/");
         return SearchResult{{}, h.id, leftCharacters(h.body, noteTitleLength), QString(), path};
     }},
};

} // namespace

QList<SearchResult> search_records(Connection& connection, const QString& term)
{
    const QString trimmed = term.trimmed();
    if (characterCount(trimmed) < searchMinimumTermLength)
        return {};
    const QString pattern = u'%' + trimmed + u'%';

    QList<SearchResult> results;
    for (const Kind& kind : kinds) {
        for (const SearchHit& hit :
             connection.selectAs<SearchHit>(kind.statement, {pattern, qint64(searchLimitPerKind)})) {
            SearchResult result = kind.map(hit);
            result.type = QLatin1String(kind.type);
            results.append(result);
        }
    }
    return results;
}

QString searchKindLabel(const QString& type)
{
    static const std::pair<const char*, const char*> labels[] = {
        {"task", "Task"},       {"campaign", "Campaign"},       {"product", "Product"},
        {"company", "Company"}, {"transaction", "Transaction"}, {"asset", "Asset"},
        {"note", "Note"},
    };
    for (const auto& [key, label] : labels) {
        if (type == QLatin1String(key))
            return QLatin1String(label);
    }
    return type;
}

} // namespace zelvo
