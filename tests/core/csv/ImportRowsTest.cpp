/*
 * Checks StatementImport end to end on small in-memory statements. It covers detection of the
 * mapping, the preview of which rows import and why the others are left out, and corrections made
 * through setMapping. It also covers matching against transactions already in the account and
 * remembering a confirmed mapping per account and header. Each statement is built by statementOf,
 * after which mapping(), analysis() and preview() are read. A changed mapping takes effect only
 * once it is passed back through setMapping. The count and left-out texts are checked against the
 * same preview figures they would describe.
 */
#include "QStringPrinter.h"

#include "finance/csv/ExistingTransactions.h"
#include "finance/csv/ImportTexts.h"
#include "finance/csv/RememberedImportMappings.h"
#include "finance/csv/StatementImport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelvo;

namespace {

// Wraps the text as an already decoded UTF-8 statement for an account in the given currency that
// is not a card, with 2025 as the reference year for two-digit dates.
StatementImport statementOf(const char* text, const char* currency = "EUR")
{
    return StatementImport(StatementText{QString::fromUtf8(text), QStringLiteral("UTF-8")},
                           ImportContext{QString::fromLatin1(currency), false, 2025});
}

} // namespace

TEST(ImportRows, ThePreviewMarksEveryRowLeftOutWithItsReason)
{
    const StatementImport statement = statementOf("Date;Payee;Amount\n"
                                                  "01.02.2024;Coffee;-3,50\n"
                                                  "soon;No date;-1,00\n"
                                                  "02.02.2024;No amount;\n"
                                                  "03.02.2024;Text amount;n/a\n"
                                                  "04.02.2024;Zero;0,00\n"
                                                  "05.02.2024;Salary;2.000,00\n");
    // The statement has six data rows: one for each reason a row is left out, and two that import.
    // "2.000,00" uses a comma decimal with full-stop grouping, so it reads as 2000.
    const ImportPreview preview = statement.preview();
    EXPECT_EQ(preview.dataRows, 6);
    EXPECT_EQ(preview.kept, 2);
    EXPECT_EQ(preview.leftOut, 4);
    ASSERT_EQ(preview.rows.size(), 6);
    const QList<std::pair<qsizetype, LeftOutReason>> expected = {
        {2, LeftOutReason::None},     {3, LeftOutReason::NoDate},     {4, LeftOutReason::NoAmount},
        {5, LeftOutReason::NoAmount}, {6, LeftOutReason::ZeroAmount}, {7, LeftOutReason::None}};
    for (qsizetype i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(preview.rows[i].line, expected[i].first);
        EXPECT_EQ(preview.rows[i].leftOut, expected[i].second);
    }
    EXPECT_EQ(preview.leftOutRows.size(), 4);
    EXPECT_EQ(preview.rows[5].amount, 2000);
    EXPECT_EQ(left_out_reason_text(LeftOutReason::NoDate), "no date that can be read");
    // The overload taking a plain left-out number adds the generic clause only when that number is
    // above 0.
    EXPECT_EQ(import_count_text(2, 6, 4), "2 of 6 rows will import (others are missing a date or amount).");
    EXPECT_EQ(import_count_text(2, 4, 0), "2 of 4 rows will import.");

    // Unmapping the amount leaves nothing to preview.
    StatementImport unmapped = statement;
    // The mapping is a value: editing it changes nothing in the statement until it is passed back
    // to setMapping.
    ImportMapping mapping = unmapped.mapping();
    mapping.amount.reset();
    unmapped.setMapping(mapping);
    // With no amount column no row can be read, so the preview lists no rows at all rather than
    // listing every row as left out.
    EXPECT_TRUE(unmapped.preview().rows.isEmpty());
}

TEST(ImportRows, RowsLeftOutAreCountedByTheirTrueReasonAndListedWithTheirCells)
{
    // The program's own export: a transfer is left out as a transfer, not as a row missing its date or amount.
    const StatementImport own =
        statementOf("\"Date\",\"Type\",\"Account\",\"Category\",\"Payee\",\"Amount\","
                    "\"Currency\",\"Notes\"\n"
                    "\"2025-01-02\",\"expense\",\"Checking\",\"\",\"Shop\",\"12.5\",\"EUR\",\"\"\n"
                    "\"2025-01-03\",\"transfer\",\"Checking\",\"\",\"\",\"100\",\"EUR\",\"\"\n"
                    "\"2025-01-04\",\"transfer\",\"Savings\",\"\",\"\",\"40\",\"EUR\",\"\"\n"
                    "\"someday\",\"income\",\"Checking\",\"\",\"Client\",\"9\",\"EUR\",\"\"\n");
    // The header matches the eight columns of the program's own export, so transfer rows are
    // recognised as such.
    ASSERT_TRUE(own.analysis().ownExport);
    const ImportPreview preview = own.preview(nullptr, 10, 100);
    EXPECT_EQ(preview.kept, 1);
    EXPECT_EQ(preview.leftOutBy.count(LeftOutReason::Transfer), 2);
    EXPECT_EQ(preview.leftOutBy.count(LeftOutReason::NoDate), 1);
    EXPECT_EQ(preview.leftOutBy.total(), 3);
    // Once a named reason is present, the count text lists each reason with its count: the undated
    // row first, then the transfers.
    EXPECT_EQ(import_count_text(preview.kept, preview.dataRows, preview.leftOutBy),
              "1 of 4 rows will import; left out: 1 without a date that can be read, 2 transfers (record them "
              "between two accounts).");
    EXPECT_EQ(import_left_out_text(preview.leftOutBy),
              "Left out 3 rows: 1 without a date that can be read, 2 transfers (record them between two accounts).");
    ASSERT_EQ(preview.leftOutRows.size(), 3);
    EXPECT_EQ(preview.leftOutRows[0].line, 3);
    EXPECT_EQ(preview.leftOutRows[0].leftOut, LeftOutReason::Transfer);
    EXPECT_EQ(preview.leftOutRows[2].cells.value(0), "someday");
    // Only the rows the preview lists carry their cells.
    EXPECT_TRUE(preview.rows[0].cells.isEmpty());

    // Rows missing a date or an amount alone keep the plain wording; one with an amount of 0 is named.
    LeftOutCounts unreadable;
    // Adding an already imported row to a missing amount still gives the plain wording, so that
    // reason is not listed in this text.
    unreadable.add(LeftOutReason::NoAmount);
    unreadable.add(LeftOutReason::AlreadyImported);
    EXPECT_EQ(import_count_text(3, 5, unreadable), "3 of 5 rows will import (others are missing a date or amount).");
    LeftOutCounts zero;
    zero.add(LeftOutReason::ZeroAmount);
    EXPECT_EQ(import_count_text(1, 2, zero), "1 of 2 rows will import; left out: 1 with an amount of 0.");
    EXPECT_EQ(import_left_out_text(zero), "Left out 1 row: 1 with an amount of 0.");
    // With nothing left out, the text is empty.
    EXPECT_EQ(import_left_out_text(LeftOutCounts()), "");
}

TEST(ImportRows, CountedTextsAgreeWithTheirNumber)
{
    const struct {
        QString text;
        const char* expected;
    } cases[] = {
        {import_button_text(1), "Import 1 transaction"},
        {import_button_text(2), "Import 2 transactions"},
        {import_button_text(0), "Import 0 transactions"},
        {import_result_text(1, 0), "Imported 1 transaction."},
        {import_result_text(3, 1), "Imported 3 transactions, 1 failed."},
        {import_count_text(1, 1, 0), "1 of 1 row will import."},
        {import_count_text(0, 1), "0 of 1 row will import (others are missing a date or amount)."},
        {import_already_imported_text(1), "1 row is already in the account and will be skipped."},
        {import_already_imported_text(4), "4 rows are already in the account and will be skipped."},
        {import_skipped_text(1), "Skipped 1 row already in the account."},
        {import_skipped_text(2), "Skipped 2 rows already in the account."},
    };
    // Each text takes the singular only for exactly 1; 0 takes the plural.
    for (const auto& c : cases)
        EXPECT_EQ(c.text, QString::fromUtf8(c.expected));
}

TEST(ImportRows, TheFirstRowsArePreviewedWithoutReadingTheWholeFile)
{
    QByteArray text = "Date,Payee,Amount\n";
    // The day is zero-padded to two digits and used in both places, so day 1's amount is "-01",
    // which reads as -1, and day 10's amount is -10.
    for (int day = 1; day <= 28; ++day)
        text += QStringLiteral("2024-02-%1,Shop,-%1\n").arg(day, 2, 10, QChar(u'0')).toUtf8();
    const StatementImport statement = statementOf(text.constData());
    // kept covers only the ten rows listed, while dataRows already reports all 28; counted stays
    // false to mark the totals as partial.
    const ImportPreview first = statement.firstRows(10);
    EXPECT_FALSE(first.counted);
    EXPECT_EQ(first.rows.size(), 10);
    EXPECT_EQ(first.kept, 10);
    EXPECT_EQ(first.dataRows, 28);
    EXPECT_EQ(first.rows.last().amount, -10);
    const ImportPreview whole = statement.preview();
    EXPECT_TRUE(whole.counted);
    EXPECT_EQ(whole.kept, 28);
    // A file within the first rows is counted whole.
    EXPECT_TRUE(statementOf("Date,Payee,Amount\n2024-01-02,A,-1\n").firstRows(10).counted);
}

TEST(ImportRows, CorrectionsChangeHowRowsAreRead)
{
    // For this USD account, "03/04/2024" is detected as month first. The quoted "1,250" keeps its
    // comma inside one cell and reads as 1250, with the comma taken as grouping.
    StatementImport statement = statementOf("Date,Payee,Amount\n03/04/2024,A,\"1,250\"\n", "USD");
    EXPECT_EQ(statement.dateOrder(), DateOrder::MonthFirst);
    EXPECT_EQ(statement.preview().rows.at(0).date, "2024-03-04");
    EXPECT_EQ(statement.preview().rows.at(0).amount, 1250);

    ImportMapping mapping = statement.mapping();
    mapping.dateOrder = DateOrder::DayFirst;
    mapping.decimalSeparator = DecimalSeparator::Comma;
    mapping.reverseSign = true;
    statement.setMapping(mapping);
    // Day first gives 3 April. The comma now reads as the decimal separator, giving 1.25, and
    // reverseSign flips that to -1.25.
    EXPECT_EQ(statement.preview().rows.at(0).date, "2024-04-03");
    EXPECT_EQ(statement.preview().rows.at(0).amount, -1.25);

    // Debit and credit columns: money out and money in, one empty; both empty is no amount.
    StatementImport split =
        statementOf("Date,Description,Debit,Credit\n2024-01-02,A,12.50,\n2024-01-03,B,,3.00\n2024-01-04,C,,\n");
    EXPECT_EQ(split.mapping().debit, 2);
    EXPECT_EQ(split.mapping().credit, 3);
    const ImportPreview preview = split.preview();
    // A debit value turns negative and a credit value stays positive; a row with both cells empty
    // is left out as NoAmount.
    EXPECT_EQ(preview.rows.at(0).amount, -12.5);
    EXPECT_EQ(preview.rows.at(1).amount, 3);
    EXPECT_EQ(preview.rows.at(2).leftOut, LeftOutReason::NoAmount);

    // A direction mark that is neither way is no amount, never a guess.
    const StatementImport marks = statementOf("Date;Amount;D/C\n01.02.2024;5,00;D\n02.02.2024;6,00;C\n"
                                              "03.02.2024;7,00;?\n");
    // The D/C column is found as the direction column, so "D" makes 5,00 money out.
    EXPECT_EQ(marks.mapping().direction, 2);
    EXPECT_EQ(marks.preview().rows.at(0).amount, -5);
    EXPECT_EQ(marks.preview().rows.at(2).leftOut, LeftOutReason::NoAmount);
}

TEST(ImportRows, RowsAlreadyInTheAccountAreMatchedOneForOne)
{
    const StatementImport statement = statementOf("Date,Payee,Amount\n2024-06-01,Coffee,-3\n2024-06-01,Coffee,-3\n"
                                                  "2024-06-01,Coffee,-3\n2024-06-01,Coffee,3\n2024-06-02,Tea,-2\n");
    ExistingTransactions existing;
    // An empty set of existing transactions matches nothing.
    EXPECT_EQ(statement.preview(&existing).alreadyImported, 0);
    existing.add(QStringLiteral("2024-06-01"), QStringLiteral("expense"), 3, QStringLiteral("Coffee"));
    // A stored amount of 3.004 and a payee with surrounding spaces still match a Coffee expense of
    // 3.
    existing.add(QStringLiteral("2024-06-01"), QStringLiteral("expense"), 3.004, QStringLiteral(" Coffee "));
    const ImportPreview preview = statement.preview(&existing);
    // Two stored coffees match two of the three expenses; the income of 3 and the tea are not stored.
    EXPECT_EQ(preview.alreadyImported, 2);
    EXPECT_EQ(preview.kept, 3);
    // Matching is one for one: the income and the tea are not stored, so the two matches fall on
    // the first two coffee rows and the third is kept.
    EXPECT_EQ(preview.rows.at(2).leftOut, LeftOutReason::None);
    // The preview uses a copy: the same index previews the same again.
    EXPECT_EQ(statement.preview(&existing).alreadyImported, 2);
}

TEST(ImportRows, AConfirmedMappingIsRememberedPerAccountAndHeader)
{
    QTemporaryDir dir;
    // The store lives in a file inside a temporary folder, so each run starts with no remembered
    // mappings.
    const RememberedImportMappings memory(dir.filePath(QStringLiteral("import-mappings.json")));
    const StatementImport statement = statementOf("Day,Who,How much\n2024-01-02,A,-1\n");
    // Nothing has been remembered yet, so find returns no mapping.
    EXPECT_FALSE(memory.find(QStringLiteral("acc-1"), statement.table()));

    ImportMapping mapping;
    mapping.date = 0;
    mapping.payee = 1;
    mapping.amount = 2;
    mapping.dateOrder = DateOrder::DayFirst;
    mapping.decimalSeparator = DecimalSeparator::Comma;
    mapping.reverseSign = true;
    // The mapping is stored under the account id together with the file's header; another account
    // id does not see it.
    memory.remember(QStringLiteral("acc-1"), statement.table(), mapping);
    EXPECT_EQ(memory.find(QStringLiteral("acc-1"), statement.table()), mapping);
    EXPECT_FALSE(memory.find(QStringLiteral("acc-2"), statement.table()));
    // The same header in other letters and spacing is the same header; another header is not.
    EXPECT_EQ(memory.find(QStringLiteral("acc-1"), statementOf("DAY, Who ,How Much\n2024-01-03,B,-2\n").table()),
              mapping);
    // A header with a different column name counts as a different header, so nothing is found.
    EXPECT_FALSE(memory.find(QStringLiteral("acc-1"), statementOf("Day,Who,Amount\n2024-01-03,B,-2\n").table()));

    // A stored mapping naming a column the file lacks is not proposed.
    QJsonObject wide = import_mapping_json(mapping);
    wide.insert(QStringLiteral("notes"), 7);
    // The 3 is the file's column count; column 7 for notes lies outside it, so the whole stored
    // mapping is refused.
    EXPECT_FALSE(import_mapping_from_json(wide, 3));
}

// An amount below half a cent rounds to 0.00: it records nothing and is left out as a 0 is, whichever its sign; half
// a cent and more is kept.
TEST(ImportRows, AmountsThatRoundToZeroAreLeftOut)
{
    const StatementImport statement = statementOf("Date,Payee,Amount\n"
                                                  "2024-02-01,Noise,0.0000000001\n"
                                                  "2024-02-02,Negative noise,-0.004\n"
                                                  "2024-02-03,Half a cent,0.005\n"
                                                  "2024-02-04,A cent,-0.01\n",
                                                  "USD");
    const ImportPreview preview = statement.preview();
    ASSERT_EQ(preview.rows.size(), 4);
    const LeftOutReason expected[] = {LeftOutReason::ZeroAmount, LeftOutReason::ZeroAmount, LeftOutReason::None,
                                      LeftOutReason::None};
    for (qsizetype i = 0; i < preview.rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(preview.rows[i].leftOut, expected[i]);
    }
    // Only the half cent and the cent remain to import.
    EXPECT_EQ(preview.kept, 2);
    // The reason text names the rounding case, so a tiny nonzero amount shown as left out is not
    // taken for a read error.
    EXPECT_EQ(left_out_reason_text(LeftOutReason::ZeroAmount), "the amount is 0 (or rounds to 0.00)");
}
