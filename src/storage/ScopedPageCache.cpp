#include "ScopedPageCache.h"

#include "Error.h"
#include "Logging.h"

namespace zelvo {

ScopedPageCache::ScopedPageCache(Connection& connection, int kibibytes)
    : m_connection(connection)
    , m_previous(connection.selectValue<qint64>("PRAGMA cache_size").value_or(-steadyPageCacheKiB))
{
    connection.executeScript("PRAGMA cache_size = " + QByteArray::number(-qint64(kibibytes)));
}

ScopedPageCache::~ScopedPageCache()
{
    // A destructor must not throw; a cache left large only costs memory until the connection closes.
    try {
        m_connection.executeScript("PRAGMA cache_size = " + QByteArray::number(m_previous));
    } catch (const Error& error) {
        qCWarning(lcDb).noquote() << "the page cache size could not be restored:" << error.message();
    }
}

} // namespace zelvo
