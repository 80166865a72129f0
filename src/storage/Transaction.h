#pragma once

#include <QByteArray>

namespace zelvo {

class Connection;

// Runs a group of statements as one unit: commit() keeps them, leaving the scope without commit() rolls them back.
// The outermost guard takes the write lock at once (BEGIN IMMEDIATE), so a second process cannot slip a write in
// between our read and our write; a guard inside another one becomes a savepoint, so a failing inner unit (a
// repository write called inside a larger one) can be undone alone.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();

    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Connection& m_connection;
    QByteArray m_savepoint; // empty for the outermost guard
    bool m_done = false;
};

} // namespace zelvo
