/*
 * Tests the file commands behind assets and text files: import_asset copies a file into the data
 * directory's assets folder under a fresh name, copy_asset_to overwrites a destination,
 * delete_asset_file removes a file, and read_text_file and write_text_file move UTF-8 text.
 * Failures arrive as CommandError, and errorOf turns them into message strings so each case can be
 * compared with the expected text. The tests also check that no failed call leaves a copy behind.
 */
#include "host/commands/FileCommands.h"
#include "storage/Error.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace zelvo;

namespace {

// A failing ASSERT here returns from this helper only, not from the calling test.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Returns empty bytes when the file cannot be opened, so a missing file reads as empty.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns the CommandError message, or "(no error)" when the action finishes; other exception
// types propagate to the test.
QString errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const CommandError& error) {
        return error.message();
    }
    return QStringLiteral("(no error)");
}

} // namespace

TEST(FileCommands, ImportCopiesIntoTheAssetsFolderUnderAFreshName)
{
    test::TestDataDir data;
    QTemporaryDir outside;
    const QString source = outside.filePath(QStringLiteral("logo.png"));
    writeFile(source, "png bytes");

    const ImportedAsset first = import_asset(source);
    const ImportedAsset second = import_asset(source);
    EXPECT_EQ(first.originalFilename, QStringLiteral("logo.png"));
    const QFileInfo stored(first.filePath);
    EXPECT_EQ(stored.absolutePath(), QDir(data.path()).filePath(QStringLiteral("assets")));
    // A 36-character prefix, one hyphen, then the 8 characters of "logo.png": 36 + 1 + 8 = 45.
    EXPECT_EQ(stored.fileName().size(), 36 + 1 + 8);
    EXPECT_TRUE(stored.fileName().endsWith(QStringLiteral("-logo.png")));
    // Importing the same source twice yields two distinct stored files.
    EXPECT_NE(first.filePath, second.filePath);
    EXPECT_EQ(readFile(first.filePath), QByteArray("png bytes"));
    EXPECT_EQ(readFile(second.filePath), QByteArray("png bytes"));
}

TEST(FileCommands, ImportRejectsPathsWithoutANameAndNeverLeavesACopyBehind)
{
    test::TestDataDir data;
    QTemporaryDir outside;
    const QString folder = outside.filePath(QStringLiteral("reports"));
    ASSERT_TRUE(QDir().mkpath(folder));

    // The empty path, the root, a folder followed by "..", and ".." itself have no final file
    // name, so each is refused with the same message.
    for (const QString& path : {QString(), QStringLiteral("/"), folder + QStringLiteral("/.."), QStringLiteral("..")})
        EXPECT_EQ(errorOf([&] { import_asset(path); }), QStringLiteral("Invalid source path")) << path.toStdString();

    // A trailing separator after a folder name names the folder, which then cannot be copied.
    EXPECT_EQ(sourceFileName(folder + QStringLiteral("/")), QStringLiteral("reports"));
    // The trailing "." and separator are dropped, leaving "b" as the last name.
    EXPECT_EQ(sourceFileName(QStringLiteral("a/b/./")), QStringLiteral("b"));
    // The name is accepted, but copying a folder fails with the system's message.
    EXPECT_EQ(errorOf([&] { import_asset(folder + QStringLiteral("/")); }), QStringLiteral("Is a directory"));
    EXPECT_EQ(errorOf([&] { import_asset(outside.filePath(QStringLiteral("missing.txt"))); }),
              QStringLiteral("No such file or directory"));
    EXPECT_TRUE(QDir(QDir(data.path()).filePath(QStringLiteral("assets"))).isEmpty());

    // A NUL ends the path where the system reads it: "secret.txt\0.png" would copy secret.txt.
    const QString secret = outside.filePath(QStringLiteral("secret.txt"));
    writeFile(secret, "secret");
    // The path holds a NUL between "secret.txt" and ".png".
    const QString cut = secret + QChar(u'\0') + QStringLiteral(".png");
    EXPECT_EQ(errorOf([&] { import_asset(cut); }), QStringLiteral("Invalid source path"));
    EXPECT_EQ(errorOf([&] { copy_asset_to(cut, outside.filePath(QStringLiteral("copy.png"))); }),
              QStringLiteral("Invalid source path"));
    // A NUL in the destination is refused as well, and no copy.png is created.
    EXPECT_EQ(errorOf([&] { copy_asset_to(secret, outside.filePath(QStringLiteral("copy.png")) + QChar(u'\0')); }),
              QStringLiteral("Invalid destination path"));
    EXPECT_TRUE(QDir(QDir(data.path()).filePath(QStringLiteral("assets"))).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(outside.filePath(QStringLiteral("copy.png"))));

    // Whatever the original name holds, the copy lands directly in the assets folder.
    const QString crafted = outside.filePath(QStringLiteral("..\\..\\evil name.txt"));
    writeFile(crafted, "x");
    const ImportedAsset asset = import_asset(crafted);
    EXPECT_EQ(QFileInfo(asset.filePath).absolutePath(), QDir(data.path()).filePath(QStringLiteral("assets")));
}

TEST(FileCommands, CopyDeleteReadAndWrite)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.txt"));
    const QString b = dir.filePath(QStringLiteral("b.txt"));
    writeFile(a, "new content");
    writeFile(b, "old content that is longer");

    // The longer old contents of b are replaced entirely, leaving no trailing bytes.
    copy_asset_to(a, b);
    EXPECT_EQ(readFile(b), QByteArray("new content"));
    EXPECT_EQ(errorOf([&] { copy_asset_to(dir.filePath(QStringLiteral("none")), b); }),
              QStringLiteral("No such file or directory"));

    // Deleting a file that does not exist is not an error.
    EXPECT_EQ(errorOf([&] { delete_asset_file(dir.filePath(QStringLiteral("never-existed"))); }),
              QStringLiteral("(no error)"));
    delete_asset_file(b);
    EXPECT_FALSE(QFile::exists(b));
    const QString folder = dir.filePath(QStringLiteral("folder"));
    QDir().mkpath(folder);
    // Deleting a folder fails, and the folder stays.
    EXPECT_EQ(errorOf([&] { delete_asset_file(folder); }), QStringLiteral("Is a directory"));
    EXPECT_TRUE(QFileInfo(folder).isDir());

    // A leading byte order mark and non-ASCII characters are written as UTF-8 and read back
    // unchanged, mark included.
    const QString text = QStringLiteral("\uFEFFDate,Payee\n2025-01-01,Café ☕\n");
    write_text_file(b, text);
    EXPECT_EQ(readFile(b), text.toUtf8());
    EXPECT_EQ(read_text_file(b), text);
    // Writing shorter text truncates the file.
    write_text_file(b, QStringLiteral("short"));
    EXPECT_EQ(read_text_file(b), QStringLiteral("short"));

    // Bytes 0xFF 0xFE are not valid UTF-8, so the read fails instead of replacing them.
    writeFile(a, QByteArray("valid then \xff\xfe invalid"));
    EXPECT_EQ(errorOf([&] { read_text_file(a); }), QStringLiteral("stream did not contain valid UTF-8"));
    EXPECT_NE(errorOf([&] { read_text_file(dir.filePath(QStringLiteral("none"))); }), QStringLiteral("(no error)"));
    EXPECT_NE(errorOf([&] { write_text_file(dir.filePath(QStringLiteral("no/such/dir/x.csv")), QStringLiteral("x")); }),
              QStringLiteral("(no error)"));
}
