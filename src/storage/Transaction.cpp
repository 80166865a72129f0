#include "Transaction.h"

#include "Connection.h"

namespace zelvo {

Transaction::Transaction(Connection& connection)
    : m_connection(connection)
{
    int& depth = m_connection.transactionDepth();
    if (depth == 0 && !m_connection.inTransaction()) {
        m_connection.executeScript("BEGIN IMMEDIATE");
    } else {
        m_savepoint = "zelvo_savepoint_" + QByteArray::number(depth);
        m_connection.executeScript("SAVEPOINT " + m_savepoint);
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
            m_connection.executeScript("ROLLBACK");
        } else {
            m_connection.executeScript("ROLLBACK TO " + m_savepoint);
            m_connection.executeScript("RELEASE " + m_savepoint);
        }
    } catch (...) {
        // SQLite may already have rolled the transaction back itself (for example after a full disk); nothing is
        // left to undo then.
    }
}

void Transaction::commit()
{
    if (m_savepoint.isEmpty())
        m_connection.executeScript("COMMIT");
    else
        m_connection.executeScript("RELEASE " + m_savepoint);
    m_done = true;
    --m_connection.transactionDepth();
}

} // namespace zelvo
