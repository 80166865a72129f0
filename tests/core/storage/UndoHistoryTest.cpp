/*
 * Checks UndoHistory against real repository writes. Each write runs under a ChangeCapture, and
 * its changeset is recorded as one labelled step. The first test replays hundreds of random
 * writes, undoes every step and redoes every step, comparing whole snapshots of all captured
 * tables, the full-text indexes and foreign keys. Other tests check that a step is refused whole
 * when another connection changed its rows, that step and byte limits hold, and that Database
 * records and undoes steps on its own thread.
 */
#include "storage/UndoHistory.h"
#include "finance/Accounts.h"
#include "finance/Budgets.h"
#include "finance/Recurring.h"
#include "finance/Transactions.h"
#include "records/Campaigns.h"
#include "records/Companies.h"
#include "records/Notes.h"
#include "records/Products.h"
#include "records/Search.h"
#include "records/Tags.h"
#include "records/Tasks.h"
#include "records/Templates.h"
#include "records/Tools.h"
#include "storage/ChangeCapture.h"
#include "storage/Changesets.h"
#include "storage/Database.h"
#include "storage/Migrations.h"
#include "support/TestDatabase.h"

#include <QMap>

#include <functional>
#include <random>

#include <gtest/gtest.h>

using namespace zelvo;

namespace {

// Every captured table's rows as sorted text, so two states compare whole.
QMap<QString, QStringList> snapshot(Connection& c)
{
    // Rows are sorted, so two snapshots compare equal regardless of the order in which rows are
    // stored.
    QMap<QString, QStringList> tables;
    for (const QString& table : ChangeCapture::capturedTables(c)) {
        QStringList rows;
        for (const SqlRow& row : c.select("SELECT * FROM \"" + table.toUtf8() + '"')) {
            QStringList values;
            for (const SqlValue& value : row.values)
                values.append(sqlValueToJson(value).toVariant().toString() + (isNull(value) ? "∅" : ""));
            rows.append(values.join(u'|'));
        }
        rows.sort();
        tables.insert(table, rows);
    }
    return tables;
}

// The full-text indexes agree with their content tables (integrity-check fails the statement otherwise).
void expectSearchIndexesConsistent(Connection& c)
{
    for (const char* index : {"tasks_search", "campaigns_search", "products_search", "companies_search",
                              "transactions_search", "assets_search", "notes_search"}) {
        const QByteArray name(index);
        // FTS5 runs the command named in its own hidden column, here integrity-check, which makes
        // the insert throw when the index disagrees.
        EXPECT_NO_THROW(c.execute("INSERT INTO " + name + '(' + name + ") VALUES ('integrity-check')")) << index;
    }
}

// A few hundred writes of every kind through the repositories, each captured as one step, as the window records
// them.
class RandomWrites {
public:
    // The seed fixes the whole sequence of writes, so a failure can be replayed exactly.
    RandomWrites(Connection& c, UndoHistory& history, unsigned seed)
        : m_c(c)
        , m_history(history)
        , m_random(seed)
    {}

    void run(int count)
    {
        for (int i = 0; i < count; ++i) {
            // A new capture for each write makes each write its own step, and record is called
            // even when the write was refused.
            ChangeCapture capture(m_c);
            try {
                oneWrite(i);
            } catch (const Error&) {
                // A write the data refused (a reference to a row deleted by an earlier step): no partial result.
            }
            m_history.record(m_c, QStringLiteral("write %1").arg(i), capture.changeset());
        }
    }

private:
    // Uniform over 0 to n - 1, so n must be at least 1.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    // An empty list gives a null id. The lists also keep ids of rows deleted later, so writes can
    // name missing rows and be refused.
    QString any(const QStringList& ids) { return ids.isEmpty() ? QString() : ids.at(pick(int(ids.size()))); }
    // Every name contains "searchable", so the final search should match every record named here.
    QString name(const char* kind, int i) { return QStringLiteral("%1 %2 searchable").arg(QLatin1String(kind)).arg(i); }

    void oneWrite(int i)
    {
        // Values 0 to 18 have cases and 19 falls to default. Cases 6 and 7 both create a task,
        // which makes task creation twice as likely.
        switch (pick(20)) {
        case 0: {
            Company company;
            company.name = name("Company", i);
            company.color = QStringLiteral("#2563eb");
            company.reportingCurrency = QStringLiteral("USD");
            m_companies.append(create_company(m_c, company).id);
            break;
        }
        case 1:
            update_company(m_c, any(m_companies), ChangeSet<Company>().set(&Company::name, name("Renamed", i)));
            break;
        case 2: {
            Product product;
            product.name = name("Product", i);
            product.type = QStringLiteral("book");
            product.status = QStringLiteral("active");
            product.color = QStringLiteral("#059669");
            product.companyId = any(m_companies);
            m_products.append(create_product(m_c, product).id);
            break;
        }
        case 3:
            delete_product(m_c, any(m_products));
            break;
        case 4: {
            Campaign campaign;
            campaign.productId = any(m_products);
            campaign.name = name("Campaign", i);
            campaign.status = QStringLiteral("idea");
            m_campaigns.append(create_campaign(m_c, campaign).id);
            break;
        }
        case 5:
            delete_campaign(m_c, any(m_campaigns));
            break;
        case 6:
        case 7: {
            Task task;
            task.title = name("Task", i);
            task.status = QStringLiteral("todo");
            task.priority = QStringLiteral("medium");
            task.campaignId = any(m_campaigns);
            task.productId = any(m_products);
            m_tasks.append(create_task(m_c, task).id);
            break;
        }
        case 8:
            move_task(m_c, any(m_tasks), pick(2) ? QStringLiteral("done") : QStringLiteral("doing"));
            break;
        case 9:
            update_task(m_c, any(m_tasks), ChangeSet<Task>().set(&Task::title, name("Retitled", i)));
            break;
        case 10:
            delete_task(m_c, any(m_tasks));
            break;
        case 11:
            m_tags.append(create_tag(m_c, name("tag", i)).id);
            break;
        case 12:
            set_task_tags(m_c, any(m_tasks), {any(m_tags), any(m_tags)});
            break;
        case 13: {
            Note note;
            note.productId = any(m_products);
            note.body = name("Note", i);
            m_notes.append(create_note(m_c, note).id);
            break;
        }
        case 14: {
            Account account;
            account.companyId = any(m_companies);
            account.name = name("Account", i);
            account.type = QStringLiteral("checking");
            account.currency = QStringLiteral("USD");
            account.color = QStringLiteral("#7c3aed");
            m_accounts.append(create_account(m_c, account).id);
            break;
        }
        case 15: {
            TransactionRecord transaction;
            transaction.accountId = any(m_accounts);
            // The transaction takes its account's company, or a null id when the account is gone.
            transaction.companyId =
                m_c.selectValue<QString>("SELECT company_id FROM accounts WHERE id = ?", {transaction.accountId})
                    .value_or(QString());
            transaction.type = QStringLiteral("expense");
            transaction.amount = 1 + pick(500);
            transaction.currency = QStringLiteral("USD");
            // The day is 1 to 28, zero-padded, so a pick of 4 gives "2025-05-05".
            transaction.date = QStringLiteral("2025-05-%1").arg(1 + pick(28), 2, 10, QLatin1Char('0'));
            transaction.payee = name("Payee", i);
            transaction.categoryId = QStringLiteral("cat-software");
            m_transactions.append(create_transaction(m_c, transaction).id);
            break;
        }
        case 16:
            if (pick(2))
                delete_account(m_c, any(m_accounts));
            else
                upsert_budget(m_c, any(m_companies), QStringLiteral("cat-software"), 100 + pick(900));
            break;
        case 17:
            set_transaction_tags(m_c, any(m_transactions), {any(m_tags)});
            break;
        case 18:
            apply_template(m_c, ApplyTemplateInput{QStringLiteral("tpl-book-launch"), any(m_campaigns), any(m_products),
                                                   QStringLiteral("2025-06-01")});
            break;
        default:
            // Only one default pick in three deletes a company, and only when any were created.
            // This keeps cascades from wiping most of the data.
            if (pick(3) == 0 && !m_companies.isEmpty())
                delete_company(m_c, any(m_companies)); // cascades to accounts, transactions, budgets, tasks
            else
                delete_note(m_c, any(m_notes));
            break;
        }
    }

    Connection& m_c;
    UndoHistory& m_history;
    std::mt19937 m_random;
    QStringList m_companies, m_products, m_campaigns, m_tasks, m_tags, m_notes, m_accounts, m_transactions;
};

} // namespace

TEST(UndoHistory, UndoingEveryStepGivesBackTheStartAndRedoingGivesBackTheEnd)
{
    test::TestDatabase db;
    Connection& c = db.connection();
    // Room for 1000 steps exceeds the 400 writes, so no step is dropped by count.
    UndoHistory history(1000, UndoHistory::defaultMaxBytes);
    const QMap<QString, QStringList> start = snapshot(c);

    RandomWrites(c, history, 20251218).run(400);
    const QMap<QString, QStringList> end = snapshot(c);
    // Guards against a run that changed nothing, which would make the round trip prove nothing.
    ASSERT_NE(start, end);
    ASSERT_GT(history.undoCount(), 150); // the others referred to rows deleted before
    expectSearchIndexesConsistent(c);

    // The count is read once, because undoCount changes as steps are undone.
    const int steps = history.undoCount();
    for (int i = 0; i < steps; ++i)
        history.undo(c);
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(snapshot(c), start);
    expectSearchIndexesConsistent(c);
    // No row may be left referring to a missing parent after all the cascades were undone.
    EXPECT_EQ(c.selectValue<qint64>("SELECT count(*) FROM pragma_foreign_key_check"), 0);

    for (int i = 0; i < steps; ++i)
        history.redo(c);
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(snapshot(c), end);
    expectSearchIndexesConsistent(c);
    // The search finds what the content tables hold, after all that.
    EXPECT_EQ(search_records(c, QStringLiteral("searchable")).size(),
              search_records_by_scan(c, QStringLiteral("searchable")).size());
}

TEST(UndoHistory, RefusesWholeWhenAnotherConnectionChangedARowSince)
{
    test::TestDatabase db;
    Connection& c = db.connection();
    UndoHistory history;
    Company input;
    input.name = QStringLiteral("Acme");
    input.color = QStringLiteral("#2563eb");
    input.reportingCurrency = QStringLiteral("USD");
    const QString keep = create_company(c, input).id;
    input.name = QStringLiteral("Globex");
    const QString other = create_company(c, input).id;
    {
        // One step renames both.
        ChangeCapture capture(c);
        update_company(c, keep, ChangeSet<Company>().set(&Company::name, QStringLiteral("Acme Ltd")));
        update_company(c, other, ChangeSet<Company>().set(&Company::name, QStringLiteral("Globex Ltd")));
        // Both renames are recorded together as one step.
        history.record(c, QStringLiteral("Rename"), capture.changeset());
    }
    const std::unique_ptr<Connection> cli = Connection::open(db.databasePath());
    // A second connection changes one of the step's rows after the step was recorded.
    update_company(*cli, other, ChangeSet<Company>().set(&Company::name, QStringLiteral("Globex Inc")));

    const QMap<QString, QStringList> before = snapshot(c);
    EXPECT_THROW(history.undo(c), ChangedSinceError);
    // keep is still "Acme Ltd": a refused undo reverts nothing.
    EXPECT_EQ(snapshot(c), before); // not even the untouched company went back
    // The refused step remains on the stack, so it can be tried again.
    EXPECT_TRUE(history.canUndo());
    // Foreign key enforcement is on after the refused undo.
    EXPECT_EQ(c.selectValue<qint64>("PRAGMA foreign_keys"), 1);

    // A row the step deleted that exists again, and a child added to a row whose creation is undone, refuse too.
    {
        ChangeCapture capture(c);
        Product product;
        product.name = QStringLiteral("Book");
        product.type = QStringLiteral("book");
        product.status = QStringLiteral("active");
        product.color = QStringLiteral("#059669");
        const QString productId = create_product(c, product).id;
        history.record(c, QStringLiteral("New product"), capture.changeset());
        Campaign campaign;
        campaign.productId = productId;
        campaign.name = QStringLiteral("Added by zelvo-cli");
        campaign.status = QStringLiteral("idea");
        // The campaign is added by the other connection, so undoing the product's creation would
        // leave a child without its parent.
        create_campaign(*cli, campaign);
    }
    EXPECT_THROW(history.undo(c), ChangedSinceError);
    // The campaign the other connection added is still there after the refused undo.
    EXPECT_EQ(c.selectValue<qint64>("SELECT count(*) FROM campaigns"), 1);
}

TEST(UndoHistory, KeepsAtMostItsStepsAndBytesAndANewStepEndsRedo)
{
    test::TestDatabase db;
    Connection& c = db.connection();
    // The history is limited to 5 steps and 4096 bytes.
    UndoHistory history(5, 4096);
    const auto tag = [&](int i) {
        ChangeCapture capture(c);
        create_tag(c, QStringLiteral("tag %1").arg(i));
        history.record(c, QStringLiteral("New tag %1").arg(i), capture.changeset());
    };
    for (int i = 0; i < 8; ++i)
        tag(i);
    // Of 8 steps only the newest 5 remain, the last being tag 7.
    EXPECT_EQ(history.undoCount(), 5);
    EXPECT_EQ(history.undoLabel(), QStringLiteral("New tag 7"));
    history.undo(c);
    EXPECT_EQ(history.redoLabel(), QStringLiteral("New tag 7"));
    tag(8);
    // Recording a step after an undo discards the redo stack.
    EXPECT_FALSE(history.canRedo());

    // One large step pushes the small ones out but stays itself, however large.
    ChangeCapture capture(c);
    for (int i = 0; i < 200; ++i)
        create_tag(c, QStringLiteral("bulk tag %1 with a longer name").arg(i));
    history.record(c, QStringLiteral("Bulk"), capture.changeset());
    // The bulk step alone exceeds the byte limit. The older steps go, but the newest step is kept
    // even though it is over the limit.
    EXPECT_EQ(history.undoCount(), 1);
    EXPECT_GT(history.byteCount(), 4096);
}

TEST(UndoHistory, DatabaseStepsSkipTheRateCacheAndUndoThroughTheThread)
{
    test::TestDataDir dir;
    SqlBridge bridge([path = dir.path()] { return std::optional<QString>(path); });
    bridge.registerMigrations(QStringLiteral("sqlite:zelvo.db"), builtinMigrations());
    Database database(bridge);
    QStringList labels;
    // With a direct connection the lambda runs in whichever thread emits historyChanged, and it
    // collects each undo label.
    QObject::connect(
        &database, &Database::historyChanged, &database,
        [&labels](const QString& undo, const QString&) { labels.append(undo); }, Qt::DirectConnection);

    database
        .runStep(QStringLiteral("Rate only"),
                 [](Connection& c) {
                     c.execute("INSERT OR REPLACE INTO exchange_rates (base_currency, target_currency, rate, "
                               "fetched_at) VALUES ('EUR', 'USD', 1.1, '2025-01-01T00:00:00.000Z')");
                 })
        .waitForFinished();
    // A step that changes only the exchange rate cache emits no history change.
    EXPECT_TRUE(labels.isEmpty()); // a write of the rate cache alone is no step
    database.runStep(QStringLiteral("New tag “x”"), [](Connection& c) { return create_tag(c, QStringLiteral("x")); })
        .waitForFinished();
    ASSERT_EQ(labels, QStringList{QStringLiteral("New tag “x”")});

    // result() waits for the undo to finish and returns which step was applied and which tables it
    // touched.
    const UndoHistory::Applied undone = database.undo().result();
    EXPECT_EQ(undone.label, QStringLiteral("New tag “x”"));
    EXPECT_EQ(undone.tables, QStringList{QStringLiteral("tags")});
    EXPECT_EQ(database.run([](Connection& c) { return *c.selectValue<qint64>("SELECT count(*) FROM tags"); }).result(),
              0);
    // With nothing left to undo, the future carries an Error, which waitForFinished rethrows.
    EXPECT_THROW(database.undo().waitForFinished(), Error);
    EXPECT_EQ(database.redo().result().label, QStringLiteral("New tag “x”"));
}
