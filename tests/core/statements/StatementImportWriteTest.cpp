/*
 * Tests for writing a parsed bank statement into an account's transactions. Each test builds a
 * statement with the entry and statementOf helpers, runs import_bank_statement or
 * preview_bank_statement_import against the fixture's account through target(), and reads rows
 * back with stored() or direct queries. An expected TransactionImportResult lists imported,
 * failed, left out and already imported, in that order. The tests cover how signs become types,
 * trimming and NULL storage, duplicates found by bank id or by content, row failures against
 * whole-import failures, the adjust hook, the preview's agreement with the real import, and rule
 * categorization.
 */
#include "finance/statements/StatementImportWrite.h"
#include "core/csv/QStringPrinter.h"
#include "core/finance/FinanceFixture.h"
#include "finance/categorize/CategorizationRules.h"

#include <sqlite3.h>

#include <cmath>

using namespace zelvo;

namespace {

// Date and bank id are read as Latin-1, payee and description as UTF-8, so literals such as
// "Bäckerei" keep their umlauts; the defaults give an entry with no bank id and no description.
BankStatementEntry entry(const char* date, double amount, const char* payee, const char* bankId = "",
                         const char* description = "")
{
    BankStatementEntry e;
    e.date = QString::fromLatin1(date);
    e.amount = amount;
    e.payee = QString::fromUtf8(payee);
    e.bankId = QString::fromLatin1(bankId);
    e.description = QString::fromUtf8(description);
    return e;
}

// Every statement in these tests carries the same account number and EUR, so only the entries
// differ between cases.
BankStatement statementOf(QList<BankStatementEntry> entries)
{
    BankStatement statement;
    statement.account = QStringLiteral("DE89370400440532013000");
    statement.currency = QStringLiteral("EUR");
    statement.entries = std::move(entries);
    return statement;
}

// An SQL function that always fails with the result code given as its argument.
// sqlite3_result_error sets the message with the generic error code, and the following
// sqlite3_result_error_code replaces that code, so a trigger can fake a specific failure such as
// SQLITE_FULL.
void failWithCode(sqlite3_context* context, int, sqlite3_value** arguments)
{
    sqlite3_result_error(context, "injected failure", -1);
    sqlite3_result_error_code(context, sqlite3_value_int(arguments[0]));
}

class StatementImportWrite : public test::FinanceFixture {
protected:
    // Each test starts with one EUR account, the default target for target() and stored().
    StatementImportWrite() { accountId = addAccount("Girokonto", "EUR"); }

    TransactionImportTarget target(const QString& account = {}) const
    {
        // An empty account argument means the fixture's own account.
        return {companyId, account.isEmpty() ? accountId : account, QStringLiteral("EUR"), QString()};
    }

    // "type amount date payee|notes|bank_id" per stored row of the account, in insertion order; NULL as "∅".
    QStringList stored(const QString& account = {})
    {
        QStringList rows;
        // The coalesce calls turn NULL columns into text, so every column after amount reads back
        // as a QString.
        for (const SqlRow& row : c.select("SELECT type, amount, date, coalesce(payee, '∅'), coalesce(notes, '∅'),"
                                          " coalesce(bank_id, '∅'), currency FROM transactions"
                                          " WHERE account_id = ? ORDER BY rowid",
                                          {account.isEmpty() ? accountId : account})) {
            // The amount goes through arg(double), which prints 12.5 as "12.5" and 2500 as "2500",
            // with no trailing zeros.
            rows.append(QStringLiteral("%1 %2 %3 %4|%5|%6 %7")
                            .arg(std::get<QString>(row.values[0]))
                            .arg(std::get<double>(row.values[1]))
                            .arg(std::get<QString>(row.values[2]), std::get<QString>(row.values[3]),
                                 std::get<QString>(row.values[4]), std::get<QString>(row.values[5]),
                                 std::get<QString>(row.values[6])));
        }
        return rows;
    }

    QString accountId;
};

TEST_F(StatementImportWrite, StoresEachEntryAsATransactionOfTheAccount)
{
    const BankStatement statement = statementOf({
        entry("2024-06-03", -12.5, "  Bäckerei Schmidt ", "FIT-1", "Kartenzahlung"),
        entry("2024-06-04", 2500, "Acme GmbH", "FIT-2", ""),
        entry("2024-06-05", -0.01, "", "", "Kontoführung"),
    });
    // All three entries are imported: a negative amount becomes an expense of its magnitude (-0.01
    // is stored as expense 0.01), a positive one becomes income, the payee is trimmed, and empty
    // payee, description or bank id are stored as NULL.
    EXPECT_EQ(import_bank_statement(c, target(), statement), (TransactionImportResult{3, 0, 0, 0}));
    EXPECT_EQ(stored(), (QStringList{"expense 12.5 2024-06-03 Bäckerei Schmidt|Kartenzahlung|FIT-1 EUR",
                                     "income 2500 2024-06-04 Acme GmbH|∅|FIT-2 EUR",
                                     "expense 0.01 2024-06-05 ∅|Kontoführung|∅ EUR"}));
    // The id reads back through the record like every other column.
    const auto ids = c.select("SELECT id FROM transactions WHERE bank_id = 'FIT-2'");
    ASSERT_EQ(ids.size(), 1);
    EXPECT_EQ(get_transaction(c, std::get<QString>(ids.first().values[0]))->bankId, QStringLiteral("FIT-2"));
    // The import leaves no open database transaction behind.
    EXPECT_FALSE(c.inTransaction());
}

TEST_F(StatementImportWrite, ATransactionLoggedByHandHasNoBankId)
{
    const QString id = add(accountId, "expense", 10, "2024-06-01");
    EXPECT_TRUE(get_transaction(c, id)->bankId.isNull());
    // A hand-made row stores NULL, not an empty string, so it never matches an imported entry by
    // bank id.
    EXPECT_EQ(c.selectValue<qint64>("SELECT count(*) FROM transactions WHERE bank_id IS NULL"), 1);
}

TEST_F(StatementImportWrite, ImportingTheSameStatementAgainImportsNothing)
{
    const struct {
        const char* name;
        BankStatement statement;
    } cases[] = {
        {"entries with the bank's ids",
         statementOf({entry("2024-06-03", -12.5, "Shop", "A1"), entry("2024-06-04", 100, "Client", "A2")})},
        {"entries without ids, matched by their content",
         statementOf({entry("2024-06-03", -12.5, "Shop"), entry("2024-06-04", 100, "Client")})},
        {"both kinds", statementOf({entry("2024-06-03", -12.5, "Shop", "A1"), entry("2024-06-04", 100, "Client")})},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Each case starts with no transactions, so the first import stores both entries.
        c.executeScript("DELETE FROM transactions");
        EXPECT_EQ(import_bank_statement(c, target(), testCase.statement), (TransactionImportResult{2, 0, 0, 0}));
        // The second import finds both entries stored already, by bank id, by content, or by
        // either one.
        EXPECT_EQ(import_bank_statement(c, target(), testCase.statement), (TransactionImportResult{0, 0, 0, 2}));
        EXPECT_EQ(stored().size(), 2);
        // Told not to skip them, the same entries go in again.
        StatementImportOptions keepAll;
        keepAll.skipDuplicates = false;
        EXPECT_EQ(import_bank_statement(c, target(), testCase.statement, keepAll),
                  (TransactionImportResult{2, 0, 0, 0}));
    }
}

TEST_F(StatementImportWrite, ABankIdDecidesAloneAndOnlyWithinItsAccount)
{
    // One entry with id A1 is stored first.
    ASSERT_EQ(import_bank_statement(c, target(), statementOf({entry("2024-06-03", -12.5, "Shop", "A1")})).imported, 1);
    const QString other = addAccount("Tagesgeld", "EUR");
    const BankStatement next = statementOf({
        // The same id with other values: the bank's id says it is the same entry.
        entry("2024-06-09", -99, "Corrected text", "A1"),
        // The same values under another id: another entry (two coffees on one day).
        entry("2024-06-03", -12.5, "Shop", "A2"),
        // An id compares exactly.
        entry("2024-06-10", -1, "Case", "a1"),
        // An id the file repeats is one entry.
        entry("2024-06-11", -2, "Twice", "A3"),
        entry("2024-06-11", -2, "Twice", "A3"),
    });
    // A1 and the second A3 count as already imported; A2, a1 and the first A3 go in, which gives 3
    // and 2.
    EXPECT_EQ(import_bank_statement(c, target(), next), (TransactionImportResult{3, 0, 0, 2}));
    // The other account holds nothing, so A1, A2, a1 and A3 all go in and only the repeated A3 is
    // a duplicate: 4 and 1.
    EXPECT_EQ(import_bank_statement(c, target(other), next), (TransactionImportResult{4, 0, 0, 1}));
}

TEST_F(StatementImportWrite, ContentMatchesUseEachStoredTransactionOnce)
{
    // The stored row gets payee 'Coffee' from the UPDATE, which changes the only row there is.
    add(accountId, "expense", 4.2, "2024-06-03");
    c.execute("UPDATE transactions SET payee = 'Coffee'");
    // Two equal coffees on one day in the file, one in the account: one goes in.
    const BankStatement statement =
        statementOf({entry("2024-06-03", -4.2, "Coffee"), entry("2024-06-03", -4.2, " Coffee ")});
    // The stored coffee absorbs one of the two file entries; the other finds no unused stored row
    // and is imported.
    EXPECT_EQ(import_bank_statement(c, target(), statement), (TransactionImportResult{1, 0, 0, 1}));
}

TEST_F(StatementImportWrite, EntriesThatCannotBeStoredAreLeftOutOrFailAlone)
{
    BankStatement statement = statementOf({
        entry("2024-06-03", -1, "A"),
        entry("2024-02-30", -1, "No such day"),
        entry("", -1, "No date"),
        entry("2024-06-04", 0, "Zero"),
        entry("2024-06-05", std::nan(""), "Not a number"),
        entry("2024-06-06", -1, "Refused"),
        entry("2024-06-07", 1e14, "Beyond the amount limits"),
        entry("2024-06-08", 3, "C"),
    });
    // A row the reader already skipped counts toward left out as well.
    statement.skipped.append({12, QStringLiteral("no amount")});
    // RAISE(ABORT) fails only the row with payee 'Refused'; the rows around it are still stored.
    c.executeScript("CREATE TEMP TRIGGER refuse_row BEFORE INSERT ON transactions WHEN NEW.payee = 'Refused' "
                    "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // imported, failed, left out (three unreadable, zero, and the reader's skipped one), already imported
    EXPECT_EQ(import_bank_statement(c, target(), statement), (TransactionImportResult{2, 2, 5, 0}));
    EXPECT_EQ(stored(), (QStringList{"expense 1 2024-06-03 A|∅|∅ EUR", "income 3 2024-06-08 C|∅|∅ EUR"}));
}

TEST_F(StatementImportWrite, AFailureOfTheDatabaseWritesNothing)
{
    // The function is registered on this connection only, for the trigger below.
    ASSERT_EQ(
        sqlite3_create_function(c.handle(), "fail_with_code", 1, SQLITE_UTF8, nullptr, &failWithCode, nullptr, nullptr),
        SQLITE_OK);
    // Inserting payee 'B' fails with SQLITE_FULL; unlike the refused row above, this failure ends
    // the whole import.
    c.executeScript(QByteArray("CREATE TEMP TRIGGER fail_row BEFORE INSERT ON transactions WHEN NEW.payee = 'B' "
                               "BEGIN SELECT fail_with_code(") +
                    QByteArray::number(SQLITE_FULL) + "); END");
    const BankStatement statement = statementOf(
        {entry("2024-06-01", -1, "A", "1"), entry("2024-06-02", -1, "B", "2"), entry("2024-06-03", 1, "C")});
    EXPECT_THROW(import_bank_statement(c, target(), statement), DatabaseError);
    // Row A was inserted before B failed and is gone too, so the import runs as one database
    // transaction that is rolled back.
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_FALSE(c.inTransaction());
}

TEST_F(StatementImportWrite, TheAdjustmentStepSeesEveryStoredEntryAndItsChangesAreKept)
{
    StatementImportOptions options;
    QStringList seen;
    options.adjust = [&](const BankStatementEntry& e, TransactionRecord& record) {
        // The zero-amount entry is left out before this hook runs, so it never reaches seen.
        seen.append(e.bankId);
        if (e.payee.startsWith(u"AWS"))
            record.categoryId = QStringLiteral("cat-software");
        record.payee = record.payee.toUpper();
    };
    const BankStatement statement =
        statementOf({entry("2024-06-01", -30, "AWS EMEA", "1"), entry("2024-06-02", 0, "Zero", "2"),
                     entry("2024-06-03", 100, "Client", "3")});
    ASSERT_EQ(import_bank_statement(c, target(), statement, options).imported, 2);
    EXPECT_EQ(seen, (QStringList{"1", "3"}));
    // Ordered by date, the AWS row keeps its payee in capitals and gains the category, while the
    // client row is uppercased with no category.
    EXPECT_EQ(c.selectValue<QString>("SELECT group_concat(payee || ':' || coalesce(category_id, '-'), ' ') FROM "
                                     "(SELECT * FROM transactions ORDER BY date)"),
              QStringLiteral("AWS EMEA:cat-software CLIENT:-"));
}

TEST_F(StatementImportWrite, ThePreviewShowsTheRowsAsStoredAndMarksThoseAlreadyImported)
{
    // Entry 1 is stored first, so it is already imported for the preview below.
    import_bank_statement(c, target(), statementOf({entry("2024-06-01", -30, "AWS", "1")}));
    const BankStatement statement =
        statementOf({entry("2024-06-01", -30, "AWS", "1"), entry("2024-06-02", 0, "Zero", "2"),
                     entry("2024-06-03", 100, "Client", "3"), entry("2024-06-04", 5, "Late", "4")});
    // Loads what the account already holds that could match this statement, for the preview to
    // check against.
    const StatementDuplicates duplicates = StatementDuplicates::load(c, accountId, statement);
    const StatementImportPreview preview =
        preview_bank_statement_import(target(), statement, &duplicates, StatementImportOptions{}, 3);
    ASSERT_EQ(preview.rows.size(), 3);
    EXPECT_EQ(preview.rows[0].outcome, StatementEntryOutcome::AlreadyImported);
    EXPECT_EQ(preview.rows[1].outcome, StatementEntryOutcome::LeftOut);
    EXPECT_EQ(preview.rows[2].outcome, StatementEntryOutcome::Import);
    EXPECT_EQ(preview.rows[2].record.type, QStringLiteral("income"));
    EXPECT_EQ(preview.rows[2].record.bankId, QStringLiteral("3"));
    EXPECT_EQ(preview.toImport, 2);
    EXPECT_EQ(preview.alreadyImported, 1);
    EXPECT_EQ(preview.leftOut, 1);
    // The preview wrote nothing and its counts are what the import then does.
    EXPECT_EQ(stored().size(), 1);
    // The import agrees with the preview: Client and Late go in, Zero is left out, and entry 1 is
    // a duplicate.
    EXPECT_EQ(import_bank_statement(c, target(), statement), (TransactionImportResult{2, 0, 1, 1}));
}

} // namespace

// The company's rules categorize statement entries as they do CSV rows; without categorizing, nothing is touched.
TEST_F(StatementImportWrite, RulesCategorizeEntriesUnlessTurnedOff)
{
    CategorizationRule rule;
    rule.companyId = companyId;
    rule.payeeMatch = QStringLiteral("contains");
    rule.payeePattern = QStringLiteral("backerei"); // folded: "Bäckerei" matches
    rule.categoryId = QStringLiteral("cat-office");
    // The rule is stored for the fixture's company, which target() passes to the import.
    create_categorization_rule(c, rule);
    const BankStatement statement = statementOf({
        entry("2024-06-03", -12.5, "Bäckerei Schmidt", "FIT-1"),
        entry("2024-06-04", 2500, "Acme GmbH", "FIT-2"),
    });
    const TransactionImportResult result = import_bank_statement(c, target(), statement);
    EXPECT_EQ(result.imported, 2);
    EXPECT_EQ(result.categorizedByRule, 1);
    const auto rows = c.select("SELECT payee, ifnull(category_id, '∅'), ifnull(category_source, '∅') FROM "
                               "transactions WHERE account_id = ? ORDER BY rowid",
                               {accountId});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(std::get<QString>(rows[0].values[1]), QStringLiteral("cat-office"));
    // category_source records that a rule, not a person, chose the category.
    EXPECT_EQ(std::get<QString>(rows[0].values[2]), QStringLiteral("rule"));
    EXPECT_EQ(std::get<QString>(rows[1].values[1]), QStringLiteral("∅"));

    TransactionImportTarget plain = target();
    // With categorize off, the same payee that matched the rule gets no category.
    plain.categorize = false;
    const BankStatement more = statementOf({entry("2024-06-05", -3, "Bäckerei Schmidt", "FIT-3")});
    EXPECT_EQ(import_bank_statement(c, plain, more).categorizedByRule, 0);
    EXPECT_EQ(c.selectValue<QString>("SELECT ifnull(category_id, '∅') FROM transactions WHERE bank_id = 'FIT-3'"),
              QStringLiteral("∅"));
}
