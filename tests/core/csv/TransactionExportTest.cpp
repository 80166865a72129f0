/*
 * Tests the transaction CSV writer. transactions_csv_text turns TransactionExportRow values into a
 * header and one fully quoted record each, joined by line feeds with none after the last;
 * export_amount_text formats amounts. transactions_csv_header and append_transaction_csv_record
 * form a streaming writer that must produce the same bytes. Text a spreadsheet would run as a
 * formula gets a leading apostrophe, and parse_csv reads the output back to show it round-trips.
 */
#include "QStringPrinter.h"

#include "finance/csv/CsvParser.h"
#include "finance/csv/TransactionExport.h"

#include <QList>

#include <gtest/gtest.h>

#include <limits>

using namespace zelvo;

namespace {

// Fixes the date, type, account and currency, so each test only sets the fields it cares about;
// categoryName is left at its default and comes out empty.
TransactionExportRow row(const char* payee, double amount, const char* notes)
{
    TransactionExportRow row;
    row.date = "2024-03-05";
    row.type = "expense";
    row.accountName = "Checking";
    row.payee = payee;
    row.amount = amount;
    row.currency = "USD";
    row.notes = notes;
    return row;
}

} // namespace

TEST(TransactionExport, QuotesEveryFieldAndJoinsRecordsByLineFeeds)
{
    // Notes carry LF, CRLF and lone CR breaks; each becomes a single blank, while the payee's
    // inner quotes are doubled.
    TransactionExportRow first = row("The \"Best\" Shop", 12.5, "line 1\nline 2\r\nline 3\rline 4");
    first.categoryName = "Software";
    TransactionExportRow second = row("", 1234567.891, "");
    second.type = "income";
    second.date = "2024-03-04";

    // The expected text ends right after the last record, with no line feed after it.
    EXPECT_EQ(transactions_csv_text({first, second}),
              "\"Date\",\"Type\",\"Account\",\"Category\",\"Payee\",\"Amount\",\"Currency\",\"Notes\"\n"
              "\"2024-03-05\",\"expense\",\"Checking\",\"Software\",\"The \"\"Best\"\" Shop\",\"12.5\",\"USD\","
              "\"line 1 line 2 line 3 line 4\"\n"
              "\"2024-03-04\",\"income\",\"Checking\",\"\",\"\",\"1234567.891\",\"USD\",\"\"");
}

TEST(TransactionExport, AnEmptyListGivesTheHeaderAlone)
{
    EXPECT_EQ(transactions_csv_text({}),
              "\"Date\",\"Type\",\"Account\",\"Category\",\"Payee\",\"Amount\",\"Currency\",\"Notes\"");
}

TEST(TransactionExport, ReadsBackThroughTheParser)
{
    // The account name mixes a semicolon and quotes, and the payee holds a comma, quotes and a
    // line break; full quoting lets all of them survive the parse.
    TransactionExportRow tricky = row("\"Quoted\", with comma", 0.1, "a\nb");
    tricky.accountName = "Cash; \"petty\"";
    tricky.payee = "\"Quoted\", with comma\nand a line break";
    const QList<QStringList> rows = parse_csv(transactions_csv_text({tricky, row("x", 3, "")}));
    ASSERT_EQ(rows.size(), 3);
    // The payee keeps its line break while the notes lose theirs, so only notes have breaks
    // collapsed.
    EXPECT_EQ(rows[1],
              (QStringList{"2024-03-05", "expense", "Cash; \"petty\"", "", tricky.payee, "0.1", "USD", "a b"}));
    EXPECT_EQ(rows[2][4], "x");
}

TEST(TransactionExport, WritesTheShortestAmountText)
{
    // The amount is the shortest text that reads back to the same double, in plain digits with no
    // exponent: 1e21 is written out in full, 5e-7 as a decimal, -0.0 as "0", and 0.1 + 0.2 keeps
    // the digits that set it apart from 0.3.
    const QList<std::pair<double, QString>> cases = {
        {12.5, "12.5"},
        {12.50, "12.5"},
        {1234567.891, "1234567.891"},
        {100, "100"},
        {1000000, "1000000"},
        {1e21, "1000000000000000000000"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1234.5678, "1234.5678"},
        {5e-7, "0.0000005"},
        {-12.5, "-12.5"},
        {0, "0"},
        {-0.0, "0"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
    };
    for (const auto& [amount, text] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(export_amount_text(amount), text);
    }
}

TEST(TransactionExport, DefaultFileName)
{
    // The name is used as given, with spaces and a trailing dot kept.
    EXPECT_EQ(transactions_export_file_name("Acme"), "Acme-transactions.csv");
    EXPECT_EQ(transactions_export_file_name("Acme Ltd."), "Acme Ltd.-transactions.csv");
}

TEST(TransactionExport, TextThatASpreadsheetWouldRunGetsAnApostropheAndBothWritersAgree)
{
    // Only a leading =, +, -, @ or tab adds the apostrophe; the same character later in the text,
    // empty text, and text already starting with an apostrophe are written unchanged.
    const QList<std::pair<QString, QString>> cases = {
        {"=SUM(A1:A9)", "'=SUM(A1:A9)"},
        {"+1 555", "'+1 555"},
        {"-minus", "'-minus"},
        {"@handle", "'@handle"},
        {"\tindent", "'\tindent"},
        {"a=b", "a=b"},
        {"", ""},
        {"'quoted", "'quoted"},
    };
    for (const auto& [text, written] : cases) {
        SCOPED_TRACE(text.toStdString());
        // The same text fills payee, notes, account and category, while the amount -3 comes out
        // bare, so a number's own minus sign never gets the apostrophe.
        TransactionExportRow r = row(text.toUtf8().constData(), -3, text.toUtf8().constData());
        r.accountName = text;
        r.categoryName = text;
        const QString csv = transactions_csv_text({r});
        const QList<QStringList> rows = parse_csv(csv);
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[1], (QStringList{"2024-03-05", "expense", written, written, written, "-3", "USD", written}));

        // The streaming writer gives the same bytes.
        QByteArray bytes = transactions_csv_header() + '\n';
        append_transaction_csv_record(bytes, "2024-03-05", "expense", text.toUtf8(), text.toUtf8(), text.toUtf8(), -3,
                                      "USD", text.toUtf8());
        EXPECT_EQ(QString::fromUtf8(bytes), csv);
    }
    // Notes keep their line breaks turned into blanks in both.
    QByteArray bytes;
    // The CRLF, LF and CR breaks each become one blank, and the inner quotes are doubled as in the
    // list writer.
    append_transaction_csv_record(bytes, "d", "t", "", "", "", 1.5, "EUR", "a\r\nb\nc\rd \"q\"");
    EXPECT_EQ(bytes, R"("d","t","","","","1.5","EUR","a b c d ""q""")");
}
