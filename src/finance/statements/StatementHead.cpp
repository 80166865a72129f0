/*
 * Decodes at most the first 64 KB of a statement for format detection, first as a full statement
 * decode would. When that throws, it falls back to lenient decoders chosen by the byte-order mark.
 */
#include "StatementHead.h"

#include "finance/csv/StatementFile.h"
#include "storage/Error.h"

#include <QStringDecoder>

#include <algorithm>

namespace zelvo {

namespace {

constexpr qsizetype kHeadBytes = 64 * 1024;

} // namespace

QString statement_head_text(QByteArrayView bytes)
{
    const QByteArrayView head = bytes.first(std::min(bytes.size(), kHeadBytes));
    try {
        return decode_statement_bytes(head).text;
    } catch (const Error&) {
    }
    if (head.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringDecoder::Utf16LE).decode(head.sliced(2));
    if (head.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringDecoder::Utf16BE).decode(head.sliced(2));
    // Without a UTF-16 mark the head is read as UTF-8, and a UTF-8 mark is dropped when present.
    return QString::fromUtf8(head.startsWith("\xEF\xBB\xBF") ? head.sliced(3) : head);
}

} // namespace zelvo
