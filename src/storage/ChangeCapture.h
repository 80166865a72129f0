#pragma once

#include <QByteArray>
#include <QStringList>

struct sqlite3_session;

namespace zelvo {

class Connection;

// Records every row that writes on a connection change while it lives (SQLite's session extension), cascades and
// trigger writes included, as one changeset. Captured are the tables of the main schema that hold records: not
// SQLite's own tables, not the full-text index tables (derived from their content tables by triggers, so they follow
// whatever is applied), not the migration bookkeeping and not the exchange-rate cache, which is no user's edit.
//
// Only one capture is active per thread at a time; the database thread runs one operation after another.
class ChangeCapture {
public:
    explicit ChangeCapture(Connection& connection);
    ~ChangeCapture();

    ChangeCapture(const ChangeCapture&) = delete;
    ChangeCapture& operator=(const ChangeCapture&) = delete;

    // The changes made since the capture began: empty when nothing changed (including writes rolled back).
    QByteArray changeset() const;

    // True on a thread while a capture is recording there: code that would destroy something the changes may
    // bring back (a stored file) keeps it aside instead.
    static bool isCapturing();

    // The tables a capture records on this connection.
    static QStringList capturedTables(Connection& connection);

private:
    sqlite3_session* m_session = nullptr;
    QStringList m_tables;
    ChangeCapture* m_outer = nullptr;
};

} // namespace zelvo
