#include "Transaction.h"

#include "Connection.h"

namespace zelvo {

// The statements run through the connection's cache of prepared statements: an import opens and releases a
// savepoint for every row, and parsing those statements each time costs more than the savepoints themselves.

Transaction::Transaction(Connection& connection)
    : m_connection(connection)
{
    int& depth = m_connection.transactionDepth();
    if (depth == 0 && !m_connection.inTransaction()) {
        m_connection.execute("BEGIN IMMEDIATE");
    } else {
        m_savepoint = "zelvo_savepoint_" + QByteArray::number(depth);
        m_connection.execute("SAVEPOINT " + m_savepoint);
    }
    ++depth;
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    --m_connection.transactionDepth();
    try {
        if (m_savepoint.isEmpty()) {
            m_connection.execute("ROLLBACK");
        } else {
            m_connection.execute("ROLLBACK TO " + m_savepoint);
            m_connection.execute("RELEASE " + m_savepoint);
        }
    } catch (...) {
        // SQLite may already have rolled the transaction back itself (for example after a full disk); nothing is
        // left to undo then.
    }
}

void Transaction::commit()
{
    if (m_savepoint.isEmpty())
        m_connection.execute("COMMIT");
    else
        m_connection.execute("RELEASE " + m_savepoint);
    m_done = true;
    --m_connection.transactionDepth();
}

} // namespace zelvo
