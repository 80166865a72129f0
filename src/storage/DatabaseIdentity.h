#pragma once

#include <QtGlobal>

namespace zelvo {

class Connection;

// Every Zelvo database carries this value in its header (PRAGMA application_id, "ZLVO"), so a file of another
// program is recognised before anything is written to it.
inline constexpr qint32 zelvoApplicationId = 0x5a4c564f;

enum class DatabaseIdentity {
    Zelvo,         // carries Zelvo's application id
    UnmarkedZelvo, // made by a Zelvo version before the id: no id, but the migrations' bookkeeping table
    Empty,         // a new or empty file without any table: becomes a Zelvo database
};

// Reads the header and the table list, writing nothing. Throws DatabaseError naming the file when it belongs to
// another program (another application id, or tables without Zelvo's bookkeeping table) or cannot be read.
DatabaseIdentity checkDatabaseIdentity(Connection& connection);

} // namespace zelvo
