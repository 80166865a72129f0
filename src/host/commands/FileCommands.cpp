#include "FileCommands.h"

#include "host/AppPaths.h"
#include "storage/DiskFull.h"
#include "storage/Error.h"
#include "storage/RecordValues.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace zelvo {

namespace fs = std::filesystem;

namespace {

fs::path toPath(const QString& path) { return fs::path(path.toStdU16String()); }

[[noreturn]] void fail(const std::error_code& error) { throw CommandError(QString::fromStdString(error.message())); }

// The system reads a path only up to a NUL: such a path would name another file than the one given.
void checkPath(const QString& path, const char* message)
{
    if (path.contains(QChar(u'\0')))
        throw CommandError(QString::fromLatin1(message));
}

void copyFile(const QString& sourcePath, const QString& destPath)
{
    checkPath(sourcePath, "Invalid source path");
    checkPath(destPath, "Invalid destination path");
    const fs::path source = toPath(sourcePath);
    std::error_code error;
    if (fs::is_directory(source, error))
        fail(std::make_error_code(std::errc::is_a_directory));
    fs::copy_file(source, toPath(destPath), fs::copy_options::overwrite_existing, error);
    if (error && isDiskFull(destPath, error.value()))
        throw CommandError(diskFullText(destPath));
    if (error)
        fail(error);
}

bool isSeparator(QChar c)
{
#if defined(Q_OS_WIN)
    return c == u'/' || c == u'\\';
#else
    return c == u'/';
#endif
}

} // namespace

std::optional<QString> sourceFileName(const QString& path)
{
    // Components are split at separators; empty and "." components carry no name.
    QString last;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= path.size(); ++i) {
        if (i < path.size() && !isSeparator(path[i]))
            continue;
        const QString component = path.mid(start, i - start);
        if (!component.isEmpty() && component != u".")
            last = component;
        start = i + 1;
    }
    if (last.isEmpty() || last == u"..")
        return std::nullopt;
#if defined(Q_OS_WIN)
    if (last.endsWith(u':')) // a drive such as "C:" is a root, not a name
        return std::nullopt;
#endif
    return last;
}

ImportedAsset import_asset(const QString& sourcePath)
{
    const std::optional<QString> originalName = sourceFileName(sourcePath);
    if (!originalName || sourcePath.contains(QChar(u'\0')))
        throw CommandError(QStringLiteral("Invalid source path"));

    const QString dataDir = AppPaths::ensureDataDir();
    const QString assetsDir = QDir(dataDir).filePath(AppPaths::assetsFolderName);
    std::error_code error;
    fs::create_directories(toPath(assetsDir), error);
    if (error)
        fail(error);

    const QString destPath = QDir(assetsDir).filePath(newRecordId() + u'-' + *originalName);
    // The name carries no separator, so the copy always lands directly in the assets folder; checked anyway,
    // since the name comes from outside.
    if (QDir::cleanPath(QFileInfo(destPath).absolutePath()) != QDir::cleanPath(QFileInfo(assetsDir).absoluteFilePath()))
        throw CommandError(QStringLiteral("Invalid source path"));

    try {
        copyFile(sourcePath, destPath);
    } catch (const CommandError&) {
        fs::remove(toPath(destPath), error); // never leave a half-written copy behind
        throw;
    }
    return {QDir::toNativeSeparators(destPath), *originalName};
}

void copy_asset_to(const QString& sourcePath, const QString& destPath) { copyFile(sourcePath, destPath); }

void delete_asset_file(const QString& filePath)
{
    const fs::path path = toPath(filePath);
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (error || !fs::exists(status))
        return;
    if (fs::is_directory(status))
        fail(std::make_error_code(std::errc::is_a_directory));
    fs::remove(path, error);
    if (error)
        fail(error);
}

QString read_text_file(const QString& path)
{
    QFile file(path);
    if (QFileInfo(path).isDir())
        fail(std::make_error_code(std::errc::is_a_directory));
    if (!file.open(QIODevice::ReadOnly))
        throw CommandError(file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw CommandError(file.errorString());
    // A byte-order mark is kept: the caller gets the file's text exactly.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw CommandError(QStringLiteral("stream did not contain valid UTF-8"));
    return text;
}

void write_text_file(const QString& destPath, const QString& contents)
{
    // The text goes to a temporary file beside the destination that then takes its place, so a failure (a full
    // disk, a folder that cannot be written) never leaves a half-written or emptied file behind. Where no file
    // can be made beside it (a read-only folder holding a writable file), the destination is written directly.
    QSaveFile file(destPath);
    file.setDirectWriteFallback(true);
    const QByteArray bytes = contents.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        const int systemError = errno;
        throw CommandError(isDiskFull(destPath, systemError) ? diskFullText(destPath) : file.errorString());
    }
}

} // namespace zelvo
