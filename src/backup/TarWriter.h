#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

namespace zelvo {

// Writes a POSIX tar archive (ustar, with a pax "path" record for names longer than the header holds), so a backup
// can be listed and unpacked with the system's own tar. Throws CommandError with the device's error text when a
// write fails.
class TarWriter {
public:
    // Told how many bytes of file content were written so far.
    using Progress = std::function<void(qint64 written)>;

    explicit TarWriter(QIODevice& out);

    void addDirectory(const QString& path, qint64 modifiedSecs);
    void addData(const QString& path, const QByteArray& data, qint64 modifiedSecs);
    // Copies `size` bytes of `content`; fails when it ends sooner.
    void addFile(const QString& path, QIODevice& content, qint64 size, qint64 modifiedSecs,
                 const Progress& progress = {});
    // The end-of-archive marker: without it a reader takes the archive as cut short.
    void finish();

private:
    void writeHeader(const QString& path, char type, qint64 size, qint64 modifiedSecs);
    void writeBlock(const QByteArray& header);
    void write(const char* data, qint64 size);
    void pad(qint64 size);

    QIODevice& m_out;
};

} // namespace zelvo
