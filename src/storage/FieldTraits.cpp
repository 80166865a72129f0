#include "FieldTraits.h"

#include <QStringDecoder>

#include <sqlite3.h>

namespace zelvo::detail {

namespace {

// Empty TEXT is an empty string, not a null one: only SQL NULL reads as a null QString.
// Decoded exactly as stored: a leading U+FEFF is part of the text (QString::fromUtf8 would drop it as a byte-order
// mark). Bytes that are not UTF-8 (written by another program) read as U+FFFD.
QString textOf(const char* text, int size)
{
    if (size <= 0)
        return QStringLiteral("");
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(text, size));
}

} // namespace

QString readText(sqlite3_stmt* stmt, int column)
{
    if (sqlite3_column_type(stmt, column) == SQLITE_NULL)
        return QString();
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return textOf(text, sqlite3_column_bytes(stmt, column));
}

QString SharedTexts::read(sqlite3_stmt* stmt, int column)
{
    if (m_plain || sqlite3_column_type(stmt, column) == SQLITE_NULL)
        return readText(stmt, column);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    const int size = sqlite3_column_bytes(stmt, column);
    const auto known = m_texts.constFind(QByteArray::fromRawData(text, size));
    if (known != m_texts.constEnd())
        return *known;
    QString value = textOf(text, size);
    if (m_texts.size() < maxTexts) {
        m_texts.insert(QByteArray(text, size), value);
    } else {
        m_plain = true;
        m_texts.clear();
    }
    return value;
}

bool columnIsNull(sqlite3_stmt* stmt, int column) { return sqlite3_column_type(stmt, column) == SQLITE_NULL; }

double readDouble(sqlite3_stmt* stmt, int column) { return sqlite3_column_double(stmt, column); }

qint64 readInteger(sqlite3_stmt* stmt, int column) { return sqlite3_column_int64(stmt, column); }

} // namespace zelvo::detail
