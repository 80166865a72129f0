/*
 * Tests StatementTable on its own. detect_statement_layout guesses the delimiter, the preamble
 * lines to skip and whether a header row exists, and the table then serves data rows through a
 * Rows reader that also reports the line each row starts on. tableOf and rowsOf wrap that path;
 * the first can switch quotes to plain text, and the second gathers line-and-cells pairs. The
 * tests check the detected layout, the first data line, the row count and the problem text for
 * quotes left open.
 */
#include "QStringPrinter.h"

#include "finance/csv/StatementTable.h"

#include <gtest/gtest.h>

using namespace zelvo;

namespace {

// quotesAsText is set after detection, so the layout guess itself always runs with quotes read as
// quotes.
StatementTable tableOf(const QString& text, bool quotesAsText = false)
{
    StatementLayout layout = detect_statement_layout(text);
    layout.quotesAsText = quotesAsText;
    return StatementTable(text, layout);
}

// line() is read after each successful next(), giving the 1-based line on which that row starts; a
// quoted cell spanning lines makes the next row's number jump.
QList<std::pair<qsizetype, QStringList>> rowsOf(const StatementTable& table)
{
    QList<std::pair<qsizetype, QStringList>> rows;
    StatementTable::Rows reader = table.rows();
    QStringList cells;
    while (reader.next(cells))
        rows.append({reader.line(), cells});
    return rows;
}

} // namespace

TEST(StatementTable, FindsTheHeaderBelowAPreambleOrNone)
{
    const struct {
        const char* name;
        const char* text;
        QChar delimiter;
        qsizetype skipLines;
        bool header;
        qsizetype firstDataLine;
    } cases[] = {
        {"a plain file", "Date,Payee,Amount\n2024-01-02,A,-1\n", u',', 0, true, 2},
        {"account lines and a blank line above the header",
         "\"Kontonummer:\";\"DE12 3456\"\n\"Saldo:\";\"1.234,56 EUR\"\n\n\"Datum\";\"Name\";\"Betrag\"\n"
         "\"01.02.2024\";\"A\";\"-1,00\"\n",
         u';', 3, true, 5},
        {"no header", "02/13/2020,-25.00,*,,SHELL\n02/14/2020,10.00,*,,REFUND\n", u',', 0, false, 1},
        {"no header below a title", "Statement for March\n02/13/2020;-25.00;SHELL\n", u';', 1, false, 2},
        {"a row without a date between header and data stays in the table",
         "Date,Payee,Amount,Notes\npending,A,5,x\n2024-01-02,B,-1,y\n", u',', 0, true, 2},
        {"trailing blank and delimiter-only lines", "Date;Payee;Amount\n2024-01-02;A;-1\n;;\n   \n", u';', 0, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StatementTable table = tableOf(QString::fromUtf8(c.text));
        EXPECT_EQ(table.layout().format.delimiter, c.delimiter);
        EXPECT_EQ(table.layout().skipLines, c.skipLines);
        EXPECT_EQ(table.layout().firstRowIsHeader, c.header);
        const auto rows = rowsOf(table);
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_EQ(rows.first().first, c.firstDataLine);
        // The count the table reports must match what the reader yields. A dateless row below the
        // header is still counted, while trailing blank and delimiter-only lines are not, so that
        // case yields one row.
        EXPECT_EQ(table.dataRowCount(), rows.size());
        EXPECT_FALSE(table.problem());
    }
    // Without a header, labels fall back to numbered "Column N" names, one for each cell of the
    // row.
    const StatementTable noHeader = tableOf(QStringLiteral("02/13/2020,-25.00,SHELL\n"));
    EXPECT_EQ(noHeader.columnLabels(), (QStringList{"Column 1", "Column 2", "Column 3"}));
}

TEST(StatementTable, AQuoteNeverClosedIsReportedWithItsLineUntilQuotesAreReadAsText)
{
    const QString atEnd = QStringLiteral("Date,Payee,Amount\n2024-01-02,A,-1\n2024-01-03,\"B,-2\n2024-01-04,C,-3\n");
    const StatementTable broken = tableOf(atEnd);
    ASSERT_TRUE(broken.problem());
    EXPECT_TRUE(broken.problem()->startsWith("The quote opened on line 3 is never closed"))
        << broken.problem()->toStdString();

    // A quote that closes much later swallows the lines in between: the row comes out the wrong width.
    const QString swallowing =
        QStringLiteral("Date,Payee,Amount\n2024-01-02,\"A,-1\n2024-01-03,B,-2\n2024-01-04,\"C\",-3\n");
    const StatementTable swallowed = tableOf(swallowing);
    ASSERT_TRUE(swallowed.problem());
    EXPECT_TRUE(swallowed.problem()->startsWith("The quote opened on line 2 is not closed on that line"))
        << swallowed.problem()->toStdString();

    // Read as text, the quote is one more character of its cell and every row is there.
    const StatementTable asText = tableOf(atEnd, true);
    EXPECT_FALSE(asText.problem());
    const auto rows = rowsOf(asText);
    ASSERT_EQ(rows.size(), 3);
    // With quotes read as text, the quote stays in the cell as "\"B" and the comma after it splits
    // cells as usual.
    EXPECT_EQ(rows[1].second, (QStringList{"2024-01-03", "\"B", "-2"}));
    EXPECT_EQ(rows[2].first, 4);

    // A quoted cell over two lines that keeps its row whole is fine, and the line count follows it.
    const StatementTable multiLine =
        tableOf(QStringLiteral("Date,Notes,Amount\n2024-01-02,\"two\nlines\",-1\n2024-01-03,x,-2\n"));
    EXPECT_FALSE(multiLine.problem());
    EXPECT_EQ(rowsOf(multiLine).at(1).first, 4);
}
