#pragma once

// What a restore proves about a backup's database before anything of the data directory is replaced. A backup may
// come from anywhere (another machine, a download, a changed file), so its database is trusted no more than typed
// input: each check throws CommandError with the reason, worded to follow "it cannot be restored: ".

#include <QString>

namespace zelvo {

class Connection;

// Before migrating: the file is a Zelvo database (an empty file is not a backup of anything), its migrations'
// bookkeeping holds every version from 1 up to one this program knows, that version is the one the backup's
// manifest states, and its schema is exactly what those migrations make: no extra table, view or trigger, none
// missing or changed. Returns the schema version.
qint64 check_restored_schema(Connection& staged, qint64 manifestVersion);

// After migrating and moving the stored paths to `assetsDir`: every row holds only what this program would write.
// Tool tabs open web pages only; link assets hold addresses the opener opens; file assets and logos lie in the
// assets folder; task statuses and priorities are among the offered values.
void check_restored_rows(Connection& staged, const QString& assetsDir);

} // namespace zelvo
