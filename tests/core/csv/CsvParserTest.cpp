/*
 * Table-driven tests for parse_csv and detect_csv_format. Each case list runs through expectParses
 * or expectFormats, which label failures with SCOPED_TRACE. The cases pin trimming and empty
 * lines, quoting, line-ending and delimiter detection, ragged rows and unterminated quotes. They
 * also pin very large cells and files.
 */
#include "QStringPrinter.h"

#include "finance/csv/CsvParser.h"

#include <gtest/gtest.h>

using namespace zelvo;

namespace {

using Rows = QList<QStringList>;

// One parse case: a label for the trace, the input text and the exact rows expected.
struct ParseCase {
    const char* name;
    QString text;
    Rows rows;
};

// Runs every case even after one fails; the trace names the failing one.
void expectParses(const QList<ParseCase>& cases)
{
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parse_csv(c.text), c.rows);
    }
}

// One detection case; the line ending defaults to "\n" so delimiter-only cases need not state it.
struct FormatCase {
    const char* name;
    QString text;
    QChar delimiter;
    QString lineEnding = QStringLiteral("\n");
};

void expectFormats(const QList<FormatCase>& cases)
{
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Detection sees the text after trim_csv_text, not the raw case text.
        const CsvFormat format = detect_csv_format(trim_csv_text(c.text));
        EXPECT_EQ(QString(format.delimiter), QString(c.delimiter));
        EXPECT_EQ(format.lineEnding, c.lineEnding);
    }
}

// The Unicode byte-order mark, U+FEFF.
const QString kBom(QChar(0xFEFF));
// The ASCII record separator and unit separator control characters, tested as delimiters.
constexpr QChar kRecordSeparator(0x1e);
constexpr QChar kUnitSeparator(0x1f);

// The text with every ~ replaced by the separator, which C++ literals show poorly.
QString withSeparator(const char* text, QChar separator) { return QString::fromLatin1(text).replace(u'~', separator); }

// Concatenates line `times` times; zero gives an empty string.
QString repeated(const QString& line, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += line;
    return text;
}

} // namespace

TEST(CsvParser, TrimsTheTextAndSkipsEmptyLines)
{
    // The last case shows trimming at work: " 1 " keeps both blanks, but " 2 " loses its trailing
    // one because it ends the text.
    expectParses({
        {"nothing", "", {}},
        {"only white space", " \n\t\r\n ", {}},
        {"only a byte-order mark", kBom, {}},
        {"byte-order mark and white space around",
         kBom + "  \nDate,Amount\n2024-01-02,5\n\n  ",
         {{"Date", "Amount"}, {"2024-01-02", "5"}}},
        {"empty lines anywhere", "a,b\n\n\n1,2\n\n3,4", {{"a", "b"}, {"1", "2"}, {"3", "4"}}},
        {"empty lines with \\r\\n", "a,b\r\n\r\n1,2\r\n\r\n", {{"a", "b"}, {"1", "2"}}},
        {"a line of only \"\" counts as empty", "a,b\n\"\"\n1,2", {{"a", "b"}, {"1", "2"}}},
        {"a line of delimiters is a row", "a,b\n,\n1,2", {{"a", "b"}, {"", ""}, {"1", "2"}}},
        {"blanks inside a line are kept", "a,b\n 1 , 2 ", {{"a", "b"}, {" 1 ", " 2"}}},
    });
}

TEST(CsvParser, ReadsQuotedValues)
{
    // A quote opens a quoted value only as a cell's first character; elsewhere it is plain text.
    expectParses({
        {"delimiter inside quotes", "\"Smith, John\",b\n1,2", {{"Smith, John", "b"}, {"1", "2"}}},
        {"line feed inside quotes", "\"line 1\nline 2\",b\n1,2", {{"line 1\nline 2", "b"}, {"1", "2"}}},
        {"\\r\\n inside quotes of a \\r\\n file",
         "a,b\r\n\"x\r\ny\",2\r\n3,4",
         {{"a", "b"}, {"x\r\ny", "2"}, {"3", "4"}}},
        {"doubled quotes", "\"say \"\"hi\"\"\",b\n\"\"\"\",2", {{"say \"hi\"", "b"}, {"\"", "2"}}},
        {"empty quoted value", "a,\"\",c\n1,2,3", {{"a", "", "c"}, {"1", "2", "3"}}},
        {"quoted last value", "a,\"b\"\n1,\"2\"", {{"a", "b"}, {"1", "2"}}},
        {"quote inside an unquoted value is text", "5\" screen,b\n1,2", {{"5\" screen", "b"}, {"1", "2"}}},
        {"stray quote inside a quoted value is kept",
         "\"He said \"hi\" there\",b\n1,2",
         {{"He said \"hi\" there", "b"}, {"1", "2"}}},
        {"blanks between closing quote and delimiter are dropped", "\"a\" ,\"b\"  \n1,2", {{"a", "b"}, {"1", "2"}}},
        {"quote after leading blanks does not open quotes",
         "a,b,c\n \"x,y\",z",
         {{"a", "b", "c"}, {" \"x", "y\"", "z"}}},
    });
}

TEST(CsvParser, DetectsTheLineEnding)
{
    // Breaks inside quotes are skipped when looking for the line ending; with no break at all,
    // "\n" is assumed.
    expectFormats({
        {"line feed", "a,b\n1,2", u',', "\n"},
        {"carriage return and line feed", "a,b\r\n1,2", u',', "\r\n"},
        {"carriage return alone", "a,b\r1,2", u',', "\r"},
        {"no line break at all", "a,b", u',', "\n"},
        {"a break inside quotes is passed over", "\"x\ny\",b\r\n1,2", u',', "\r\n"},
        {"a quote inside a value opens nothing", "5\" screen,b\r\n\"1\n2\",3", u',', "\r\n"},
        {"only breaks inside quotes that never close", "\"a\r\nb", u',', "\r\n"},
    });
    // Rows split only on the detected ending, so a lone "\n" in an "\r\n" file stays inside its
    // cell.
    expectParses({
        {"\\r\\n rows", "a,b\r\n1,2\r\n3,4", {{"a", "b"}, {"1", "2"}, {"3", "4"}}},
        {"\\r rows", "a,b\r1,2\r3,4", {{"a", "b"}, {"1", "2"}, {"3", "4"}}},
        // Only the detected line ending ends a row; a different break outside quotes stays in its cell.
        {"lone \\n in a \\r\\n file", "a,b\r\nc\nd,e", {{"a", "b"}, {"c\nd", "e"}}},
        {"lone \\r in a \\r\\n file", "a,b\r\nc\rd,e", {{"a", "b"}, {"c\rd", "e"}}},
    });
}

TEST(CsvParser, DetectsEachDelimiter)
{
    // When no candidate splits rows into several fields, comma is the fallback.
    expectFormats({
        {"comma", "a,b,c\n1,2,3", u','},
        {"tab", "a\tb\tc\n1\t2\t3", u'\t'},
        {"vertical bar", "a|b|c\n1|2|3", u'|'},
        {"semicolon", "a;b;c\n1;2;3", u';'},
        {"record separator", withSeparator("a~b~c\n1~2~3", kRecordSeparator), kRecordSeparator},
        {"unit separator", withSeparator("a~b~c\n1~2~3", kUnitSeparator), kUnitSeparator},
        {"a single column falls back to comma", "Amount\n1\n2", u','},
        {"a single cell falls back to comma", "x", u','},
    });
    expectParses({
        {"semicolon file with decimal commas",
         "Date;Payee;Amount\n2024-01-02;Cafe;-3,50\n2024-01-03;Shop;12,00",
         {{"Date", "Payee", "Amount"}, {"2024-01-02", "Cafe", "-3,50"}, {"2024-01-03", "Shop", "12,00"}}},
        {"tab file with commas in values",
         "Date\tPayee\tAmount\n2024-01-02\tSmith, J\t-1,234.56",
         {{"Date", "Payee", "Amount"}, {"2024-01-02", "Smith, J", "-1,234.56"}}},
        {"record separator rows", withSeparator("a~b\n1~2", kRecordSeparator), {{"a", "b"}, {"1", "2"}}},
        {"unit separator rows", withSeparator("a~b\n1~2", kUnitSeparator), {{"a", "b"}, {"1", "2"}}},
        {"a single column", "Amount\n1\n2", {{"Amount"}, {"1"}, {"2"}}},
    });
}

TEST(CsvParser, DelimiterCandidatesNeedMoreThan199HundredthsFieldsPerRow)
{
    // Comma gives 2,2,...,2,1 fields (1.9 per row) and never competes, though it varies less than the bar,
    // which gives 2,...,2,4 (2.2 per row).
    const QString text = repeated("x,y|z\n", 9) + "w|v|u|t";
    // Comma averages 19 / 10 = 1.9 fields, not above 1.99, so only the bar competes.
    expectFormats({{"comma below the threshold", text, u'|'}});
    // Exactly 2 per row is more than 1.99: the semicolon competes (and wins) instead of the comma fallback.
    expectFormats({{"exactly two fields per row", repeated("a;b\n", 10), u';'}});
}

TEST(CsvParser, TheDelimiterWhoseFieldCountVariesLeastWins)
{
    // Ties break first by lower variation, then by more fields, then by candidate order: comma
    // before bar, bar before semicolon.
    expectFormats({
        // Comma gives 1, 3, 3 fields; semicolon gives 3, 3, 3.
        {"steady semicolon beats varying comma", "Date;Payee;Amount\n2024-01-02;Smith, J;-3,50\n2024-01-03;Ng, A;1,00",
         u';'},
        // Both steady: comma gives 3 fields per row, bar 2; then bar 3, comma 2.
        {"tie goes to more fields: comma", "a,b|c,d\n1,2|3,4", u','},
        {"tie goes to more fields: bar, though comma is tried first", "a|b,c|d\n1|2,3|4", u'|'},
        // Same spread and same width: the candidate tried first.
        {"full tie goes to the first candidate", "a,b|c\n1,2|3", u','},
        {"full tie between bar and semicolon", "a|b;c\n1|2;3", u'|'},
    });
}

TEST(CsvParser, VariationIsTheMeanAbsoluteDeviation)
{
    // Comma fields 2,4,2,4,...: mean 3, mean absolute deviation 1, variance 1. Bar fields 3,...,3,8: mean 3.5,
    // mean absolute deviation 0.9, variance 2.25. The bar wins by the mean absolute deviation (it would lose by
    // the variance).
    const auto row = [](int commas, int bars) { return "v" + QString(commas, u',') + QString(bars, u'|') + "w\n"; };
    QString text;
    for (int i = 0; i < 9; ++i)
        text += row(i % 2 == 0 ? 1 : 3, 2);
    // The outlier row: 3 commas (4 fields) and 7 bars (8 fields).
    text += row(3, 7);
    expectFormats({{"one outlier row against steady swings", text, u'|'}});
}

TEST(CsvParser, DetectsFromTheFirstTenRowsOnly)
{
    // The sample is the header and nine semicolon rows, so the 50 seven-field comma rows are never
    // seen.
    const QString text = "a;b;c\n" + repeated("1;2;3\n", 9) + repeated("x,y,z,w,v,u,t\n", 50);
    expectFormats({{"later rows are not sampled", text, u';'}});
    // Empty lines do not count towards the ten: the sample is "a;b" and nine rows of three commas. (Were the
    // empty lines counted, "a;b" would be the whole sample and the semicolon would win.)
    const QString spaced = "a;b\n" + repeated("\n", 20) + repeated("1,2,3\n", 9);
    expectFormats({{"empty lines do not use up the sample", spaced, u','}});
}

TEST(CsvParser, KeepsRaggedRowsAsTheyAre)
{
    // Rows keep their own length; nothing is padded or cut to the header's width.
    expectParses({
        {"short and long rows", "a,b,c\n1,2\n1,2,3,4", {{"a", "b", "c"}, {"1", "2"}, {"1", "2", "3", "4"}}},
        {"trailing delimiter gives a trailing empty cell", "a,b,\n1,2,", {{"a", "b", ""}, {"1", "2", ""}}},
        {"leading delimiter gives a leading empty cell", "a,b\n,2", {{"a", "b"}, {"", "2"}}},
    });
}

TEST(CsvParser, AnUnterminatedQuoteTakesTheRestOfTheText)
{
    // An unclosed quote swallows every later line break and delimiter into one cell.
    expectParses({
        {"rest of the text becomes the cell",
         "a,b\n1,\"never closed\nx,y\n3,4",
         {{"a", "b"}, {"1", "never closed\nx,y\n3,4"}}},
        {"doubled quotes still read as one", "a,b\n1,\"x\"\"y", {{"a", "b"}, {"1", "x\"y"}}},
        {"a quote opening the text", "\"a,b\n1,2", {{"a,b\n1,2"}}},
        {"a lone quote", "a,b\n1,\"", {{"a", "b"}, {"1", ""}}},
    });
}

TEST(CsvParser, ReadsAMillionCharacterCell)
{
    // Compared with == inside EXPECT_TRUE, so a failure does not print the million-character
    // value.
    const QString big(1'000'000, u'x');

    Rows rows = parse_csv("a,b\n1," + big + "\n2,3");
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[1][1] == big);
    EXPECT_EQ(rows[2], (QStringList{"2", "3"}));

    // Quoted, with doubled quotes, delimiters and line breaks inside.
    QString quoted = big;
    // Swaps six characters at 100 for a doubled quote, comma, "\n" and "\r\n"; the expected cell
    // has one quote there, so it is one character shorter.
    quoted.replace(100, 6, "\"\",\n\r\n");
    QString expected = big;
    expected.replace(100, 6, "\",\n\r\n");
    rows = parse_csv("a,b\n1,\"" + quoted + "\"\n2,3");
    ASSERT_EQ(rows.size(), 3);
    // The size check gives a readable failure before the full comparison.
    EXPECT_EQ(rows[1][1].size(), expected.size());
    EXPECT_TRUE(rows[1][1] == expected);

    // Never closed.
    rows = parse_csv("a,b\n1,\"" + big);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[1][1] == big);
}

TEST(CsvParser, ManyStrayQuotesInOneQuotedCell)
{
    // Every stray quote is followed by a blank and a letter, so each one first looks like a closing quote.
    const QString body = repeated("x\" y ", 100'000);
    const Rows rows = parse_csv("a,b\n\"" + body + "\",2");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[1][0] == body);
    EXPECT_EQ(rows[1][1], "2");
}

TEST(CsvParser, ReadsEveryRowOfALargeFile)
{
    QString text = "Date,Payee,Amount,Notes\r\n";
    // 100,000 data rows; the day has no zero padding and the cents are always ".50".
    for (int row = 0; row < 100'000; ++row)
        text += QStringLiteral("2024-01-%1,\"Shop, %2\",-%3.50,note %2\r\n").arg(row % 28 + 1).arg(row).arg(row % 97);
    const Rows rows = parse_csv(text);
    // One header plus 100,000 rows.
    ASSERT_EQ(rows.size(), 100'001);
    EXPECT_EQ(rows[1], (QStringList{"2024-01-1", "Shop, 0", "-0.50", "note 0"}));
    // Row 99999: 99999 % 28 = 11 gives day 12, and 99999 % 97 = 89 gives -89.50.
    EXPECT_EQ(rows[100'000], (QStringList{"2024-01-12", "Shop, 99999", "-89.50", "note 99999"}));
}
