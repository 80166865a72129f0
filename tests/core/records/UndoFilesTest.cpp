/*
 * Checks that files named by records come back with undo and redo. An UndoFiles store, installed
 * as the current store and as the history's file hooks, moves a file aside when a recorded step
 * drops the row naming it, and puts it back when the step is undone. Each step is captured with
 * ChangeCapture and recorded into UndoHistory. Clearing the history, or cutting off its redo
 * branch with a new step, deletes the files kept aside.
 */
#include "records/UndoFiles.h"
#include "RecordFactories.h"
#include "host/commands/FileCommands.h"
#include "records/Assets.h"
#include "storage/ChangeCapture.h"
#include "storage/UndoHistory.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include <gtest/gtest.h>

using namespace zelvo;

namespace {

// Gives an empty array when the file cannot be opened, so a missing file never matches expected
// non-empty contents.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A history with its files kept aside, as the window has it.
class UndoFilesTest : public ::testing::Test {
protected:
    // The store keeps its files in its own folder under the test data directory and is installed
    // both as the current store and as the history's hooks for the whole test.
    UndoFilesTest()
        : files(std::make_unique<UndoFiles>(QDir(db.dataDir()).filePath(QStringLiteral("undo-kept"))))
    {
        UndoFiles::setCurrent(files.get());
        history.setFileHooks(files.get());
    }
    // Clearing the history first lets the store drop the files it kept; resetting the current
    // store afterwards leaves no pointer to a store about to be destroyed.
    ~UndoFilesTest() override
    {
        history.clear();
        UndoFiles::setCurrent(nullptr);
    }

    // The capture is opened before write runs, so its changeset holds exactly the writes of this
    // step, recorded as one undoable step under label.
    void step(const QString& label, const std::function<void()>& write)
    {
        ChangeCapture capture(c);
        write();
        history.record(c, label, capture.changeset());
    }

    QString userFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = QDir(db.dataDir()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // table is pasted into the SQL text, so only fixed table names are passed in; the result is
    // dereferenced unchecked because count(*) always yields a row.
    qint64 count(const QByteArray& table) { return *c.selectValue<qint64>("SELECT count(*) FROM " + table); }

    test::TestDatabase db;
    Connection& c = db.connection();
    std::unique_ptr<UndoFiles> files;
    UndoHistory history;
};

} // namespace

TEST_F(UndoFilesTest, UndoingACascadeDeleteBringsBackTheChildrenAndTheDeletedFileByteForByte)
{
    static const char raw[] = "\x89PNG\r\n\x1a\n binary \0 bytes";
    // sizeof counts the literal's closing NUL, hence the minus one; building from pointer and
    // length keeps the inner NUL that a C-string constructor would stop at.
    const QByteArray bytes(raw, sizeof(raw) - 1); // the NUL inside included
    const Product product = test::makeProduct(c, QStringLiteral("Atlas"));
    const Campaign campaign = test::makeCampaign(c, QStringLiteral("Spring launch"), product.id);
    for (int i = 0; i < 20; ++i)
        test::makeTask(c, {QStringLiteral("Task %1").arg(i), {}, product.id, campaign.id});
    const Asset attached = create_file_asset(c, userFile(QStringLiteral("brief.pdf"), "brief"), {{}, {}, campaign.id});
    const Asset cover = create_file_asset(c, userFile(QStringLiteral("cover.png"), bytes), {{}, product.id});

    // The asset screen's delete removes the file at once; the history keeps it aside instead.
    step(QStringLiteral("Delete asset"), [&] { delete_asset(c, cover.id); });
    EXPECT_FALSE(QFileInfo::exists(cover.filePath));
    EXPECT_EQ(files->keptCount(), 1);
    // The cascade takes the campaign's tasks and its attached asset; the attached file stays where it is.
    step(QStringLiteral("Delete campaign"), [&] { delete_campaign(c, campaign.id); });
    EXPECT_EQ(count("tasks"), 0);
    EXPECT_EQ(count("assets"), 0);

    history.undo(c);
    EXPECT_EQ(count("campaigns"), 1);
    EXPECT_EQ(count("tasks"), 20);
    // The first undo reverses only the campaign step: the asset row points at the campaign again,
    // its file never moved, and all 20 tasks are found again through the tasks_search full-text
    // table.
    EXPECT_EQ(c.selectValue<QString>("SELECT campaign_id FROM assets WHERE id = ?", {attached.id}), campaign.id);
    EXPECT_EQ(contentsOf(attached.filePath), QByteArray("brief"));
    EXPECT_EQ(
        c.selectValue<qint64>("SELECT count(*) FROM tasks_search WHERE tasks_search MATCH ?", {QStringLiteral("Task")}),
        20);

    history.undo(c);
    // The second undo restores the cover file byte for byte, inner NUL included, and leaves the
    // store empty.
    EXPECT_EQ(contentsOf(cover.filePath), bytes);
    EXPECT_EQ(files->keptCount(), 0);
    // Redone, it goes aside again; once the history is gone, so is the file.
    history.redo(c);
    EXPECT_FALSE(QFileInfo::exists(cover.filePath));
    EXPECT_EQ(files->keptCount(), 1);
    history.clear();
    EXPECT_EQ(files->keptCount(), 0);
    EXPECT_TRUE(QDir(files->folder()).entryList(QDir::Files).filter(QStringLiteral("cover")).isEmpty());
}

TEST_F(UndoFilesTest, AFileAnUndoneStepCreatedGoesWhenANewChangeEndsItsRedo)
{
    Asset created;
    step(QStringLiteral("Add file"),
         [&] { created = create_file_asset(c, userFile(QStringLiteral("notes.txt"), "notes"), {}); });
    history.undo(c);
    EXPECT_FALSE(QFileInfo::exists(created.filePath)); // no row names it: aside, for a redo
    history.redo(c);
    EXPECT_EQ(contentsOf(created.filePath), QByteArray("notes"));
    history.undo(c);

    step(QStringLiteral("New product"), [&] { test::makeProduct(c, QStringLiteral("Other")); });
    // Recording a step after an undo ends the redo branch, and the notes file only that redo could
    // need is deleted with it.
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(files->keptCount(), 0);
    EXPECT_FALSE(QFileInfo::exists(created.filePath));
}

TEST_F(UndoFilesTest, AReplacedLogoDiscardedAfterTheSaveComesBackWithTheUndo)
{
    const Company company = test::makeCompany(c, QStringLiteral("Acme"));
    const QString first = import_asset(userFile(QStringLiteral("old.png"), "old logo")).filePath;
    const QString second = import_asset(userFile(QStringLiteral("new.png"), "new logo")).filePath;
    update_company(c, company.id, ChangeSet<Company>().set(&Company::logoPath, first));

    step(QStringLiteral("Change logo"),
         [&] { update_company(c, company.id, ChangeSet<Company>().set(&Company::logoPath, second)); });
    // The detail page discards the previous file after the save, outside the step.
    discard_logo_file(first);
    EXPECT_FALSE(QFileInfo::exists(first));
    // A file no step names is removed at once, as before.
    const QString unrelated = import_asset(userFile(QStringLiteral("draft.png"), "draft")).filePath;
    discard_logo_file(unrelated);
    EXPECT_FALSE(QFileInfo::exists(unrelated));
    // Only the first logo is kept, because the recorded step names it; the draft no step names was
    // deleted outright.
    EXPECT_EQ(files->keptCount(), 1);

    history.undo(c);
    EXPECT_EQ(contentsOf(first), QByteArray("old logo"));
    EXPECT_FALSE(QFileInfo::exists(second)); // the undone logo waits aside for a redo
    history.redo(c);
    EXPECT_EQ(contentsOf(second), QByteArray("new logo"));
    EXPECT_FALSE(QFileInfo::exists(first));
}
