#include "IntegrityCheck.h"

#include "Connection.h"
#include "Error.h"

#include <QStringList>

namespace zelvo {

void quick_check(Connection& connection)
{
    // At most a few problems: the message is for a person, and one is enough to know the file is damaged.
    QStringList problems;
    for (const SqlRow& row : connection.select("PRAGMA quick_check(5)")) {
        const auto* text = row.values.isEmpty() ? nullptr : std::get_if<QString>(&row.values[0]);
        if (text && *text != u"ok")
            problems.append(*text);
    }
    if (!problems.isEmpty()) {
        throw DatabaseError(
            QStringLiteral("%1 is damaged: %2").arg(connection.path(), problems.join(QStringLiteral("; "))));
    }
}

} // namespace zelvo
