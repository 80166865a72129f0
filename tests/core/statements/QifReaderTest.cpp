/*
 * Checks the QIF reader, which turns each bank-like account in a QIF file into a BankStatement,
 * and its date normalizer. Date order and decimal mark are decided from all records of a file
 * together, so one date or amount can change how the others read. Two-digit years depend on the
 * current year, which the fixture pins through a fixed clock. Records that cannot be read are left
 * out and listed in skipped, with the file line of their first field and a reason. Files that are
 * not QIF, or that hold only lists, are refused in the ways each test shows.
 */
#include "core/csv/QStringPrinter.h"

#include "finance/statements/BankStatementReader.h"
#include "finance/statements/QifDates.h"
#include "finance/statements/QifReader.h"
#include "storage/Clock.h"
#include "storage/Error.h"

#include <gtest/gtest.h>

using namespace zelvo;

namespace {

// Two-digit years are read relative to this clock's year (2026: 1947 to 2046).
class QifReaderTest : public ::testing::Test {
protected:
    FixedClock clock{QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC)};
    // scoped is declared after clock, so clock is constructed first, destroyed last, and stays
    // valid for as long as scoped refers to it.
    ScopedClock scoped{clock};
};

// Collects the entry dates in order, so a whole statement is compared in one expectation.
QStringList datesOf(const BankStatement& statement)
{
    QStringList dates;
    for (const BankStatementEntry& entry : statement.entries)
        dates.append(entry.date);
    return dates;
}

QStringList datesOf(const QByteArray& bytes)
{
    const QList<BankStatement> statements = read_qif(bytes);
    // Any count other than one becomes a single marker string, so a failing comparison shows the
    // count instead of dates.
    return statements.size() == 1 ? datesOf(statements[0])
                                  : QStringList{QStringLiteral("statements: %1").arg(statements.size())};
}

} // namespace

TEST_F(QifReaderTest, DecidesTheDateOrderFromTheWholeFile)
{
    // Each case is a whole file, and its expected ISO dates come from one order chosen for every
    // slash date in that file.
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList dates;
    } cases[] = {
        // 25/11 proves day first, so 01/11 is the first of November.
        {"day first", "!Type:CCard\nD01/11/2023\nT1\n^\nD25/11/2023\nT2\n^\n", {"2023-11-01", "2023-11-25"}},
        // 2/14 proves month first; Quicken's apostrophe before a four-digit year.
        {"month first", "!Type:Bank\nD2/10'2020\nT1\n^\nD2/14'2020\nT2\n^\n", {"2020-02-10", "2020-02-14"}},
        // Nothing decides: QIF's US order. A two-digit year after an apostrophe is in the 2000s, after a slash in
        // the window of the clock's year.
        {"undecided",
         "!Type:Bank\nD6/ 1'16\nT1\n^\nD01/06/2016\nT2\n^\nD1/6/16\nT3\n^\nD 6/ 2/94\nT4\n^\nD1/2' 6\nT5\n^\n",
         {"2016-06-01", "2016-01-06", "2016-01-06", "1994-06-02", "2006-01-02"}},
        {"two-digit year, day first", "!Type:Bank\nD19/05/20\nT1\n^\nD02/06/20\nT2\n^\n", {"2020-05-19", "2020-06-02"}},
        // Year first and month names decide nothing and read alike in either order.
        {"other forms",
         "!Type:Bank\nD2020-06-01\nT1\n^\nD05-Mar-2024\nT2\n^\nD13.02.2020\nT3\n^\nD01.02.2020\nT4\n^\n",
         {"2020-06-01", "2024-03-05", "2020-02-13", "2020-02-01"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(datesOf(c.bytes), c.dates);
    }
}

TEST_F(QifReaderTest, ReadsTheFieldsOfARecord)
{
    // Three records. The first has splits (S, $ and a split's own D and N lines). The second has T
    // and U agreeing, plus memo, cleared and address lines. The third has grouped thousands.
    const QByteArray bytes = "!Type:Bank\r\n"
                             "D6/ 1/94\r\nT-1,000.00\r\nN1005\r\nPBank Of Mortgage\r\nL[linda]\r\n"
                             "S[linda]\r\n$-253.64\r\nD6/30/94\r\nSMort Int\r\n$-746.36\r\nNCHQ9\r\n^\r\n"
                             "D6/ 2/94\r\nT+75\r\nU75.00\r\nP  Deposit  \r\nMpaycheck\r\nCX\r\nA1 Main St\r\n^\r\n"
                             "D6/3/94\r\nT10,000,000.00\r\nPBig\r\n^\r\n";
    const QList<BankStatement> statements = read_qif(bytes);
    ASSERT_EQ(statements.size(), 1);
    const BankStatement& statement = statements[0];
    EXPECT_EQ(statement.account, "");
    EXPECT_EQ(statement.currency, "");
    EXPECT_FALSE(statement.closingBalance.has_value());
    EXPECT_TRUE(statement.skipped.isEmpty());
    ASSERT_EQ(statement.entries.size(), 3);
    // A split's own date and number are the split's, not the record's.
    const BankStatementEntry& first = statement.entries[0];
    EXPECT_EQ(first.date, "1994-06-01");
    // -1,000.00 uses comma grouping with a point decimal and reads as -1000.
    EXPECT_DOUBLE_EQ(first.amount, -1000);
    EXPECT_EQ(first.payee, "Bank Of Mortgage");
    // N1005 before the splits gives the check number, and the split's NCHQ9 does not replace it.
    EXPECT_EQ(first.checkNumber, "1005");
    EXPECT_EQ(first.description, "");
    // No QIF field fills bankId here, so it stays empty.
    EXPECT_EQ(first.bankId, "");
    // An entry's line is that of its first field, the D right after the header line.
    EXPECT_EQ(first.line, 2);
    const BankStatementEntry& second = statement.entries[1];
    // T+75 and U75.00 agree, so the record is kept.
    EXPECT_DOUBLE_EQ(second.amount, 75);
    // Blanks around the P value are trimmed.
    EXPECT_EQ(second.payee, "Deposit");
    EXPECT_EQ(second.description, "paycheck");
    EXPECT_EQ(second.line, 14);
    // 10,000,000.00 with repeated comma groups reads as ten million.
    EXPECT_DOUBLE_EQ(statement.entries[2].amount, 10'000'000);
}

TEST_F(QifReaderTest, ReadsEachAccountAsAStatement)
{
    // An AutoSwitch list of every account (no statement of its own), categories, then two accounts with their
    // lists, each opening with its opening balance; an investment account, which is no bank statement; and a
    // second list of the same type that continues the account before it.
    const QByteArray bytes = "!Option:AutoSwitch\n!Account\nNChecking\nTBank\n^\nNVisa\nTCCard\n^\n!Clear:AutoSwitch\n"
                             "!Type:Cat\nNGroceries\nE\n^\n"
                             "!Account\nNChecking\nTBank\nB1,465.00\n^\n"
                             "!Type:Bank \nD1/10/06\nPOpening Balance\nT1,000.00\nCX\nL[Checking]\n^\n"
                             "D1/17/06\nPSafeway\nT-100.00\n^\n"
                             "!Account\nNVisa\nTCCard\n^\n"
                             "!Type:CCard\nD1/12/06\nPOpening Balance\nT0.00\n^\nD1/13/06\nPShop\nT-5\n^\n"
                             "!Type:CCard\nD1/14/06\nPShop\nT-6\n^\n"
                             "!Account\nNPortfolio\nTPort\n^\n!Type:Invst\nD1/10/06\nNShrsIn\nYIntuit\nQ50\n^\n"
                             "!Account\nNHouse\nTOth A\n^\n!type:oth a\nD1/10/06\nPFord\nT25,000.00\n^\n";
    const QList<BankStatement> statements = read_qif(bytes);
    // Only Checking, Visa and House are returned. The AutoSwitch list, the category list and the
    // investment account give none.
    ASSERT_EQ(statements.size(), 3);
    EXPECT_EQ(statements[0].account, "Checking");
    // Checking's Opening Balance record is left out, so only the 17 January entry remains. The
    // header's trailing blank does not stop the list from being read.
    EXPECT_EQ(datesOf(statements[0]), QStringList{"2006-01-17"});
    // The B value in the !Account block does not become a closing balance.
    EXPECT_FALSE(statements[0].closingBalance.has_value());
    EXPECT_EQ(statements[1].account, "Visa");
    // Visa's opening record is dropped too, and the second !Type:CCard list, which has no !Account
    // of its own, adds its entry to Visa.
    EXPECT_EQ(datesOf(statements[1]), (QStringList{"2006-01-13", "2006-01-14"}));
    // The lowercase !type:oth a header is still read as a list header.
    EXPECT_EQ(statements[2].account, "House");
    ASSERT_EQ(statements[2].entries.size(), 1);
    EXPECT_DOUBLE_EQ(statements[2].entries[0].amount, 25'000);
    for (const BankStatement& statement : statements)
        EXPECT_TRUE(statement.skipped.isEmpty()) << statement.account.toStdString();
}

TEST_F(QifReaderTest, IgnoresDosEndOfFileMarks)
{
    // The \x1A marks sit before a header, after a ^ and at the very end, and none of them breaks
    // the reading.
    const QByteArray bytes = "!Type:Bank\nD1/2/20\nT1\n^\n\x1A!Type:Bank\nD1/3/20\nT2\n^\x1A\n\x1A";
    EXPECT_EQ(datesOf(bytes), (QStringList{"2020-01-02", "2020-01-03"}));
    // Detection also looks past a leading \x1A.
    EXPECT_EQ(detect_statement_format("\x1A\n!Type:Cash\nD1/2/20\nT1\n^\n"), StatementFormat::Qif);
}

TEST_F(QifReaderTest, ReadsCommaDecimalsWhenTheFileProvesThem)
{
    // Read together, these amounts make comma the decimal mark: -9,59 is -9.59, 1.234,50 is
    // 1234.5, and 5 reads the same either way.
    const QByteArray bytes = "!Type:Bank\nD19/05/2020\nT-9,59\n^\nD20/05/2020\nT1.234,50\n^\nD21/05/2020\nT5\n^\n";
    const QList<BankStatement> statements = read_qif(bytes);
    ASSERT_EQ(statements.size(), 1);
    ASSERT_EQ(statements[0].entries.size(), 3);
    EXPECT_DOUBLE_EQ(statements[0].entries[0].amount, -9.59);
    EXPECT_DOUBLE_EQ(statements[0].entries[1].amount, 1234.5);
    EXPECT_DOUBLE_EQ(statements[0].entries[2].amount, 5);
}

TEST_F(QifReaderTest, LeavesOutWhatItCannotReadWithTheReason)
{
    // The file proves both date orders (13/01 and 01/13), so 02/03 cannot be placed.
    const QByteArray bytes = "!Type:Bank\n"
                             "D13/01/2020\nT1\n^\n"
                             "D01/13/2020\nT2\n^\n"
                             "D02/03/2020\nT3\n^\n"
                             "PNo date\nT4\n^\n"
                             "D1/1/2020\nPNo amount\n^\n"
                             "D1/1/2020\nTabc\n^\n"
                             "D1/1/2020\nD1/2/2020\nT5\n^\n"
                             "D1/1/2020\nT5\nU6\n^\n"
                             "D31/02/2020\nT7\n^\n"
                             "^\n"
                             "D1/1/2020\nT8\n";
    const QList<BankStatement> statements = read_qif(bytes);
    ASSERT_EQ(statements.size(), 1);
    // 13/01 can only be day first and 01/13 only month first, and both are kept as 13 January.
    EXPECT_EQ(datesOf(statements[0]), (QStringList{"2020-01-13", "2020-01-13"}));
    QStringList reasons;
    for (const SkippedStatementEntry& skipped : statements[0].skipped)
        reasons.append(QStringLiteral("%1: %2").arg(skipped.line).arg(skipped.reason));
    EXPECT_EQ(reasons, (QStringList{
                           "8: The date \"02/03/2020\" can be read day first or month first, and this file writes "
                           "dates both ways.",
                           "11: The record has no date (D).",
                           "14: The record has no amount (T).",
                           "17: The amount \"abc\" is no amount.",
                           "20: The record gives its date or its amount twice, differently.",
                           "24: The amounts T (5) and U (6) differ.",
                           "28: The date \"31/02/2020\" is no date.",
                           "32: The file ends before this record's end mark (^).",
                       }));
}

TEST_F(QifReaderTest, RefusesWhatIsNoQifOrHoldsNoStatement)
{
    // CSV, empty input, records without any ! header, and an OFX header: each fails looks_like_qif
    // and makes read_qif throw.
    for (const QByteArray& bytes : {QByteArray("Date,Amount\n"), QByteArray(), QByteArray("D1/1/20\nT5\n^\n"),
                                    QByteArray("OFXHEADER:100\n<OFX>")}) {
        EXPECT_FALSE(looks_like_qif(bytes)) << bytes.constData();
        EXPECT_THROW(read_qif(bytes), ArgumentError);
    }
    // Comment lines before the first header, then lists only.
    const QByteArray listsOnly = "### exported\n\n!Type:Cat\nNFood\n^\n!Type:Class\nNA\n^\n";
    // Comment and blank lines before the first header still let the file be detected as QIF.
    EXPECT_EQ(detect_statement_format(listsOnly), StatementFormat::Qif);
    // With only lists, read_qif returns no statement without throwing, and read_bank_statements
    // then turns that into an ArgumentError.
    EXPECT_TRUE(read_qif(listsOnly).isEmpty());
    EXPECT_THROW(read_bank_statements(listsOnly), ArgumentError);
}

TEST(QifDates, NormalizesQuickensForms)
{
    // A two-digit year after an apostrophe, even with a blank before it, becomes a 20xx year, and
    // blanks inside the date are dropped.
    EXPECT_EQ(normalized_qif_date(u"6/ 1'16"), "6/1/2016");
    EXPECT_EQ(normalized_qif_date(u"12/31' 9"), "12/31/2009");
    EXPECT_EQ(normalized_qif_date(u"2/10'2020"), "2/10/2020");
    // After a slash a two-digit year stays two digits, left for the clock-based window, and
    // surrounding blanks are trimmed.
    EXPECT_EQ(normalized_qif_date(u" 1/ 6/16 "), "1/6/16");
}
