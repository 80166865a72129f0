#include "Database.h"

#include <future>

namespace zelvo {

Database::Database(SqlBridge& bridge, QString connectionString)
    : m_bridge(bridge)
    , m_connectionString(std::move(connectionString))
    , m_executor(QStringLiteral("zelvo-database"))
{
}

Database::~Database() = default;

Connection& Database::loadedConnection()
{
    if (m_loadError)
        std::rethrow_exception(m_loadError);
    if (!m_connection) {
        try {
            m_connection = &m_bridge.connection(m_bridge.load(m_connectionString));
        } catch (...) {
            m_loadError = std::current_exception();
            throw;
        }
    }
    return *m_connection;
}

void Database::waitForIdle()
{
    if (m_executor.isWorkerThread())
        return;
    std::promise<void> idle;
    m_executor.post([&idle] { idle.set_value(); });
    idle.get_future().wait();
}

} // namespace zelvo
