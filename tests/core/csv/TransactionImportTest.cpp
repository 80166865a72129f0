/*
 * Tests the path from statement text to stored transactions and back out. keptRowsOf runs
 * StatementImport, ImportRowReader and StatementTable::Rows as the import dialog does;
 * import_transactions and import_statement write into the fixture's database, and the list export
 * functions read rows out again. The fixture supplies the connection c, companyId and helpers such
 * as addAccount, and its constructor adds the one EUR account every target points at. Failure
 * tests use temporary SQLite triggers and a custom SQL function to make one insert or the whole
 * database fail, then check what stayed written and that no transaction is left open.
 */
#include "QStringPrinter.h"

#include "core/finance/FinanceFixture.h"
#include "finance/csv/ImportRows.h"
#include "finance/csv/StatementFile.h"
#include "finance/csv/StatementImport.h"
#include "finance/csv/TransactionImport.h"
#include "finance/csv/TransactionListExport.h"
#include "storage/Transaction.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

using namespace zelvo;

namespace {

// What one stored transaction should hold; a null payee or notes text means NULL in the database.
struct Stored {
    const char* type;
    // A positive magnitude; the direction is carried by type, so a file amount of -3,50 is stored
    // as an expense of 3.5.
    double amount;
    const char* date;
    // Null and empty must be told apart here, since null stands for a NULL column.
    QString payee;
    QString notes;
};

struct ImportCase {
    const char* name;
    QString fileText;
    // Counts every row the table serves, kept or not, so it can exceed the size of stored.
    qsizetype dataRows;
    QList<Stored> stored;
};

// A single U+FEFF character, put at the start of already-decoded text to show the import ignores a
// byte-order mark that survived decoding.
const QString kBom(QChar(0xFEFF));

// Builds an ImportRow directly instead of reading a file, so import_transactions can be fed rows
// no file would give, such as a NaN amount or no date.
ImportRow keptRow(std::optional<QString> date, const QString& payee, double amount)
{
    ImportRow row;
    row.date = std::move(date);
    row.payee = payee;
    row.amount = amount;
    return row;
}

// A test-only SQL function that fails with the SQLite result code it is given, so a trigger can make an insert fail
// the way a full disk or a failing device would.
void failWithCode(sqlite3_context* context, int, sqlite3_value** arguments)
{
    // sqlite3_result_error sets the message together with SQLITE_ERROR, and the call after it
    // replaces the code with the argument; in the other order SQLITE_ERROR would win.
    sqlite3_result_error(context, "injected failure", -1);
    sqlite3_result_error_code(context, sqlite3_value_int(arguments[0]));
}

// Named like the code under test; each TEST_F gets a fresh instance with its own database and
// account.
class TransactionImport : public test::FinanceFixture {
protected:
    TransactionImport() { accountId = addAccount("Business checking", "EUR"); }

    // An empty category id means the imported rows carry no category, as
    // WithoutACategoryRowsHaveNone checks.
    TransactionImportTarget target(const QString& categoryId = {}) const
    {
        return {companyId, accountId, QStringLiteral("EUR"), categoryId};
    }

    // The whole path of the import dialog: detect the layout and the mapping, keep the usable rows.
    QList<ImportRow> keptRowsOf(const QString& fileText, qsizetype* dataRows = nullptr)
    {
        // StatementText hands over text that is already decoded, with its encoding name, so these
        // tests skip byte decoding.
        const StatementImport statement(StatementText{fileText, QStringLiteral("UTF-8")}, context);
        if (dataRows)
            *dataRows = statement.table().dataRowCount();
        QList<ImportRow> kept;
        // Built from the mapping and analysis StatementImport detected, and from the same
        // reference year, just as the preview reads rows.
        const ImportRowReader reader(statement.mapping(), statement.analysis(), context.referenceYear);
        StatementTable::Rows rows = statement.table().rows();
        QStringList cells;
        while (rows.next(cells)) {
            // The line number is passed along with the cells, so each ImportRow knows where it
            // came from.
            ImportRow row = reader.read(cells, rows.line());
            // Left-out rows such as zero or unreadable amounts are dropped here, so
            // import_transactions only sees usable rows.
            if (row.isKept())
                kept.append(row);
        }
        return kept;
    }

    // Shared by keptRowsOf and the tests: EUR, not a liability, reference year 2025.
    const ImportContext context{QStringLiteral("EUR"), false, 2025};

    // Every stored transaction, in the order the rows were inserted.
    QList<TransactionRecord> storedRows()
    {
        // Ordering by rowid gives insertion order, so expectations can follow file order.
        return c.selectAs<TransactionRecord>("SELECT * FROM transactions ORDER BY rowid");
    }

    QList<ImportRow> rowsWithPayees(const QStringList& payees)
    {
        QList<ImportRow> rows;
        for (qsizetype i = 0; i < payees.size(); ++i)
            rows.append(keptRow(QStringLiteral("2024-06-0%1").arg(i + 1), payees[i], -10.0 * (i + 1)));
        return rows;
    }

    QStringList storedPayees()
    {
        QStringList payees;
        for (const TransactionRecord& row : storedRows())
            payees.append(row.payee);
        return payees;
    }

    QString accountId;
};

} // namespace

TEST_F(TransactionImport, StoresTheKeptRowsOfAFileInFileOrder)
{
    const QList<ImportCase> cases = {
        {"a bank statement with its columns found by name",
         "Posting Date,Reference,Description,Amount,Memo\n"
         "2024-03-01,r1,Coffee Shop,\"-1,234.56\",Team \"offsite\"\n"
         "03/04/2024,r2,Refund,(12.00),\n"
         "2024-03-05,r3,Nothing,0,an amount of 0 is dropped\n"
         "not a date,r4,X,5,\n"
         "2024-03-06,r5,   ,\"1.234,56\",\"first line\nsecond line\"\n"
         "2024-03-07,r6,No amount,,\n"
         "2024-03-08,r7,   ,\"1,234.00\",\"first line\nsecond line\"\n",
         7,
         {{"expense", 1234.56, "2024-03-01", "Coffee Shop", "Team \"offsite\""},
          {"expense", 12, "2024-04-03", "Refund", QString()},
          {"income", 1234, "2024-03-08", QString(), "first line\nsecond line"}}},
        {"semicolons, a byte-order mark and CRLF line endings",
         kBom + "Date;Payee;Amount\r\n2024-01-05;Café;-3,50\r\n1/5/24;Old;7\r\n\r\n",
         2,
         {{"expense", 3.5, "2024-01-05", "Café", QString()}, {"income", 7, "2024-05-01", "Old", QString()}}},
        {"ragged rows: a missing cell reads as empty, extra cells are ignored",
         "Date,Payee,Amount,Notes\n2024-02-01,Short\n2024-02-02,Long,5,n,extra,cells\n2024-02-03,Three,-7\n",
         3,
         {{"income", 5, "2024-02-02", "Long", "n"}, {"expense", 7, "2024-02-03", "Three", QString()}}},
        {"a header in another delimiter than the rows: the rows are read without it",
         "Date;Payee;Amount\n2024-01-01,Shop,5\n2024-01-02,Shop,6\n",
         2,
         {{"income", 5, "2024-01-01", "Shop", QString()}, {"income", 6, "2024-01-02", "Shop", QString()}}},
    };
    for (const ImportCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The fixture database persists across loop iterations, so each case starts by clearing
        // the table.
        c.executeScript("DELETE FROM transactions");
        qsizetype dataRows = 0;
        const QList<ImportRow> kept = keptRowsOf(testCase.fileText, &dataRows);
        // In the first file, seven rows give three transactions: the zero, undated, empty-amount
        // and 1.234,56 rows are left out. The blank description is stored as a NULL payee, and the
        // slash date is read day first.
        EXPECT_EQ(dataRows, testCase.dataRows);

        const TransactionImportResult result = import_transactions(c, target(QStringLiteral("cat-software")), kept);
        // The brace form lists the imported count first and the failed count second, matching the
        // later checks on result.imported and result.failed.
        EXPECT_EQ(result, (TransactionImportResult{testCase.stored.size(), 0}));

        const QList<TransactionRecord> stored = storedRows();
        ASSERT_EQ(stored.size(), testCase.stored.size());
        for (qsizetype i = 0; i < stored.size(); ++i) {
            SCOPED_TRACE(i);
            const TransactionRecord& row = stored[i];
            const Stored& expected = testCase.stored[i];
            EXPECT_EQ(row.type, QLatin1String(expected.type));
            EXPECT_DOUBLE_EQ(row.amount, expected.amount);
            EXPECT_EQ(row.date, QLatin1String(expected.date));
            EXPECT_EQ(row.payee, expected.payee);
            // QString equality treats null and empty as equal, so the separate isNull check is
            // what tells a NULL column from empty text.
            EXPECT_EQ(row.payee.isNull(), expected.payee.isNull());
            EXPECT_EQ(row.notes, expected.notes);
            EXPECT_EQ(row.notes.isNull(), expected.notes.isNull());
            // Every row, income or expense, takes the target's company, account, currency and category.
            EXPECT_EQ(row.companyId, companyId);
            EXPECT_EQ(row.accountId, accountId);
            EXPECT_EQ(row.currency, "EUR");
            EXPECT_EQ(row.categoryId, "cat-software");
            EXPECT_FALSE(row.toAmount.has_value());
            EXPECT_TRUE(row.transferAccountId.isNull());
            EXPECT_TRUE(row.productId.isNull());
            EXPECT_TRUE(row.campaignId.isNull());
            EXPECT_TRUE(row.recurringTemplateId.isNull());
            EXPECT_EQ(row.id.size(), 36);
            // A freshly inserted row carries one timestamp for both fields.
            EXPECT_EQ(row.createdAt, row.updatedAt);
        }
    }
}

TEST_F(TransactionImport, WithoutACategoryRowsHaveNone)
{
    const TransactionImportResult result = import_transactions(c, target(), rowsWithPayees({"A"}));
    EXPECT_EQ(result, (TransactionImportResult{1, 0}));
    EXPECT_TRUE(storedRows().at(0).categoryId.isNull());
}

TEST_F(TransactionImport, AFileWithoutDataRowsImportsNothing)
{
    // Empty text, only whitespace and line breaks, only a byte-order mark, and a lone header all
    // give zero data rows and nothing kept.
    for (const QString& text : {QString(), QStringLiteral("  \n\r\n "), kBom, QStringLiteral("Date,Payee,Amount\n")}) {
        SCOPED_TRACE(text.toStdString());
        const StatementImport statement(StatementText{text, QStringLiteral("UTF-8")}, context);
        EXPECT_EQ(statement.table().dataRowCount(), 0);
        EXPECT_EQ(statement.preview().kept, 0);
    }
}

TEST_F(TransactionImport, ACellOverTheLimitRefusesTheFileAndWritesNothing)
{
    const QString longPayee(kMaxStatementCellCharacters + 1, u'p');
    const QString text = "Date,Payee,Amount\n2024-01-01,Short,-5\n2024-01-02," + longPayee + ",-5\n";
    const StatementImport statement(StatementText{text, QStringLiteral("UTF-8")}, context);
    ASSERT_TRUE(statement.table().problem());
    EXPECT_EQ(*statement.table().problem(),
              "A cell on line 3 is longer than 100 KB; this is not a statement that can be imported.");
    EXPECT_THROW(
        import_statement(c, target(), statement.table(), statement.mapping(), statement.analysis(), context, false),
        ArgumentError);
    EXPECT_TRUE(storedRows().isEmpty());

    // A cell just within the limit reads; the payee is then refused by the record's own length limit, so that row
    // fails alone.
    const QString withinLimit = "Date,Payee,Amount\n2024-01-02," + QString(kMaxStatementCellCharacters, u'p') + ",-5\n";
    const StatementImport fits(StatementText{withinLimit, QStringLiteral("UTF-8")}, context);
    EXPECT_FALSE(fits.table().problem());
    const TransactionImportResult result =
        import_statement(c, target(), fits.table(), fits.mapping(), fits.analysis(), context, false);
    // The over-long payee is refused on insert, so the one row counts as failed, not as left out.
    EXPECT_EQ(result.imported, 0);
    EXPECT_EQ(result.failed, 1);
}

TEST_F(TransactionImport, ImportStatementCountsLeftOutAndAlreadyImportedRowsInOneTransaction)
{
    // Two identical coffee rows, an unreadable amount, a zero amount and the rent.
    const QString text = "Date,Payee,Amount\n2024-06-01,Coffee,-3\n2024-06-01,Coffee,-3\n2024-06-02,Bad,abc\n"
                         "2024-06-03,Zero,0\n2024-06-04,Rent,-500\n";
    const StatementImport statement(StatementText{text, QStringLiteral("UTF-8")}, context);
    // One stored expense of 3 with payee Coffee on the coffee date is what one of the file's
    // coffee rows is matched against.
    TransactionRecord stored = transaction(accountId, "expense", 3, "2024-06-01");
    stored.payee = QStringLiteral("Coffee");
    create_transaction(c, stored);

    const TransactionImportResult result =
        import_statement(c, target(), statement.table(), statement.mapping(), statement.analysis(), context, true);
    EXPECT_EQ(result.imported, 2); // one coffee (the stored one matches the other) and the rent
    EXPECT_EQ(result.alreadyImported, 1);
    // The unreadable abc and the zero amount are the two rows left out.
    EXPECT_EQ(result.leftOut, 2);
    EXPECT_EQ(result.failed, 0);
    // The stored coffee comes first, then the imported coffee and the rent, in insertion order.
    EXPECT_EQ(storedPayees(), (QStringList{"Coffee", "Coffee", "Rent"}));

    // An incomplete mapping or a broken quote writes nothing.
    ImportMapping noDate = statement.mapping();
    // Removing the date column from the mapping is enough for the whole call to be refused.
    noDate.date.reset();
    EXPECT_THROW(import_statement(c, target(), statement.table(), noDate, statement.analysis(), context, false),
                 ArgumentError);
    const StatementImport broken(StatementText{"Date,Payee,Amount\n2024-06-05,\"Open,-1\n", QStringLiteral("UTF-8")},
                                 context);
    EXPECT_THROW(import_statement(c, target(), broken.table(), broken.mapping(), broken.analysis(), context, false),
                 ArgumentError);
    // Neither refused call added a row to the three already stored.
    EXPECT_EQ(storedRows().size(), 3);
}

TEST_F(TransactionImport, ARefusedRowFailsAloneAndTheRestImport)
{
    const struct {
        const char* name;
        const char* setup;
        QList<ImportRow> rows;
        TransactionImportResult result;
        QStringList payees;
    } cases[] = {
        {"a constraint refuses one row",
         "CREATE TEMP TRIGGER refuse_row BEFORE INSERT ON transactions WHEN NEW.payee = 'Refused' "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END",
         rowsWithPayees({"A", "Refused", "C"}),
         {2, 1},
         {"A", "C"}},
        {"a constraint that fails once the row is written",
         "CREATE TEMP TRIGGER refuse_row AFTER INSERT ON transactions WHEN NEW.payee = 'Refused' "
         "BEGIN SELECT RAISE(ABORT, 'refused after the write'); END",
         rowsWithPayees({"A", "Refused", "C"}),
         {2, 1},
         {"A", "C"}},
        {"an amount that is not a number",
         "",
         {keptRow("2024-06-01", "A", -1), keptRow("2024-06-02", "NaN", std::nan("")), keptRow("2024-06-03", "C", 3)},
         {2, 1},
         {"A", "C"}},
        {"an infinite amount",
         "",
         {keptRow("2024-06-01", "A", -1), keptRow("2024-06-02", "Inf", -std::numeric_limits<double>::infinity())},
         {1, 1},
         {"A"}},
        {"a row without a date",
         "",
         {keptRow(std::nullopt, "No date", 1), keptRow("2024-06-03", "C", 3)},
         {1, 1},
         {"C"}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The trigger lives in the temp schema and is dropped with IF EXISTS, since some cases
        // never create it.
        c.executeScript("DELETE FROM transactions; DROP TRIGGER IF EXISTS temp.refuse_row");
        // Checks the first character, so an empty setup string skips the script.
        if (*testCase.setup)
            c.executeScript(testCase.setup);
        // A row refused by RAISE(ABORT), whether before or after its insert, or one with a NaN,
        // infinite or missing value, fails alone while the others are stored.
        EXPECT_EQ(import_transactions(c, target(), testCase.rows), testCase.result);
        EXPECT_EQ(storedPayees(), testCase.payees);
        // Even with a failed row, the import leaves no transaction open on the connection.
        EXPECT_FALSE(c.inTransaction());
    }
}

TEST_F(TransactionImport, ACategoryGoneBeforeTheImportRefusesEveryRow)
{
    // An unknown category id makes every row fail, so nothing is stored and the failed count
    // equals the row count.
    EXPECT_EQ(import_transactions(c, target(QStringLiteral("cat-gone")), rowsWithPayees({"A", "B"})),
              (TransactionImportResult{0, 2}));
    EXPECT_TRUE(storedRows().isEmpty());
}

TEST_F(TransactionImport, AFailureOfTheDatabaseFailsTheWholeImportAndWritesNothing)
{
    // Registers fail_with_code with one argument for UTF-8 text, so the triggers below can call
    // it.
    ASSERT_EQ(
        sqlite3_create_function(c.handle(), "fail_with_code", 1, SQLITE_UTF8, nullptr, &failWithCode, nullptr, nullptr),
        SQLITE_OK);
    const struct {
        const char* name;
        int code;
    } cases[] = {
        {"a full disk", SQLITE_FULL},
        {"an I/O error, after which SQLite has already rolled back", SQLITE_IOERR_WRITE},
        {"a busy database", SQLITE_BUSY},
        {"a read-only database", SQLITE_READONLY},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The trigger fires only for payee B, so A is inserted first; storedRows being empty
        // afterwards shows these codes undo A too, unlike the row refusals above.
        c.executeScript(QByteArray("CREATE TEMP TRIGGER fail_row BEFORE INSERT ON transactions WHEN NEW.payee = 'B' "
                                   "BEGIN SELECT fail_with_code(") +
                        QByteArray::number(testCase.code) + "); END");
        try {
            import_transactions(c, target(), rowsWithPayees({"A", "B", "C"}));
            // Reached only when no exception escaped the import.
            ADD_FAILURE() << "the import did not fail";
        } catch (const DatabaseError& error) {
            // The exception carries the injected code exactly, including the extended
            // SQLITE_IOERR_WRITE.
            EXPECT_EQ(error.sqliteCode(), testCase.code);
        }
        EXPECT_TRUE(storedRows().isEmpty());
        EXPECT_FALSE(c.inTransaction());
        // Dropped before the follow-up import, which would otherwise hit the same trigger if its
        // payee were B.
        c.executeScript("DROP TRIGGER temp.fail_row");

        // The connection is left clean: the next import is a transaction of its own again.
        EXPECT_EQ(import_transactions(c, target(), rowsWithPayees({"D"})), (TransactionImportResult{1, 0}));
        EXPECT_FALSE(c.inTransaction());
        c.executeScript("DELETE FROM transactions");
    }
}

TEST_F(TransactionImport, ADatabaseLockedByAnotherProgramWritesNothing)
{
    // A second connection to the same file takes the write lock with BEGIN IMMEDIATE.
    auto other = Connection::open(db.databasePath());
    other->executeScript("BEGIN IMMEDIATE");
    // A zero busy timeout makes c fail at once instead of waiting for the lock.
    sqlite3_busy_timeout(c.handle(), 0);
    try {
        import_transactions(c, target(), rowsWithPayees({"A", "B"}));
        ADD_FAILURE() << "the import did not fail";
    } catch (const DatabaseError& error) {
        // Masking with 0xff keeps the primary result code, so any extended busy variant also
        // passes.
        EXPECT_EQ(error.sqliteCode() & 0xff, SQLITE_BUSY);
    }
    // Releases the other connection's lock before the read that follows.
    other->executeScript("ROLLBACK");
    EXPECT_TRUE(storedRows().isEmpty());
    EXPECT_FALSE(c.inTransaction());
}

TEST_F(TransactionImport, InsideAnOuterTransactionTheImportIsPartOfIt)
{
    {
        // The import runs inside this outer unit; when the scope ends without a commit, the test
        // expects both rows to be gone.
        Transaction outer(c);
        EXPECT_EQ(import_transactions(c, target(), rowsWithPayees({"A", "B"})), (TransactionImportResult{2, 0}));
        // Not committed: the outer unit decides.
    }
    EXPECT_TRUE(storedRows().isEmpty());
}

TEST_F(TransactionImport, TheCurrencyIsTheAccountsOrUsd)
{
    const QList<AccountRow> accounts = list_accounts(c, companyId);
    EXPECT_EQ(import_currency(accounts, accountId), "EUR");
    // An id not in the list, or an empty list, falls back to USD.
    EXPECT_EQ(import_currency(accounts, "no-such-account"), "USD");
    EXPECT_EQ(import_currency({}, accountId), "USD");
}

TEST_F(TransactionImport, ExportWritesTheStoredRowsAsListed)
{
    // An account name with a comma and quotes checks field quoting in the Account column.
    const QString savings = addAccount("Cash, \"petty\"", "USD");
    TransactionRecord software = transaction(accountId, "expense", 12.50, "2024-03-05");
    software.categoryId = "cat-software";
    software.payee = "The \"Best\" Shop";
    software.notes = "line 1\nline 2\r\nline 3\rline 4";
    software.currency = "EUR";
    create_transaction(c, software);
    create_transaction(c, transaction(savings, "income", 1'000'000, "2024-03-04"));
    TransactionRecord transfer = transaction(accountId, "transfer", 0.1, "2024-03-06");
    transfer.transferAccountId = savings;
    // toAmount and the transfer account do not appear in the export; the transfer row shows an
    // amount of 0.1 and empty payee and notes.
    transfer.toAmount = 0.12;
    transfer.payee = "";
    transfer.notes = "";
    create_transaction(c, transfer);

    // Rows come out newest date first, the category id is shown by its name, and amounts are
    // written without sign, with type carrying the direction.
    EXPECT_EQ(transaction_list_csv_text(list_transactions(c, {.companyId = companyId})),
              "\"Date\",\"Type\",\"Account\",\"Category\",\"Payee\",\"Amount\",\"Currency\",\"Notes\"\n"
              "\"2024-03-06\",\"transfer\",\"Business checking\",\"\",\"\",\"0.1\",\"USD\",\"\"\n"
              "\"2024-03-05\",\"expense\",\"Business checking\",\"Software & Subscriptions\",\"The \"\"Best\"\" Shop\","
              "\"12.5\",\"EUR\",\"line 1 line 2 line 3 line 4\"\n"
              "\"2024-03-04\",\"income\",\"Cash, \"\"petty\"\"\",\"\",\"\",\"1000000\",\"USD\",\"\"");

    // The export streamed from the query writes the same text as the loaded list, for every filter.
    const QList<TransactionFilter> filters = {{.companyId = companyId},
                                              {.companyId = companyId, .accountId = savings},
                                              {.companyId = companyId, .type = "expense"},
                                              {.companyId = companyId, .search = "best"},
                                              {.companyId = "nobody"}};
    // An unknown company is included so the empty case is compared too, where both writers must
    // give the header alone.
    for (const TransactionFilter& filter : filters) {
        EXPECT_EQ(QString::fromUtf8(transaction_list_csv_utf8(c, filter)),
                  transaction_list_csv_text(list_transactions(c, filter)));
    }

    // A filtered list exports only what it lists; an empty one, the header alone.
    EXPECT_EQ(transaction_list_csv_text(list_transactions(c, {.companyId = companyId, .search = "best"})).count(u'\n'),
              1);
    EXPECT_EQ(transaction_list_csv_text({}),
              "\"Date\",\"Type\",\"Account\",\"Category\",\"Payee\",\"Amount\",\"Currency\",\"Notes\"");
}

TEST_F(TransactionImport, AnImportReadsBackThroughTheExport)
{
    const QList<ImportRow> kept = keptRowsOf("Date,Description,Amount,Memo\n"
                                             "2024-01-02,\"Shop, \"\"Main\"\"\",-19.99,\"two\nlines\"\n"
                                             "2024-01-03,Client,2500,\n");
    ASSERT_EQ(import_transactions(c, target(), kept), (TransactionImportResult{2, 0}));
    // The imported rows read back newest first, with the payee's quotes doubled, the memo's line
    // break collapsed to a blank, and -19.99 shown as an expense of 19.99.
    EXPECT_EQ(transaction_list_csv_text(list_transactions(c, {.companyId = companyId})),
              "\"Date\",\"Type\",\"Account\",\"Category\",\"Payee\",\"Amount\",\"Currency\",\"Notes\"\n"
              "\"2024-01-03\",\"income\",\"Business checking\",\"\",\"Client\",\"2500\",\"EUR\",\"\"\n"
              "\"2024-01-02\",\"expense\",\"Business checking\",\"\",\"Shop, \"\"Main\"\"\",\"19.99\",\"EUR\","
              "\"two lines\"");
}
