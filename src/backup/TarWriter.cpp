/*
 * Writes ustar archives to a device, member by member. Each member gets a 512-byte header, then
 * its content, then zeros up to the next block boundary, and finish appends the two zero blocks
 * that end the archive. A name longer than 100 bytes is preceded by a pax header holding its path.
 * Every short write throws CommandError with the device's error text.
 */
#include "TarWriter.h"

#include "storage/Error.h"

#include <QIODevice>

#include <cstring>

namespace zelvo {

namespace {

constexpr int blockSize = 512;
constexpr int nameSize = 100;
// 11 octal digits: the largest size a plain ustar header can carry.
constexpr qint64 largestEntry = (qint64(1) << 33) - 1;

// Writes width-1 zero-padded octal digits and leaves the field's last byte as the zeroed header
// had it, so 0644 in an 8-byte field becomes "0000644" followed by a NUL.
void putOctal(QByteArray& header, int offset, int width, qint64 value)
{
    const QByteArray digits = QByteArray::number(value, 8).rightJustified(width - 1, '0');
    std::memcpy(header.data() + offset, digits.constData(), static_cast<size_t>(width - 1));
}

void putText(QByteArray& header, int offset, const QByteArray& text)
{
    std::memcpy(header.data() + offset, text.constData(), static_cast<size_t>(text.size()));
}

// A pax record is "<length> <key>=<value>\n", the length counting its own digits.
QByteArray paxRecord(const QByteArray& key, const QByteArray& value)
{
    const qsizetype body = key.size() + value.size() + 3; // space, '=', newline
    // The length must count its own digits, and adding them can add one more: for a body of 98, 98
    // + 2 gives 100, which has three digits, so the length becomes 101.
    qsizetype length = body + QByteArray::number(body).size();
    if (QByteArray::number(length).size() + body != length)
        ++length;
    return QByteArray::number(length) + ' ' + key + '=' + value + '\n';
}

} // namespace

TarWriter::TarWriter(QIODevice& out)
    : m_out(out)
{}

void TarWriter::write(const char* data, qint64 size)
{
    if (m_out.write(data, size) != size)
        throw CommandError(m_out.errorString());
}

void TarWriter::pad(qint64 size)
{
    const qint64 rest = size % blockSize;
    if (rest == 0)
        return;
    const QByteArray zeros(static_cast<qsizetype>(blockSize - rest), '\0');
    write(zeros.constData(), zeros.size());
}

void TarWriter::writeBlock(const QByteArray& header) { write(header.constData(), header.size()); }

void TarWriter::writeHeader(const QString& path, char type, qint64 size, qint64 modifiedSecs)
{
    if (size > largestEntry)
        throw CommandError(QStringLiteral("%1 is larger than 8 GB, which a backup cannot hold").arg(path));
    const QByteArray name = path.toUtf8();
    if (name.size() > nameSize) {
        // The long name goes into a pax header just before the entry; the ustar name keeps a readable prefix.
        const QByteArray record = paxRecord("path", name);
        // The pax header's own name is short, so this inner call writes no further pax header.
        writeHeader(QStringLiteral("PaxHeader"), 'x', record.size(), modifiedSecs);
        write(record.constData(), record.size());
        pad(record.size());
    }
    QByteArray header(blockSize, '\0');
    putText(header, 0, name.left(nameSize));
    putOctal(header, 100, 8, type == '5' ? 0755 : 0644);
    putOctal(header, 108, 8, 0);
    putOctal(header, 116, 8, 0);
    putOctal(header, 124, 12, size);
    putOctal(header, 136, 12, qMax<qint64>(0, modifiedSecs));
    header[156] = type;
    putText(header, 257,
            QByteArrayLiteral("ustar\0"
                              "00"));
    // The checksum is summed with its own field as spaces. At most 512 × 255 is below 8^6, so
    // putOctal with width 7 holds it in six digits and the field keeps two trailing spaces.
    std::memset(header.data() + 148, ' ', 8);
    unsigned sum = 0;
    for (const char byte : header)
        sum += static_cast<unsigned char>(byte);
    putOctal(header, 148, 7, sum);
    writeBlock(header);
}

void TarWriter::addDirectory(const QString& path, qint64 modifiedSecs)
{
    writeHeader(path.endsWith(u'/') ? path : path + u'/', '5', 0, modifiedSecs);
}

void TarWriter::addData(const QString& path, const QByteArray& data, qint64 modifiedSecs)
{
    writeHeader(path, '0', data.size(), modifiedSecs);
    write(data.constData(), data.size());
    pad(data.size());
}

void TarWriter::addFile(const QString& path, QIODevice& content, qint64 size, qint64 modifiedSecs,
                        const Progress& progress)
{
    writeHeader(path, '0', size, modifiedSecs);
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    qint64 left = size;
    while (left > 0) {
        const qint64 read = content.read(buffer.data(), qMin<qint64>(left, buffer.size()));
        // A read of 0 before `size` bytes means the file got shorter after its size was taken, so
        // the header already written would not match the content.
        if (read <= 0) {
            throw CommandError(read < 0 ? content.errorString()
                                        : QStringLiteral("%1 changed while it was being read").arg(path));
        }
        write(buffer.constData(), read);
        left -= read;
        if (progress)
            progress(size - left);
    }
    pad(size);
}

void TarWriter::finish()
{
    const QByteArray zeros(2 * blockSize, '\0');
    writeBlock(zeros);
}

} // namespace zelvo
