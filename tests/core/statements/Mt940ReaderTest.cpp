/*
 * Tests reading MT940 bank statements. The statement helper wraps entry lines in a whole statement
 * with header, opening and closing balance, terminator and CRLF line ends. onlyEntry reads that
 * statement and expects exactly one entry and nothing skipped. The tests cover parsing of the
 * entry line, payee and description taken from the detail fields in several layouts, files holding
 * several statements, skipped entries with their line and reason, text decoding, and telling MT940
 * apart from other files.
 */
#include "core/csv/QStringPrinter.h"

#include "finance/statements/BankStatementReader.h"
#include "finance/statements/Mt940Reader.h"
#include "storage/Error.h"

#include <gtest/gtest.h>

using namespace zelvo;

namespace {

// One statement around the given entry lines (":61:" and ":86:" fields), with CRLF line ends.
QByteArray statement(const QString& entries, const char* opening = ":60F:C240301EUR100,00",
                     const char* closing = ":62F:C240331EUR90,00")
{
    QString text = QStringLiteral(":20:STARTUMSE\n:25:10020030/1234567890\n:28C:00001/001\n") + QLatin1String(opening) +
                   u'\n' + entries + QLatin1String(closing) + QStringLiteral("\n-\n");
    // Every line break becomes CRLF, so every test here also checks that CRLF input is read.
    return text.replace(QStringLiteral("\n"), QStringLiteral("\r\n")).toUtf8();
}

// EXPECT rather than ASSERT, and QList::value returns a default element when out of range, so a
// wrong count still hands back an entry and the caller's own checks report as well.
BankStatementEntry onlyEntry(const QByteArray& bytes)
{
    const QList<BankStatement> statements = read_mt940(bytes);
    EXPECT_EQ(statements.size(), 1);
    EXPECT_EQ(statements.value(0).entries.size(), 1);
    EXPECT_TRUE(statements.value(0).skipped.isEmpty());
    return statements.value(0).entries.value(0);
}

} // namespace

// In the first case, 240305 is the value date and 0306 the booking date, which gives 2024-03-06.
// The text after // becomes bankId, while a lone customer reference such as INV-77 is used when
// there is no // part. NONREF in either place leaves bankId empty. "12," reads as 12. The year
// cases put the booking day in the year nearest its value date: 12-31 after a 2024-01-02 value
// date is 2023. Two-digit years 79 and below are 20xx, and 80 and above are 19xx.
TEST(Mt940Reader, ReadsTheDateSignAndReferencesOfAnEntryLine)
{
    // The booking (entry) date where the line gives one, in the year nearest the value date; C and RD add to the
    // account, D and RC take from it.
    const struct {
        const char* line;
        const char* date;
        double amount;
        const char* bankId;
    } cases[] = {
        {"2403050306C1234,56NTRFNONREF//BANK-1", "2024-03-06", 1234.56, "BANK-1"},
        {"240305D12,NMSCINV-77", "2024-03-05", -12, "INV-77"},
        {"2403050305RC5,5NRTINONREF", "2024-03-05", -5.5, ""},
        {"2403050305RD0,99N012NONREF//NONREF", "2024-03-05", 0.99, ""},
        {"2403050305DR20,00N037NONREF", "2024-03-05", -20, ""},                      // funds code R (EUR)
        {"2403050305RCR204,88NRTINONREF", "2024-03-05", -204.88, ""},                // reversal with funds code
        {"2401020102CN220000,00//19239782213", "2024-01-02", 220000, "19239782213"}, // no type code
        {"2401021231D1,00NTRFNONREF", "2023-12-31", -1, ""},                         // booked in the old year
        {"2312310102C1,00NTRFNONREF", "2024-01-02", 1, ""},                          // booked in the new year
        {"7912310102C1,00NTRFNONREF", "2080-01-02", 1, ""},                          // 79 is 2079
        {"800101C0,NTRFNONREF", "1980-01-01", 0, ""},                                // 80 is 1980
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const BankStatementEntry e = onlyEntry(statement(QStringLiteral(":61:%1\n").arg(QLatin1String(c.line))));
        EXPECT_EQ(e.date, QLatin1String(c.date));
        EXPECT_DOUBLE_EQ(e.amount, c.amount);
        EXPECT_EQ(e.bankId, QLatin1String(c.bankId));
        EXPECT_EQ(e.line, 5);
    }
}

// In the German layout, purpose subfields 20 to 24 are joined without spaces where a word is cut
// (F + RIDA), and the EREF part is dropped. The expected results put a space where the subfield
// numbers skip (20 to 23) and use the booking text only when no purpose is given. Dutch keys give
// NAME as payee and REMI as description, without its USTD// prefix, and free text before the first
// key is ignored. Free text and repeated :86: fields are joined with single spaces. Text after the
// spaces on a :61: line is the payee, and with no details a supplementary line or the reference
// becomes the description.
TEST(Mt940Reader, ReadsPayeeAndDescriptionFromTheDetails)
{
    const struct {
        const char* name;
        const char* fields;
        const char* payee;
        const char* description;
    } cases[] = {
        {"German subfields, cut mid-word across lines and subfields",
         ":61:2402190219C80,00NMSCNONREF\n"
         ":86:166?00UEBERWEISUNG?10931?20EREF+ZV0100284190949300000\n"
         "?2102?22SVWZ+Beitrag Musical fuer F?23RIDA inklusi?24ve 1 CD\n"
         "?30KRHADE21?31DE10500105174381957749?32friedbert und ronja?33 engel\n",
         "friedbert und ronja engel", "Beitrag Musical fuer FRIDA inklusive 1 CD"},
        {"German subfields without SEPA keys, with a gap", ":61:160517D2,76NCOMOPH478\n:86:000+20Comision+2325-Com\n",
         "", "Comision 25-Com"},
        {"German booking text only", ":61:160517D2,76NCOM\n:86:835?00ENTGELT?10931\n", "", "ENTGELT"},
        {"Dutch keys, wrapped at 65 characters",
         ":61:140102C400,00N541NONREF\n"
         ":86:/ORDP//NAME/R. SMITH/ADDR/Green market 74 3311BE Sheepcity Nederl\n"
         "and NL/REMI/USTD//Test money paid:/ISDT/2014-01-02\n",
         "R. SMITH", "Test money paid:"},
        {"Dutch keys after free text",
         ":61:200108D61,80NINCNL44ABNA0548041814\n"
         ":86:NL44ABNA0548041814 multi tank card bv /TRTP/SEPA/NAME/MULTI TANK/REMI/Relatie 17/EREF/1/5\n",
         "MULTI TANK", "Relatie 17"},
        {"free text over lines",
         ":61:1105240524D9,N192NONREF\n"
         ":86:GIRO   428428 KPN - DIGITENNE\n"
         "BETREFT FACTUUR D.D. 20-05-2011\n",
         "", "GIRO 428428 KPN - DIGITENNE BETREFT FACTUUR D.D. 20-05-2011"},
        {"several :86: fields and supplementary details",
         ":61:120918D500,00N0620266050522      Arvato Fin Serv Ltd\n"
         ":86:BETALINGSKENM.  3010675705\n:86:GOOGLE\n",
         "Arvato Fin Serv Ltd", "BETALINGSKENM. 3010675705 GOOGLE"},
        {"no details: the supplementary line", ":61:160517D210,60NTRFOPH478\nPLATA FACT 4603309\n", "",
         "PLATA FACT 4603309"},
        {"no details: the reference the bank wrote its text into", ":61:0909290929DK829419,78NTRFDansken\n", "",
         "Dansken"},
    };
    for (const auto& c : cases) {
        // The case name labels any failure inside this iteration.
        SCOPED_TRACE(c.name);
        const BankStatementEntry e = onlyEntry(statement(QString::fromUtf8(c.fields)));
        EXPECT_EQ(e.payee, QString::fromUtf8(c.payee));
        EXPECT_EQ(e.description, QString::fromUtf8(c.description));
    }
}

// Each statement sits in braced blocks, with the fields in block 4 and a "-" before its closing
// brace. The :86: after :62F: belongs to the statement, so the entry keeps only its own details.
// In the second statement the account keeps its trailing " EUR", while the currency comes from the
// balance fields. With no :62F:, the last of the two :62M: fields is the closing balance, D0,50
// giving -0.5 on 2020-01-04, and the :64: balance is not used.
TEST(Mt940Reader, ReadsEveryStatementInSwiftBlocksAndItsClosingBalance)
{
    const QByteArray bytes = "{1:F01ASNBNL21XXXX0000000000}{2:O940ASNBNL21XXXXN}{3:}{4:\n"
                             ":20:0000000000\n:25:NL53ASNB0781269733\n:28C:2/1\n:60F:C200102EUR13290,34\n"
                             ":61:2001020102D2000,00NOVBNL29INGB0006475121\nj blom\n"
                             ":86:Salaris december 2019\n"
                             ":62F:C200102EUR11290,34\n:86:statement information, not an entry's\n-}{5:}\n"
                             "{1:F01ASNBNL21XXXX0000000000}{2:O940ASNBNL21XXXXN}{3:}{4:\n"
                             ":20:0000000001\n:25:DE89370400440532013000 EUR\n:28C:3/1\n:60M:D200103USD1,\n"
                             ":61:200103C0,5NTRFNONREF\n"
                             ":62M:D200103USD0,75\n:62M:D200104USD0,50\n:64:C200104USD9,\n-}{5:}\n";
    EXPECT_EQ(detect_statement_format(bytes), StatementFormat::Mt940);
    // read_bank_statements must pick MT940 itself here, since it gets no format.
    const QList<BankStatement> statements = read_bank_statements(bytes).statements;
    ASSERT_EQ(statements.size(), 2);
    EXPECT_EQ(statements[0].account, "NL53ASNB0781269733");
    EXPECT_EQ(statements[0].currency, "EUR");
    EXPECT_EQ(statements[0].closingBalance, 11290.34);
    EXPECT_EQ(statements[0].closingDate, "2020-01-02");
    ASSERT_EQ(statements[0].entries.size(), 1);
    EXPECT_EQ(statements[0].entries[0].description, "Salaris december 2019");
    EXPECT_EQ(statements[0].entries[0].bankId, "NL29INGB0006475121");
    EXPECT_EQ(statements[1].account, "DE89370400440532013000 EUR");
    EXPECT_EQ(statements[1].currency, "USD");
    EXPECT_EQ(statements[1].closingBalance, -0.5); // the last intermediate balance when there is no final one
    EXPECT_EQ(statements[1].closingDate, "2020-01-04");
    ASSERT_EQ(statements[1].entries.size(), 1);
    EXPECT_EQ(statements[1].entries[0].description, "");
}

// Text before the first :20: is ignored, and with no "-" terminator a new :20: starts the next
// statement, even after the stray byte in front of it. Amounts with leading zeros still read
// normally, and a D closing balance of 12,00 becomes -12.
TEST(Mt940Reader, StatementsWithoutSeparatorsAndAPreambleAreEachRead)
{
    const QByteArray bytes = "This is an example file\r\n- - - - - - -\r\n"
                             ":20:A\r\n:25:1\r\n:60F:C120917EUR000000009265,12\r\n:61:120918D6,75N084NONREF\r\n"
                             ":62F:C120918EUR000000009258,37\r\n"
                             "\x1A:20:B\r\n:25:2\r\n:60F:D121026EUR12,00\r\n:62F:D121029EUR12,00\r\n";
    EXPECT_TRUE(looks_like_mt940(bytes));
    const QList<BankStatement> statements = read_mt940(bytes);
    ASSERT_EQ(statements.size(), 2);
    EXPECT_EQ(statements[0].account, "1");
    EXPECT_EQ(statements[0].closingBalance, 9258.37);
    EXPECT_EQ(statements[1].account, "2");
    EXPECT_EQ(statements[1].closingBalance, -12);
    EXPECT_TRUE(statements[1].entries.isEmpty());
}

TEST(Mt940Reader, LeavesOutEntriesThatCannotBeReadWithTheirReason)
{
    const QList<BankStatement> statements = read_mt940(statement(":61:2413050305C1,00NTRFNONREF\n:86:no date\n"
                                                                 ":61:2403050230C1,00NTRFNONREF\n"
                                                                 ":61:240305X1,00NTRFNONREF\n"
                                                                 ":61:240305C1.234,00NTRFNONREF\n"
                                                                 ":61:240305C2,00NTRFNONREF\n:86:kept\n"));
    ASSERT_EQ(statements.size(), 1);
    ASSERT_EQ(statements[0].entries.size(), 1);
    EXPECT_EQ(statements[0].entries[0].description, "kept");
    QStringList reasons;
    // Line and reason are joined into one string per skip, so a single comparison checks count,
    // order, lines and wording.
    for (const SkippedStatementEntry& skipped : statements[0].skipped)
        reasons += QString::number(skipped.line) + u' ' + skipped.reason;
    EXPECT_EQ(reasons, QStringList({
                           "5 The entry's value date \"241305\" is no date.",
                           "7 The entry's booking date \"0230\" is no date.",
                           "8 The entry line \"240305X1,00NTRFNONREF\" does not have the form of an MT940 entry.",
                           "9 The entry line \"240305C1.234,00NTRFNONREF\" does not have the form of an MT940 entry.",
                       }));
}

TEST(Mt940Reader, DecodesUtf8AndWindows1252)
{
    // Payee comes from subfield 32 and description from subfield 20; the booking text in subfield
    // 00 is not used once a purpose is there.
    const QByteArray details = ":61:240305D1,00NTRFNONREF\n:86:166?00UEBERWEISUNG?20Stra\xC3\x9F"
                               "e?32M\xC3\xBCller\n";
    const QByteArray utf8 = statement(QString::fromUtf8(details));
    QByteArray windows1252 = utf8;
    // Each two-byte UTF-8 sequence is swapped for its single Windows-1252 byte, so the same text
    // arrives in a second encoding.
    windows1252.replace("\xC3\x9F", "\xDF").replace("\xC3\xBC", "\xFC");
    // Plain UTF-8, UTF-8 after a byte order mark and Windows-1252 must all yield identical payee
    // and description.
    for (const QByteArray& bytes : {utf8, "\xEF\xBB\xBF" + utf8, windows1252}) {
        const BankStatementEntry e = onlyEntry(bytes);
        EXPECT_EQ(e.payee, u"Müller");
        EXPECT_EQ(e.description, u"Straße");
    }
}

TEST(Mt940Reader, AByteOrderMarkTheBytesBreakIsRefusedAndNeverBreaksDetection)
{
    // The start of the file is cut at 64 KB for detection, here inside a character.
    QByteArray large = "\xEF\xBB\xBF" + statement(QStringLiteral(":61:240305D1,00NTRFNONREF\n:86:\n"));
    // The run of 'a' is sized to place the first byte of a two-byte character at index 65,535, the
    // last byte inside the 64 KB cut, and its second byte just outside. Detection must cope with
    // the character split by the cut.
    large.insert(large.indexOf(":86:") + 4, QByteArray(64 * 1024 - 1 - large.indexOf(":86:") - 4, 'a') + "\xC3\xA9");
    EXPECT_TRUE(looks_like_mt940(large));
    // The insertion lies after ":86:", so its index is unchanged. The description holds the whole
    // run of 'a' plus the one decoded character, showing the full file is decoded past the cut.
    EXPECT_EQ(onlyEntry(large).description.size(), 64 * 1024 - 1 - large.indexOf(":86:") - 4 + 1);

    // A byte order mark followed by a byte that is not valid UTF-8: the file is still detected as
    // MT940, but reading throws instead of falling back to Windows-1252 as the file without a mark
    // does.
    const QByteArray broken =
        "\xEF\xBB\xBF" + statement(QStringLiteral(":61:240305D1,00NTRFNONREF\n:86:Cafe\n")).replace("Cafe", "Caf\xE9");
    EXPECT_TRUE(looks_like_mt940(broken));
    try {
        read_mt940(broken);
        // Reached only if reading did not throw.
        ADD_FAILURE() << "read";
    } catch (const ArgumentError& e) {
        EXPECT_TRUE(e.message().startsWith(u"This MT940 file cannot be decoded")) << e.what();
    }
}

TEST(Mt940Reader, IsToldFromOtherTextsByItsFields)
{
    // A ":20:" inside CSV text, or one followed by plain text, is not enough for detection.
    EXPECT_FALSE(looks_like_mt940("Date;Amount;:20:\n2024-01-01;1,00\n"));
    EXPECT_FALSE(looks_like_mt940(":20:REF\nsome text\n"));
    EXPECT_EQ(detect_statement_format("Date,Amount\n"), StatementFormat::Csv);
    try {
        // Reading as MT940 without detection first rejects non-MT940 text with this exact message.
        read_mt940("Date;Amount\n2024-01-01;1,00\n");
        ADD_FAILURE() << "read";
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.message(), "This file is not an MT940 bank statement.");
    }
}
