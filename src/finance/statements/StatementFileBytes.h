#pragma once

#include <QByteArray>
#include <QString>

namespace zelvo {

// The bytes of a statement file of any format: a regular file of at most kMaxStatementFileBytes (the CSV
// importer's limit). Throws CommandError naming the file and the problem (missing, not a regular file, too large,
// the system's description).
QByteArray read_statement_bytes(const QString& path);

} // namespace zelvo
