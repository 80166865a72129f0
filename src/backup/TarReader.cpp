/*
 * Reads a tar archive one member at a time, only forward, tracking how much of the current
 * member's content and block padding is still unread. next parses headers, carries a pax header's
 * path onto the header after it, and first skips whatever the caller left of the previous member.
 * readAll and copyTo consume the content and leave the padding, which the next call to next skips.
 * Malformed or short input throws a CommandError.
 */
#include "TarReader.h"

#include "storage/Error.h"

#include <QIODevice>

namespace zelvo {

namespace {

constexpr int blockSize = 512;
// A pax header carries a few short records; anything bigger is not one of ours.
constexpr qint64 largestPaxHeader = 64 * 1024;

CommandError cutShort() { return CommandError(QStringLiteral("the file ends before the end of the backup")); }
CommandError damaged(const QString& why) { return CommandError(QStringLiteral("the file is damaged (%1)").arg(why)); }

// Parses an octal field ended by a NUL or by a space after the digits, skipping leading spaces: "
// 0644 " gives 420. A field with no digits or with any other character yields nothing. A value
// already above 2^60 before another digit yields nothing too, which keeps it from overflowing.
std::optional<qint64> octal(const QByteArray& header, int offset, int width)
{
    qint64 value = 0;
    bool digits = false;
    for (int i = offset; i < offset + width; ++i) {
        const char c = header[i];
        if (c == '\0' || (c == ' ' && digits))
            break;
        if (c == ' ')
            continue;
        if (c < '0' || c > '7' || value > (qint64(1) << 60))
            return std::nullopt;
        value = value * 8 + (c - '0');
        digits = true;
    }
    return digits ? std::optional<qint64>(value) : std::nullopt;
}

QByteArray cString(const QByteArray& header, int offset, int width)
{
    const QByteArray field = header.mid(offset, width);
    const qsizetype end = field.indexOf('\0');
    return end < 0 ? field : field.left(end);
}

// The "path" value of a pax header, if it has one.
std::optional<QByteArray> paxPath(const QByteArray& records)
{
    std::optional<QByteArray> path;
    qsizetype at = 0;
    // Each record is "<length> <key>=<value>\n", the length counting the whole record: in "10
    // path=a\n", 10 reaches the newline and the record is "path=a". A length that is not a number,
    // covers no more than its own digits and space, runs past the end or does not end on a newline
    // throws.
    while (at < records.size()) {
        const qsizetype space = records.indexOf(' ', at);
        bool ok = false;
        const qsizetype length = space < 0 ? 0 : records.mid(at, space - at).toLongLong(&ok);
        if (!ok || length <= space - at + 1 || at + length > records.size() || records[at + length - 1] != '\n')
            throw damaged(QStringLiteral("an extended header cannot be read"));
        const QByteArray record = records.mid(space + 1, at + length - space - 2);
        if (record.startsWith("path="))
            path = record.mid(5);
        at += length;
    }
    return path;
}

} // namespace

TarReader::TarReader(QIODevice& in)
    : m_in(in)
{}

QByteArray TarReader::readExactly(qint64 size)
{
    QByteArray data = m_in.read(size);
    if (data.size() != size)
        throw cutShort();
    return data;
}

void TarReader::skipRest()
{
    qint64 left = m_left + m_padding;
    while (left > 0) {
        const QByteArray chunk = readExactly(qMin<qint64>(left, 1 << 20));
        left -= chunk.size();
    }
    m_left = 0;
    m_padding = 0;
}

std::optional<TarEntry> TarReader::next()
{
    skipRest();
    std::optional<QByteArray> longPath;
    for (;;) {
        const QByteArray header = readExactly(blockSize);
        if (header.count('\0') == blockSize) {
            // The end marker is two zero blocks; one alone means the archive was cut.
            if (readExactly(blockSize).count('\0') != blockSize)
                throw damaged(QStringLiteral("a member header is blank"));
            return std::nullopt;
        }
        if (header.mid(257, 5) != "ustar")
            throw damaged(QStringLiteral("a member header is not a tar header"));
        const std::optional<qint64> checksum = octal(header, 148, 8);
        unsigned sum = 0;
        // The sum covers all 512 header bytes as unsigned values, with the eight checksum bytes
        // counted as spaces, as the writer computes it.
        for (int i = 0; i < blockSize; ++i)
            sum += (i >= 148 && i < 156) ? unsigned(' ') : static_cast<unsigned char>(header[i]);
        if (!checksum || *checksum != sum)
            throw damaged(QStringLiteral("a member header's checksum does not match"));
        const std::optional<qint64> size = octal(header, 124, 12);
        if (!size)
            throw damaged(QStringLiteral("a member's size cannot be read"));
        const char type = header[156];
        m_left = *size;
        // Content is padded to a whole block: a 700-byte member has 324 bytes of padding, a
        // 1024-byte one none.
        m_padding = (blockSize - *size % blockSize) % blockSize;
        // A pax header's records are read here, and its path is kept for the next header, where it
        // replaces the truncated ustar name.
        if (type == 'x') {
            if (*size > largestPaxHeader)
                throw damaged(QStringLiteral("an extended header is too large"));
            longPath = paxPath(readAll(*size));
            skipRest();
            continue;
        }
        QByteArray name = longPath ? *longPath : cString(header, 0, 100);
        if (!longPath) {
            // Without a pax path, a non-empty ustar prefix field is joined to the name with a
            // slash.
            const QByteArray prefix = cString(header, 345, 155);
            if (!prefix.isEmpty())
                name = prefix + '/' + name;
        }
        TarEntry entry;
        if (type == '0' || type == '\0') {
            entry.type = TarEntry::Type::File;
        } else if (type == '5') {
            entry.type = TarEntry::Type::Directory;
            while (name.endsWith('/'))
                name.chop(1);
        } else {
            throw CommandError(QStringLiteral("it holds a member that is neither a file nor a folder (%1)")
                                   .arg(QString::fromUtf8(name)));
        }
        entry.path = QString::fromUtf8(name);
        entry.size = entry.type == TarEntry::Type::File ? *size : 0;
        return entry;
    }
}

QByteArray TarReader::readAll(qint64 limit)
{
    if (m_left > limit)
        throw damaged(QStringLiteral("a member is larger than expected"));
    const QByteArray data = readExactly(m_left);
    m_left = 0;
    return data;
}

void TarReader::copyTo(QIODevice& out, const Progress& progress)
{
    const qint64 size = m_left;
    while (m_left > 0) {
        const QByteArray chunk = readExactly(qMin<qint64>(m_left, 1 << 20));
        if (out.write(chunk) != chunk.size())
            throw CommandError(out.errorString());
        m_left -= chunk.size();
        if (progress)
            progress(size - m_left);
    }
}

} // namespace zelvo
