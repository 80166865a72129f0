#pragma once

#include <QString>

namespace zelvo {

// Below this much free space a failed write is taken for a full disk, whatever the system's words were (SQLite says
// "disk I/O error", a file device may say "Unknown error").
inline constexpr qint64 nearlyFullDiskBytes = 1024 * 1024;

// Whether a failed write to `path` ran out of room: the system's error number says so (ENOSPC, EDQUOT), or the disk
// that holds the path has less than nearlyFullDiskBytes left.
bool isDiskFull(const QString& path, int systemError);

// "the disk that holds <path> is full".
QString diskFullText(const QString& path);

// The message of a failed write of a file: diskFullText when isDiskFull, else "<path>: <the system's text>" (with
// "the write failed" in place of an empty or "Unknown error" text).
QString fileWriteFailureText(const QString& path, const QString& systemText, int systemError);

} // namespace zelvo
