#include "Search.h"

#include <QLocale>

#include <algorithm>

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
    const char* scan;    // ?1 the pattern, ?2 the limit
    const char* indexed; // the same, with ?3 the full-text query that finds the candidate rows
    SearchResult (*map)(const SearchHit&);
};

// Each kind is read in two forms with the same rows, order and columns. The scan reads the table in rowid order
// and stops after searchLimitPerKind matches; the pattern starts with a wildcard, so no plain index helps. The
// indexed form takes the candidate rows from the table's trigram index (migration 12), in rowid order too, and
// keeps those the same LIKE test accepts: the index only narrows the rows looked at, LIKE still decides.
#define ZELVO_SEARCH_FORMS(columns, table, where)                                                                      \
    "SELECT " columns " FROM " table " t WHERE " where " LIMIT ?2",                                                    \
        "SELECT " columns " FROM " table "_search s JOIN " table " t ON t.rowid = s.rowid WHERE " table                \
        "_search MATCH ?3 AND (" where ") ORDER BY s.rowid LIMIT ?2"

const Kind kinds[] = {
    {"task", ZELVO_SEARCH_FORMS("t.id, t.title, t.notes", "tasks", "t.title LIKE ?1 OR t.notes LIKE ?1"),
     [](const SearchHit& h) {
         return SearchResult{{}, h.id, h.title, h.notes, QStringLiteral("/tasks/") + h.id};
     }},
    {"campaign",
     ZELVO_SEARCH_FORMS("t.id, t.name, t.goal, t.notes", "campaigns",
                        "t.name LIKE ?1 OR t.goal LIKE ?1 OR t.notes LIKE ?1"),
     [](const SearchHit& h) {
         return SearchResult{
             {}, h.id, h.name, h.goal.isNull() ? h.notes : h.goal, QStringLiteral("/campaigns/") + h.id};
     }},
    {"product",
     ZELVO_SEARCH_FORMS("t.id, t.name, t.description", "products", "t.name LIKE ?1 OR t.description LIKE ?1"),
     [](const SearchHit& h) {
         return SearchResult{{}, h.id, h.name, h.description, QStringLiteral("/products/") + h.id};
     }},
    {"company",
     ZELVO_SEARCH_FORMS("t.id, t.name, t.description", "companies", "t.name LIKE ?1 OR t.description LIKE ?1"),
     [](const SearchHit& h) {
         return SearchResult{{}, h.id, h.name, h.description, QStringLiteral("/companies/") + h.id};
     }},
    {"transaction",
     ZELVO_SEARCH_FORMS("t.id, t.payee, t.notes, t.company_id, t.amount, t.currency", "transactions",
                        "t.payee LIKE ?1 OR t.notes LIKE ?1"),
     [](const SearchHit& h) {
         const QString title = h.payee.isEmpty() ? plainNumber(h.amount.value_or(0)) + u' ' + h.currency : h.payee;
         return SearchResult{{},
                             h.id,
                             title,
                             h.notes,
                             QStringLiteral("/companies/") + h.companyId + QStringLiteral("/finances/transactions")};
     }},
    {"asset",
     ZELVO_SEARCH_FORMS("t.id, t.original_filename, t.notes, t.company_id, t.product_id", "assets",
                        "t.original_filename LIKE ?1 OR t.notes LIKE ?1"),
     [](const SearchHit& h) {
         const QString title = h.originalFilename.isEmpty() ? QStringLiteral("Asset") : h.originalFilename;
         const QString path = firstSet({{"/products/", &h.productId}, {"/companies/", &h.companyId}}, "/assets");
         return SearchResult{{}, h.id, title, h.notes, path};
     }},
    {"note", ZELVO_SEARCH_FORMS("t.id, t.body, t.product_id, t.campaign_id", "notes", "t.body LIKE ?1"),
     [](const SearchHit& h) {
         const QString path = firstSet({{"/products/", &h.productId}, {"/campaigns/", &h.campaignId}}, "/");
         return SearchResult{{}, h.id, leftCharacters(h.body, noteTitleLength), QString(), path};
     }},
};

#undef ZELVO_SEARCH_FORMS

// The trigram index finds text by its runs of three characters. A LIKE pattern's literal runs are the stretches
// between its wildcards ("%" any text, "_" one character); every row LIKE accepts holds each run, in any case of
// its letters, and so each piece of three characters of each run. The full-text query asks for a few such pieces,
// each as a quoted phrase of one trigram, joined by AND: the rows holding them are a superset of the matches, and
// LIKE keeps the right ones. Short pieces, without repeats and at most searchCandidatePieces of them, keep the
// index's work small whatever the term: a long phrase over long repetitive text costs minutes and gigabytes. None
// when no run is long enough: the index cannot narrow anything then, and the scan runs instead.
constexpr int searchCandidatePieces = 12;

std::optional<QString> candidateQuery(const QString& term)
{
    QStringList phrases;
    const auto addPieces = [&](const QString& run) {
        // Code point boundaries, so a character outside the basic plane is never cut in half.
        QList<qsizetype> starts;
        for (qsizetype i = 0; i < run.size(); ++i) {
            if (!(run.at(i).isLowSurrogate() && i > 0 && run.at(i - 1).isHighSurrogate()))
                starts.append(i);
        }
        starts.append(run.size());
        const qsizetype characters = starts.size() - 1;
        if (characters < 3)
            return;
        for (qsizetype first = 0; first < characters && phrases.size() < searchCandidatePieces; first += 3) {
            const qsizetype from = std::min(first, characters - 3); // the last piece ends with the run
            const QString piece = run.mid(starts[from], starts[from + 3] - starts[from]);
            const QString phrase = u'"' + QString(piece).replace(u'"', QStringLiteral("\"\"")) + u'"';
            if (!phrases.contains(phrase))
                phrases.append(phrase);
        }
    };
    qsizetype start = 0;
    for (qsizetype i = 0; i <= term.size(); ++i) {
        if (i < term.size() && term.at(i) != u'%' && term.at(i) != u'_')
            continue;
        addPieces(term.mid(start, i - start));
        start = i + 1;
    }
    if (phrases.isEmpty())
        return std::nullopt;
    return phrases.join(QStringLiteral(" AND "));
}

QList<SearchResult> runSearch(Connection& connection, const QString& term, bool useIndex)
{
    // No stored text holds a NUL (every write refuses one), so such a term matches nothing.
    if (term.contains(QChar(u'\0')))
        return {};
    const QString trimmed = leftCharacters(term.trimmed(), searchMaximumTermLength);
    if (characterCount(trimmed) < searchMinimumTermLength)
        return {};
    const QString pattern = u'%' + trimmed + u'%';
    const std::optional<QString> query = useIndex ? candidateQuery(trimmed) : std::nullopt;

    QList<SearchResult> results;
    for (const Kind& kind : kinds) {
        const QList<SearchHit> hits =
            query ? connection.selectAs<SearchHit>(kind.indexed, {pattern, qint64(searchLimitPerKind), *query})
                  : connection.selectAs<SearchHit>(kind.scan, {pattern, qint64(searchLimitPerKind)});
        for (const SearchHit& hit : hits) {
            SearchResult result = kind.map(hit);
            result.type = QLatin1String(kind.type);
            results.append(result);
        }
    }
    return results;
}

} // namespace

QList<SearchResult> search_records(Connection& connection, const QString& term)
{
    return runSearch(connection, term, true);
}

QList<SearchResult> search_records_by_scan(Connection& connection, const QString& term)
{
    return runSearch(connection, term, false);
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
