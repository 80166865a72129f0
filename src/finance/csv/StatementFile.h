#pragma once

#include <QByteArrayView>
#include <QString>

namespace zelvo {

// The largest statement file the importer reads, and the longest cell it accepts: a bank statement is far
// smaller, and anything larger is not a statement (or a quote that is never closed).
inline constexpr qint64 kMaxStatementFileBytes = 200LL * 1024 * 1024;
inline constexpr qsizetype kMaxStatementCellCharacters = 100 * 1024;

// The text of a statement file and the encoding it was read in.
struct StatementText {
    QString text;
    // "UTF-8", "UTF-8 with byte-order mark", "UTF-16LE", "UTF-16BE" or "Windows-1252".
    QString encoding;
};

// Throws CommandError unless the path is a regular file of at most kMaxStatementFileBytes (the message names the
// problem), before anything of it is read.
void check_statement_file(const QString& path);

// Reads a statement file: a regular file of at most kMaxStatementFileBytes, decoded by decode_statement_bytes.
// Throws CommandError with a message naming the problem (not a regular file, too large, the system's description).
// The bytes are decoded in chunks, so memory stays near the size of the decoded text.
StatementText read_statement_file(const QString& path);

// Decodes the bytes of a statement: UTF-8 (with or without a byte-order mark), UTF-16 with a byte-order mark,
// and anything else as Windows-1252 (which reads Latin-1 text the same, except for the rarely used C1 controls).
// The byte-order mark is not part of the text.
StatementText decode_statement_bytes(QByteArrayView bytes);

// Decodes bytes known to be Windows-1252 (or Latin-1, which it extends), as formats that declare their character
// set need.
QString decode_windows1252(QByteArrayView bytes);

} // namespace zelvo
