#pragma once

#include "records/Companies.h"
#include "records/Products.h"
#include "ui/query/Reads.h"

namespace zelvo::reads {

// "companies"
inline Read companies(Database& db)
{
    return makeRead(db, QueryKey{QStringLiteral("companies")}, [](Connection& c) { return list_companies(c); });
}

// "companies", id — runs only with an id
inline Read company(Database& db, const QString& id)
{
    return makeRead(db, QueryKey{QStringLiteral("companies"), id}, [id](Connection& c) { return get_company(c, id); },
                    !id.isEmpty());
}

// "products", company id or "all"
inline Read products(Database& db, const QString& companyId = {})
{
    return makeRead(db, QueryKey{QStringLiteral("products"), idOrAll(companyId)},
                    [companyId](Connection& c) { return list_products(c, companyId); });
}

// "products", "detail", id — runs only with an id
inline Read product(Database& db, const QString& id)
{
    return makeRead(db, QueryKey{QStringLiteral("products"), QStringLiteral("detail"), id},
                    [id](Connection& c) { return get_product(c, id); }, !id.isEmpty());
}

// "channel-matrix"
inline Read channelMatrix(Database& db)
{
    return makeRead(db, QueryKey{QStringLiteral("channel-matrix")}, [](Connection& c) { return get_channel_matrix(c); });
}

} // namespace zelvo::reads
