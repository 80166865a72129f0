/*
 * Checks optimistic updates built from what a form edited. Each StaleCase loads a task, lets
 * another writer act on the row, applies an edit to a copy, and saves ChangeSet::edited of the
 * loaded and edited copies. The case states whether StaleRecordError is expected and which title,
 * status and priority must be stored afterwards. A second test checks the change set for a
 * company, and that a plain set() update carries no guard.
 */
#include "RecordFactories.h"
#include "storage/Error.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zelvo;
using namespace zelvo::test;
using namespace Qt::StringLiterals;

namespace {

// A form loads a task, another writer changes or deletes it, then the form saves what the user edited.
struct StaleCase {
    const char* name;
    std::function<void(Connection&, const QString& id)> elsewhere;
    std::function<void(Task&)> edit;
    // Whether the save must throw StaleRecordError.
    bool refused;
    QString title;    // stored afterwards (null when the row must be gone)
    QString status;   // stored afterwards
    QString priority; // stored afterwards
};

// Runs a statement with the id as its only bound value.
void sql(Connection& c, const char* statement, const QString& id) { c.execute(QByteArray(statement), {id}); }

class EditedFields : public ::testing::TestWithParam<StaleCase> {
protected:
    TestDatabase db;
    Connection& c = db.connection();
};

TEST_P(EditedFields, WritesOnlyEditedColumnsAndRefusesStaleOnes)
{
    const StaleCase& test = GetParam();
    const Task loaded = makeTask(c, {u"Draft post"_s});
    test.elsewhere(c, loaded.id);

    Task edited = loaded;
    test.edit(edited);
    // edited compares the two copies, so only the columns the user changed are written and checked
    // against their loaded values.
    const auto save = [&] { update_task(c, loaded.id, ChangeSet<Task>::edited(loaded, edited)); };
    if (test.refused) {
        try {
            save();
            FAIL() << "the stale update was written";
        } catch (const StaleRecordError& e) {
            EXPECT_EQ(e.message(), u"This task was changed elsewhere"_s);
        }
    } else {
        EXPECT_NO_THROW(save());
    }

    const std::optional<Task> stored = get_task(c, loaded.id);
    if (test.title.isNull()) {
        EXPECT_FALSE(stored);
        return;
    }
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->title, test.title);
    EXPECT_EQ(stored->status, test.status);
    EXPECT_EQ(stored->priority, test.priority);
}

const auto nothingElsewhere = [](Connection&, const QString&) {};
const auto statusDoneElsewhere = [](Connection& c, const QString& id) {
    sql(c, "UPDATE tasks SET status = 'done' WHERE id = ?", id);
};
const auto titleElsewhere = [](Connection& c, const QString& id) {
    sql(c, "UPDATE tasks SET title = 'Renamed by the CLI' WHERE id = ?", id);
};
const auto deletedElsewhere = [](Connection& c, const QString& id) { delete_task(c, id); };
const auto editTitle = [](Task& t) { t.title = u"Launch thread"_s; };
const auto editTitleAndPriority = [](Task& t) {
    t.title = u"Launch thread"_s;
    t.priority = u"high"_s;
};

// The check is per edited column against its loaded value. An untouched column changed elsewhere
// is kept, and a column changed elsewhere to the very value the form wants passes. A null column
// filled elsewhere counts as changed, and a refusal writes none of the edit, not even the
// priority. A deleted row is refused even when nothing was edited.
INSTANTIATE_TEST_SUITE_P(
    StaleUpdates, EditedFields,
    ::testing::Values(
        StaleCase{"NothingElsewhere", nothingElsewhere, editTitle, false, u"Launch thread"_s, u"todo"_s, u"medium"_s},
        StaleCase{"UneditedColumnChangedElsewhereIsKept", statusDoneElsewhere, editTitle, false, u"Launch thread"_s,
                  u"done"_s, u"medium"_s},
        StaleCase{"EditedColumnChangedElsewhereIsRefusedWhole", titleElsewhere, editTitleAndPriority, true,
                  u"Renamed by the CLI"_s, u"todo"_s, u"medium"_s},
        StaleCase{"EditedColumnChangedElsewhereToTheSameValue",
                  [](Connection& c, const QString& id) {
                      sql(c, "UPDATE tasks SET title = 'Launch thread' WHERE id = ?", id);
                  },
                  editTitleAndPriority, false, u"Launch thread"_s, u"todo"_s, u"high"_s},
        StaleCase{"NullColumnFilledElsewhereIsRefused",
                  [](Connection& c, const QString& id) { sql(c, "UPDATE tasks SET notes = 'cli' WHERE id = ?", id); },
                  [](Task& t) { t.notes = u"mine"_s; }, true, u"Draft post"_s, u"todo"_s, u"medium"_s},
        StaleCase{"DeletedRowIsRefused", deletedElsewhere, editTitle, true, QString(), {}, {}},
        StaleCase{"DeletedRowIsRefusedWithNothingEdited", deletedElsewhere, [](Task&) {}, true, QString(), {}, {}}),
    [](const ::testing::TestParamInfo<StaleCase>& info) { return std::string(info.param.name); });

TEST(EditedFieldsKinds, NamesTheRecordKindAndLeavesPlainUpdatesAsTheyWere)
{
    TestDatabase db;
    Connection& c = db.connection();
    const Company loaded = makeCompany(c, u"Acme"_s);
    Company edited = loaded;
    edited.name = u"Acme Inc."_s;
    const ChangeSet<Company> changes = ChangeSet<Company>::edited(loaded, edited);
    // Only the renamed column enters the change set.
    ASSERT_EQ(changes.changes().size(), 1);
    EXPECT_STREQ(changes.changes().first().column, "name");

    // Renames the row after loaded was read, which makes the change set stale.
    update_company(c, loaded.id, ChangeSet<Company>().set(&Company::name, u"Acme Labs"_s));
    try {
        update_company(c, loaded.id, changes);
        FAIL() << "the stale update was written";
    } catch (const StaleRecordError& e) {
        EXPECT_EQ(e.message(), u"This company was changed elsewhere"_s);
    }
    EXPECT_EQ(get_company(c, loaded.id)->name, u"Acme Labs"_s);

    // Command-line updates take what they are given, guard-free.
    delete_company(c, loaded.id);
    // A plain set() carries no loaded values, so updating a deleted id does not throw.
    EXPECT_NO_THROW(update_company(c, loaded.id, ChangeSet<Company>().set(&Company::name, u"Gone"_s)));
}

} // namespace
