/*
 * Tests that saving a copy of an asset and picking a logo image both go through a file dialog
 * interface, here a fake that records every request and returns a path only after one has been set
 * with setNextFileName. Each test gets a fresh data directory, and a separate temporary folder
 * holds the user's own files. Every call is checked for what it proposes to the dialog and for its
 * effect on disk.
 */
#include "host/AssetDialogs.h"
#include "host/AppPaths.h"
#include "host/FileDialogs.h"
#include "storage/Error.h"
#include "support/FakeFileDialogs.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelvo;

namespace {

// Fixture holding the data directory, the user's folder and the recording dialog, with helpers to
// make, read and list files.
class AssetDialogs : public ::testing::Test {
protected:
    test::TestDataDir data;
    QTemporaryDir outside; // the user's own files, outside the data directory
    test::FakeFileDialogs dialogs;

    // Writes a file into the user's folder and returns its path; a failed open is a non-fatal
    // expectation, so the test goes on.
    QString userFile(const QString& name, const QByteArray& contents = "bytes")
    {
        const QString path = outside.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return path;
    }

    static QByteArray contentsOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Plain files now in the assets folder, used to check whether a pick stored anything.
    QStringList storedFiles() const { return QDir(AppPaths::assetsDir().value_or(QString())).entryList(QDir::Files); }
};

} // namespace

TEST_F(AssetDialogs, SavingACopyProposesTheOriginalNameAndCopiesOnlyWhenAPlaceIsChosen)
{
    const QString source = userFile(QStringLiteral("deck.key"), "slides");
    // No next file name is set, so the fake dialog returns no choice and nothing is copied.
    EXPECT_FALSE(save_asset_copy(dialogs, source, QStringLiteral("deck.key"))); // cancelled
    EXPECT_EQ(dialogs.calls().last().proposedName, QStringLiteral("deck.key"));
    EXPECT_TRUE(dialogs.calls().last().save);
    EXPECT_TRUE(dialogs.calls().last().filters.isEmpty());
    // An empty original name makes the dialog propose "file".
    EXPECT_FALSE(save_asset_copy(dialogs, source, QString()));
    EXPECT_EQ(dialogs.calls().last().proposedName, QStringLiteral("file"));

    // The chosen destination already exists; the copy replaces its old contents.
    const QString destination = userFile(QStringLiteral("existing.key"), "old contents");
    dialogs.setNextFileName(destination);
    EXPECT_TRUE(save_asset_copy(dialogs, source, QStringLiteral("deck.key")));
    EXPECT_EQ(contentsOf(destination), QByteArray("slides"));

    // A destination whose folders do not exist throws CommandError rather than returning false.
    dialogs.setNextFileName(outside.filePath(QStringLiteral("no/such/folder/copy.key")));
    EXPECT_THROW(save_asset_copy(dialogs, source, QStringLiteral("deck.key")), CommandError);
}

TEST_F(AssetDialogs, LogoImagesArePickedWithTheImagesFilterIntoTheAssetsFolder)
{
    // Cancelled: exactly one open dialog is shown with only the images filter, and nothing is
    // stored.
    EXPECT_FALSE(pick_logo_image(dialogs));
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_FALSE(dialogs.calls()[0].save);
    EXPECT_EQ(dialogs.calls()[0].filters, QList<FileFilter>{imagesFilter()});
    EXPECT_EQ(imagesFilter().extensions, (QStringList{"png", "jpg", "jpeg", "gif", "webp", "svg"}));
    EXPECT_TRUE(storedFiles().isEmpty());

    dialogs.setNextFileName(userFile(QStringLiteral("face.webp"), "image"));
    const std::optional<QString> stored = pick_logo_image(dialogs);
    ASSERT_TRUE(stored);
    // The stored name keeps the original name after a hyphen-separated prefix.
    EXPECT_TRUE(stored->endsWith(QStringLiteral("-face.webp")));
    EXPECT_EQ(QFileInfo(*stored).absolutePath(),
              QFileInfo(AppPaths::assetsDir().value_or(QString())).absoluteFilePath());
    EXPECT_EQ(contentsOf(*stored), QByteArray("image"));
    EXPECT_EQ(storedFiles().size(), 1);
}
