#pragma once

#include "storage/Connection.h"
#include "storage/Record.h"

#include <QList>
#include <QString>

namespace zelvo {

// One hit of the global search: the kind of record, its id, two lines of text and the route that opens it.
struct SearchResult {
    QString type; // task, campaign, product, company, transaction, asset or note
    QString id;
    QString title;
    QString subtitle; // null when there is none
    QString path;

    static constexpr auto columns()
    {
        return std::tuple{column("type", &SearchResult::type), column("id", &SearchResult::id),
                          column("title", &SearchResult::title), column("subtitle", &SearchResult::subtitle),
                          column("path", &SearchResult::path)};
    }

    friend bool operator==(const SearchResult&, const SearchResult&) = default;
};

// At most this many hits of each kind.
inline constexpr int searchLimitPerKind = 8;
// Shorter terms (after trimming, in characters) run no search.
inline constexpr int searchMinimumTermLength = 2;
// Longer terms (after trimming, in characters) search for their first this many characters: no record's name is
// that long, and a term of thousands of characters against long repetitive notes would cost minutes.
inline constexpr int searchMaximumTermLength = 200;

// Finds tasks, campaigns, products, companies, transactions, assets and notes whose fields contain the trimmed
// term, in that order of kinds, at most eight of each in storage order. The term keeps LIKE's meaning ("%" and "_"
// are wildcards, ASCII letters match either case) but is always bound, never part of the statement. A term longer than
// searchMaximumTermLength is cut to that length; a term holding a NUL finds nothing. A term with a literal run of
// three characters or more finds its rows through the tables' full-text indexes; shorter terms scan.
QList<SearchResult> search_records(Connection& connection, const QString& term);

// The same search by scanning every table, without the full-text indexes: the results search_records must equal
// (the benchmark and the tests compare the two).
QList<SearchResult> search_records_by_scan(Connection& connection, const QString& term);

// The label shown beside a result of the kind ("Task", "Campaign", ...); an unknown kind is shown as stored.
QString searchKindLabel(const QString& type);

} // namespace zelvo
