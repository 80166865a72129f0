#include "QStringPrinter.h"

#include "finance/csv/ImportRows.h"
#include "finance/csv/ImportTexts.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zelvo;

namespace {

constexpr std::nullopt_t none = std::nullopt;

// Date, Payee, Amount, Notes.
const ImportMapping kFullMapping{0, 1, 2, 3};

struct RowCase {
    const char* name;
    QStringList cells;
    bool kept;
    std::optional<QString> date;
    QString payee;
    double amount;
    QString notes;
};

} // namespace

TEST(ImportRows, ReadsEachRowThroughTheMapping)
{
    const double nan = std::nan("");
    const QList<RowCase> cases = {
        {"expense",
         {"2024-01-05", "  Coffee  ", "-3.50", "  morning\n"},
         true,
         "2024-01-05",
         "Coffee",
         -3.5,
         "morning"},
        {"parentheses stay positive", {"01/06/2024", "Refund", "(12.00)", ""}, true, "2024-01-06", "Refund", 12, ""},
        {"two-digit year", {"1/5/24", "Old", "1", ""}, true, "0024-01-05", "Old", 1, ""},
        {"no date", {"not a date", "X", "5", ""}, false, none, "X", 5, ""},
        {"invalid date", {"31/04/2024", "X", "5", ""}, false, none, "X", 5, ""},
        {"zero amount", {"2024-01-07", "Zero", "0.00", ""}, false, "2024-01-07", "Zero", 0, ""},
        {"empty amount", {"2024-01-08", "Empty", "", ""}, false, "2024-01-08", "Empty", 0, ""},
        {"amount that is no number", {"2024-01-09", "Bad", "1.2.3", ""}, false, "2024-01-09", "Bad", nan, ""},
        {"short row reads missing cells as empty", {"2024-01-10", "Short"}, false, "2024-01-10", "Short", 0, ""},
        {"row without notes cell", {"2024-01-11", "No notes", "-1"}, true, "2024-01-11", "No notes", -1, ""},
        {"empty row", {}, false, none, "", 0, ""},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<ImportRow> rows = convert_import_rows({c.cells}, kFullMapping);
        ASSERT_EQ(rows.size(), 1);
        const ImportRow& row = rows.front();
        EXPECT_EQ(row.date, c.date);
        EXPECT_EQ(row.payee, c.payee);
        EXPECT_EQ(row.notes, c.notes);
        if (std::isnan(c.amount))
            EXPECT_TRUE(std::isnan(row.amount));
        else
            EXPECT_DOUBLE_EQ(row.amount, c.amount);
        EXPECT_EQ(is_kept_import_row(row), c.kept);
    }
}

TEST(ImportRows, NeedDateAndAmountMapped)
{
    const QList<QStringList> data = {{"2024-01-05", "Coffee", "-3.50", "x"}};
    EXPECT_TRUE(convert_import_rows(data, {none, 1, 2, 3}).isEmpty());
    EXPECT_TRUE(convert_import_rows(data, {0, 1, none, 3}).isEmpty());
    EXPECT_TRUE(convert_import_rows(data, {}).isEmpty());

    // Payee and notes may stay unmapped; a column beyond every row reads as empty text.
    const QList<ImportRow> rows = convert_import_rows(data, {0, none, 2, 9});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].payee, "");
    EXPECT_EQ(rows[0].notes, "");
    EXPECT_TRUE(is_kept_import_row(rows[0]));
}

TEST(ImportRows, KeptRowsKeepFileOrder)
{
    const auto table = read_import_table(u"Posting Date,Description,Amount,Memo\n"
                                         u"2024-01-03,Rent,\"-1,200.00\",January\n"
                                         u"2024-01-02,Nothing,0,\n"
                                         u"2024-01-01,Salary,\"3,000.00\",\n"
                                         u"soon,Later,5,\n");
    ASSERT_TRUE(table);
    const ImportMapping mapping = preset_import_mapping(table->header);
    EXPECT_EQ(convert_import_rows(table->dataRows, mapping).size(), 4);
    const QList<ImportRow> kept = kept_import_rows(table->dataRows, mapping);
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept[0].payee, "Rent");
    EXPECT_EQ(kept[0].notes, "January");
    EXPECT_DOUBLE_EQ(kept[0].amount, -1200);
    EXPECT_EQ(kept[1].payee, "Salary");
    EXPECT_DOUBLE_EQ(kept[1].amount, 3000);
    EXPECT_EQ(import_count_text(kept.size(), table->dataRows.size()),
              "2 of 4 rows will import (others are missing a date or amount).");
}

TEST(ImportRows, OneColumnMayFeedTwoFields)
{
    // "Value Date" is preset as both date and amount; its date text is no number, so no row is kept.
    const auto table = read_import_table(u"Value Date,Amount\n2024-03-05,10");
    ASSERT_TRUE(table);
    const ImportMapping mapping = preset_import_mapping(table->header);
    EXPECT_EQ(mapping.date, 0);
    EXPECT_EQ(mapping.amount, 0);
    EXPECT_TRUE(kept_import_rows(table->dataRows, mapping).isEmpty());
}

TEST(ImportRows, AFileNeedsAHeaderAndADataRow)
{
    EXPECT_FALSE(read_import_table(u""));
    EXPECT_FALSE(read_import_table(u"\uFEFF\n\n"));
    EXPECT_FALSE(read_import_table(u"Date,Amount\n\n\n"));
    EXPECT_EQ(import_no_data_rows_text(), "That file has no data rows.");

    const auto table = read_import_table(QString(QChar(0xFEFF)) + "Date;Amount\r\n\r\n2024-01-02;5\r\n");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->header, (QStringList{"Date", "Amount"}));
    EXPECT_EQ(table->dataRows, (QList<QStringList>{{"2024-01-02", "5"}}));
}

TEST(ImportRows, KeptRowsBecomeTransactionValues)
{
    ImportRow expense{"2024-02-01", "Adobe", "Plan", -1234.56};
    ImportedTransactionValues values = imported_transaction_values(expense);
    EXPECT_EQ(values.type, "expense");
    EXPECT_DOUBLE_EQ(values.amount, 1234.56);
    EXPECT_EQ(values.date, "2024-02-01");
    EXPECT_EQ(values.payee, "Adobe");
    EXPECT_EQ(values.notes, "Plan");

    ImportRow income{"2024-02-02", "", "", 12};
    values = imported_transaction_values(income);
    EXPECT_EQ(values.type, "income");
    EXPECT_DOUBLE_EQ(values.amount, 12);
    // Empty payee and notes are stored as NULL, not as empty text.
    EXPECT_TRUE(values.payee.isNull());
    EXPECT_TRUE(values.notes.isNull());

    // An empty cell trimmed still gives NULL.
    const QList<ImportRow> rows = convert_import_rows({{"2024-02-03", "   ", "-5", " "}}, kFullMapping);
    ASSERT_EQ(rows.size(), 1);
    values = imported_transaction_values(rows[0]);
    EXPECT_TRUE(values.payee.isNull());
    EXPECT_TRUE(values.notes.isNull());
    EXPECT_EQ(values.type, "expense");
    EXPECT_DOUBLE_EQ(values.amount, 5);
}

TEST(ImportTexts, CountButtonAndResultLines)
{
    EXPECT_EQ(import_count_text(3, 3), "3 of 3 rows will import.");
    EXPECT_EQ(import_count_text(2, 5), "2 of 5 rows will import (others are missing a date or amount).");
    EXPECT_EQ(import_count_text(0, 1), "0 of 1 rows will import (others are missing a date or amount).");
    EXPECT_EQ(import_button_text(0), "Import 0 transactions");
    EXPECT_EQ(import_button_text(12), "Import 12 transactions");
    EXPECT_EQ(import_result_text(5, 0), "Imported 5 transactions.");
    EXPECT_EQ(import_result_text(3, 2), "Imported 3 transactions, 2 failed.");
    EXPECT_EQ(import_result_text(0, 4), "Imported 0 transactions, 4 failed.");
}
