#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QIODevice;

namespace zelvo {

// One member of a tar archive: a regular file or a directory.
struct TarEntry {
    enum class Type { File, Directory };

    QString path; // as stored, a directory without its trailing slash
    Type type = Type::File;
    qint64 size = 0;
};

// Reads the archives TarWriter writes (ustar with pax path records; plain files and directories only). Every
// failure throws CommandError: a damaged header, an archive that ends before its end marker, any other member type.
class TarReader {
public:
    using Progress = std::function<void(qint64 read)>;

    explicit TarReader(QIODevice& in);

    // The next member, or nothing at the end-of-archive marker. The previous member's content is skipped if it was
    // not read.
    std::optional<TarEntry> next();
    // The current member's content, which must be at most `limit` bytes.
    QByteArray readAll(qint64 limit);
    // Copies the current member's content to `out`.
    void copyTo(QIODevice& out, const Progress& progress = {});

private:
    QByteArray readExactly(qint64 size);
    void skipRest();

    QIODevice& m_in;
    qint64 m_left = 0;    // unread content of the current member
    qint64 m_padding = 0; // its padding to the block boundary
};

} // namespace zelvo
