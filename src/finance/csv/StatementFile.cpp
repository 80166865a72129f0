/*
 * Reads a statement file into text, choosing the encoding from a leading byte-order mark: UTF-8
 * with a mark, UTF-16 either way, or else UTF-8 that falls back to Windows-1252 at the first
 * invalid sequence. read_statement_file checks the path, streams the file in chunks through
 * ChunkDecoder and, when the UTF-8 reading fails, seeks back and decodes the whole file again as
 * Windows-1252; decode_statement_bytes does the same for bytes already in memory. Read failures
 * are logged and thrown as CommandError prefixed with the path.
 */
#include "StatementFile.h"

#include "storage/Error.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStringDecoder>

namespace zelvo {

Q_LOGGING_CATEGORY(lcStatementFile, "zelvo.finance.csv")

namespace {

// One mebibyte per read.
constexpr qint64 kChunkBytes = 1 << 20;

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; unassigned bytes keep their Latin-1 value.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void appendWindows1252(QString& text, QByteArrayView bytes)
{
    // Each byte becomes exactly one UTF-16 unit, so the text is resized once and filled in place;
    // bytes outside the table's range keep their own value.
    const qsizetype start = text.size();
    text.resize(start + bytes.size());
    char16_t* out = reinterpret_cast<char16_t*>(text.data()) + start;
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        *out++ = value >= 0x80 && value < 0xA0 ? kWindows1252High[value - 0x80] : char16_t(value);
    }
}

// Whether UTF-8 bytes end with a character cut short.
bool endsMidCharacter(QByteArrayView bytes)
{
    // Walks back over at most four bytes, skipping continuation bytes, to the lead byte. If the
    // last bytes are a three-byte lead and one continuation, back is 2 and length 3, so the
    // character is cut. Bytes that are all continuations return false.
    for (qsizetype back = 1; back <= std::min<qsizetype>(4, bytes.size()); ++back) {
        const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte
        const qsizetype length = byte < 0x80 ? 1 : (byte & 0xE0) == 0xC0 ? 2 : (byte & 0xF0) == 0xE0 ? 3 : 4;
        return length > back;
    }
    return false;
}

enum class Encoding { Utf8Bom, Utf16LE, Utf16BE, Utf8OrWindows1252 };

// Only the first three bytes are looked at; without a mark the text is taken for UTF-8 first.
Encoding encodingOf(QByteArrayView start)
{
    if (start.startsWith("\xEF\xBB\xBF"))
        return Encoding::Utf8Bom;
    if (start.startsWith("\xFF\xFE"))
        return Encoding::Utf16LE;
    if (start.startsWith("\xFE\xFF"))
        return Encoding::Utf16BE;
    return Encoding::Utf8OrWindows1252;
}

QString encodingName(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8Bom:
        return QStringLiteral("UTF-8 with byte-order mark");
    case Encoding::Utf16LE:
        return QStringLiteral("UTF-16LE");
    case Encoding::Utf16BE:
        return QStringLiteral("UTF-16BE");
    case Encoding::Utf8OrWindows1252:
        break;
    }
    return QStringLiteral("UTF-8");
}

// Decodes a source of bytes given chunk by chunk. Valid UTF-8 is kept as UTF-8; at the first invalid sequence the
// whole source is decoded again as Windows-1252 (restart() hands the chunks again from the start).
class ChunkDecoder {
public:
    explicit ChunkDecoder(Encoding encoding, qsizetype expectedBytes)
        : m_encoding(encoding)
        , m_decoder(decoderFor(encoding))
    {
        // UTF-16 takes two bytes per unit; the other encodings give at most one unit per byte.
        m_text.reserve(encoding == Encoding::Utf16LE || encoding == Encoding::Utf16BE ? expectedBytes / 2
                                                                                      : expectedBytes);
    }

    // False when the bytes turned out not to be UTF-8: decode everything again with windows1252().
    bool add(QByteArrayView chunk)
    {
        // After the restart each chunk goes through the table, which accepts every byte, so add
        // can no longer fail.
        if (m_windows1252) {
            appendWindows1252(m_text, chunk);
            return true;
        }
        m_text += m_decoder(chunk);
        // The decoder's error state persists, so one bad chunk keeps add false.
        return !m_decoder.hasError();
    }

    // lastChunk: the last bytes given, to see whether they end inside a character.
    bool finish(QByteArrayView lastChunk)
    {
        if (m_windows1252)
            return true;
        // A sequence cut at the end of the last chunk is held back by the decoder rather than
        // reported, so for unmarked files it is caught here from the trailing bytes.
        return !m_decoder.hasError() && !(m_encoding == Encoding::Utf8OrWindows1252 && endsMidCharacter(lastChunk));
    }

    void restartAsWindows1252()
    {
        m_windows1252 = true;
        m_text.resize(0);
    }

    // Only an unmarked file can fall back, and only once.
    bool canFallBack() const { return m_encoding == Encoding::Utf8OrWindows1252 && !m_windows1252; }

    StatementText result()
    {
        // Drops a byte-order mark that decoding left at the front of the text.
        if (m_text.startsWith(QChar(0xFEFF)))
            m_text.remove(0, 1);
        m_text.squeeze();
        return {std::move(m_text), m_windows1252 ? QStringLiteral("Windows-1252") : encodingName(m_encoding)};
    }

private:
    static QStringDecoder decoderFor(Encoding encoding)
    {
        switch (encoding) {
        case Encoding::Utf16LE:
            return QStringDecoder(QStringDecoder::Utf16LE);
        case Encoding::Utf16BE:
            return QStringDecoder(QStringDecoder::Utf16BE);
        case Encoding::Utf8Bom:
        case Encoding::Utf8OrWindows1252:
            break;
        }
        return QStringDecoder(QStringDecoder::Utf8);
    }

    Encoding m_encoding;
    QStringDecoder m_decoder;
    QString m_text;
    bool m_windows1252 = false;
};

[[noreturn]] void fail(const QString& path, const QString& message)
{
    qCWarning(lcStatementFile) << "cannot read statement" << path << ":" << message;
    throw CommandError(QStringLiteral("%1: %2").arg(path, message));
}

} // namespace

StatementText decode_statement_bytes(QByteArrayView bytes)
{
    ChunkDecoder decoder(encodingOf(bytes.first(std::min<qsizetype>(bytes.size(), 3))), bytes.size());
    // A marked file that fails is refused, naming its encoding; an unmarked one is decoded again
    // from the first byte.
    if (!decoder.add(bytes) || !decoder.finish(bytes)) {
        if (!decoder.canFallBack())
            throw CommandError(QStringLiteral("the file is not valid %1 text").arg(decoder.result().encoding));
        decoder.restartAsWindows1252();
        decoder.add(bytes);
    }
    return decoder.result();
}

QString decode_windows1252(QByteArrayView bytes)
{
    QString text;
    appendWindows1252(text, bytes);
    return text;
}

void check_statement_file(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        fail(path, QStringLiteral("No such file or directory"));
    // Devices, pipes and folders are refused before anything is read: /dev/zero would never end.
    if (!info.isFile())
        fail(path, QStringLiteral("not a regular file"));
    if (info.size() > kMaxStatementFileBytes)
        fail(path, QStringLiteral("the file is larger than 200 MB, too large for a statement"));
}

StatementText read_statement_file(const QString& path)
{
    check_statement_file(path);
    const QFileInfo info(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(path, file.errorString());
    QByteArray chunk;
    const auto readChunk = [&] {
        chunk = file.read(kChunkBytes);
        if (file.error() != QFileDevice::NoError)
            fail(path, file.errorString());
        return !chunk.isEmpty();
    };
    // An empty file yields empty text reported as UTF-8.
    if (!readChunk())
        return {QString(), QStringLiteral("UTF-8")};
    ChunkDecoder decoder(encodingOf(QByteArrayView(chunk).first(std::min<qsizetype>(chunk.size(), 3))), info.size());
    qint64 total = 0;
    bool valid = true;
    QByteArray lastChunk;
    do {
        total += chunk.size();
        // The total is checked while reading as well, since the file may have grown since
        // check_statement_file.
        if (total > kMaxStatementFileBytes)
            fail(path, QStringLiteral("the file is larger than 200 MB, too large for a statement"));
        valid = decoder.add(chunk);
        lastChunk = chunk;
    } while (valid && readChunk());
    valid = valid && decoder.finish(lastChunk);
    if (!valid) {
        if (!decoder.canFallBack())
            fail(path, QStringLiteral("the file is not valid %1 text").arg(decoder.result().encoding));
        decoder.restartAsWindows1252();
        // The fallback rereads the file from its first byte, so the bytes already read need not be
        // kept.
        if (!file.seek(0))
            fail(path, file.errorString());
        while (readChunk())
            decoder.add(chunk);
    }
    return decoder.result();
}

} // namespace zelvo
