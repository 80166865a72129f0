#pragma once

#include "Error.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace zelvo {

class Connection;

// The rows a changeset touched are no longer as it left them (another window or zelvo-cli changed them since), so
// applying it would not give back exactly what was there: nothing was applied.
class ChangedSinceError : public Error {
public:
    using Error::Error;
};

// The changeset that takes the database back from after the changes to before them.
QByteArray invertChangeset(const QByteArray& changeset);

// The tables a changeset touches, each once, in the changeset's order.
QStringList changesetTables(const QByteArray& changeset);

// One text column of the rows a changeset changes in one table: its value before and after the change (none where
// the row did not exist, or the column was not changed by an update).
struct ChangedText {
    std::optional<QString> before;
    std::optional<QString> after;
};
void forEachChangedText(const QByteArray& changeset, const QString& table, int column,
                        const std::function<void(const ChangedText&)>& visit);

// Applies a changeset exactly or not at all, in one write transaction: every row it deletes or updates must still
// hold the values it expects, every row it inserts must not exist, and the result must keep every foreign key;
// otherwise it throws ChangedSinceError and the database stays as it was. Foreign-key actions do not run while it
// applies (the changeset already holds every row a cascade changed); the keys are checked before the commit
// instead. Triggers run, so the full-text indexes follow.
void applyChangesetExactly(Connection& connection, const QByteArray& changeset);

} // namespace zelvo
