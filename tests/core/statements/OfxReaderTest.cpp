/*
 * Checks the OFX reader against hand-built statements in OFX 1.x SGML form and OFX 2.x XML form.
 * It also checks the reader's separate parsers for dates and amounts. Whole files go through
 * read_ofx, which returns a list of BankStatement, or through read_bank_statements, which first
 * detects the format and refuses files that hold no statement. Each test compares the account,
 * currency, entries and closing balance that were read, and also the skipped list, whose reasons
 * and file lines are part of the expected result. Most fixtures share one SGML header, so file
 * line counts in the expectations start after its ten lines.
 */
#include "core/csv/QStringPrinter.h"

#include "finance/statements/BankStatementReader.h"
#include "finance/statements/OfxReader.h"
#include "finance/statements/OfxValues.h"
#include "storage/Error.h"

#include <gtest/gtest.h>

using namespace zelvo;

namespace {

// OFX 1.x header: key:value lines ended by CRLF and closed by an empty line. The body therefore
// begins on the file's eleventh line, and the expected entry lines below rely on that count.
const QByteArray kSgmlHeader = "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\n"
                               "CHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n";

// An OFX 1.x bank statement: unclosed leaves, CRLF lines, an entity, a transfer's other account inside an entry.
const QByteArray kSgmlStatement = kSgmlHeader + "<OFX>\r\n"
                                                "<SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS>\r\n"
                                                "<DTSERVER>20160720101818<LANGUAGE>ENG</SONRS></SIGNONMSGSRSV1>\r\n"
                                                "<BANKMSGSRSV1><STMTTRNRS><TRNUID>1\r\n"
                                                "<STMTRS><CURDEF>eur\r\n"
                                                "<BANKACCTFROM><BANKID>30004<ACCTID>0123456789 \r\n"
                                                "<ACCTTYPE>CHECKING</BANKACCTFROM>\r\n"
                                                "<BANKTRANLIST><DTSTART>20160601<DTEND>20160630\r\n"
                                                "<STMTTRN>\r\n"
                                                "<TRNTYPE>DEBIT\r\n"
                                                "<DTPOSTED>20160601120000.000[-5:EST]\r\n"
                                                "<TRNAMT>-1978.78\r\n"
                                                "<FITID>LLDT4L5OCF\r\n"
                                                "<CHECKNUM>0042\r\n"
                                                "<NAME>Smith &amp; Sons   \r\n"
                                                "<MEMO>Invoice &lt;17&gt;\r\n"
                                                "</STMTTRN>\r\n"
                                                "<STMTTRN><TRNTYPE>XFER<DTPOSTED>20160615<TRNAMT>250,5<FITID>X2\r\n"
                                                "<BANKACCTTO><BANKID>1<ACCTID>999<ACCTTYPE>SAVINGS</BANKACCTTO>\r\n"
                                                "<MEMO>To savings</STMTTRN>\r\n"
                                                "</BANKTRANLIST>\r\n"
                                                "<LEDGERBAL><BALAMT>1234.56<DTASOF>20160630235959[-8:PST]"
                                                "</LEDGERBAL>\r\n"
                                                "<AVAILBAL><BALAMT>99.00<DTASOF>20160701</AVAILBAL>\r\n"
                                                "</STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n";

// The same shape as OFX 2.x XML: closed leaves, CDATA, the payee as an aggregate.
const QByteArray kXmlStatement = R"(<?xml version="1.0" encoding="UTF-8" standalone="no"?>
<?OFX OFXHEADER="200" VERSION="211" SECURITY="NONE" OLDFILEUID="NONE" NEWFILEUID="NONE"?>
<OFX>
  <!-- exported <STMTTRN> by hand -->
  <BANKMSGSRSV1>
    <STMTTRNRS>
      <TRNUID>1</TRNUID>
      <STMTRS>
        <CURDEF>AUD</CURDEF>
        <BANKACCTFROM><BANKID>484-799</BANKID><ACCTID>123456789</ACCTID><ACCTTYPE>CHECKING</ACCTTYPE></BANKACCTFROM>
        <BANKTRANLIST>
          <STMTTRN>
            <TRNTYPE>DEBIT</TRNTYPE>
            <DTPOSTED>20131215</DTPOSTED>
            <TRNAMT>-16.85</TRNAMT>
            <FITID>1</FITID>
            <PAYEE><NAME>ALDI &amp; CO</NAME><ADDR1>1 Main St</ADDR1></PAYEE>
            <MEMO><![CDATA[EFTPOS <WDL> & more]]></MEMO>
          </STMTTRN>
          <STMTTRN>
            <TRNTYPE>CREDIT</TRNTYPE>
            <DTPOSTED>20131216000000[+10:AEST]</DTPOSTED>
            <TRNAMT>+100</TRNAMT>
            <FITID>2</FITID>
            <PAYEE>Payroll</PAYEE>
            <MEMO/>
          </STMTTRN>
        </BANKTRANLIST>
        <LEDGERBAL><BALAMT>1234.12</BALAMT><DTASOF>20131215</DTASOF></LEDGERBAL>
      </STMTRS>
    </STMTTRNRS>
  </BANKMSGSRSV1>
</OFX>
)";

// Expects exactly one statement. On any other count the failure is recorded and value(0) returns a
// default BankStatement instead of indexing out of range, so the caller's own checks fail rather
// than crash.
BankStatement onlyStatement(const QByteArray& bytes)
{
    const QList<BankStatement> statements = read_ofx(bytes);
    EXPECT_EQ(statements.size(), 1);
    return statements.value(0);
}

} // namespace

TEST(OfxReader, ReadsAnSgmlBankStatement)
{
    // Format detection must also pick OFX for this SGML file; read_ofx accepting it is not enough.
    EXPECT_EQ(detect_statement_format(kSgmlStatement), StatementFormat::Ofx);
    const BankStatement statement = onlyStatement(kSgmlStatement);
    // The account keeps its leading zero and loses the blank written after it in ACCTID.
    EXPECT_EQ(statement.account, "0123456789");
    // CURDEF is written in lowercase in the file, and the reader returns it uppercased.
    EXPECT_EQ(statement.currency, "EUR");
    ASSERT_EQ(statement.entries.size(), 2);
    const BankStatementEntry& first = statement.entries[0];
    // DTPOSTED carries a time and a -5 zone, and only its calendar date is kept.
    EXPECT_EQ(first.date, "2016-06-01");
    EXPECT_DOUBLE_EQ(first.amount, -1978.78);
    // The &amp; entity is decoded, and the trailing blanks after the name are trimmed.
    EXPECT_EQ(first.payee, "Smith & Sons");
    EXPECT_EQ(first.description, "Invoice <17>");
    EXPECT_EQ(first.bankId, "LLDT4L5OCF");
    EXPECT_EQ(first.checkNumber, "0042");
    EXPECT_EQ(first.line, 19);
    // A comma is an OFX decimal mark; the transfer's other account is not the statement's.
    const BankStatementEntry& second = statement.entries[1];
    EXPECT_EQ(second.date, "2016-06-15");
    EXPECT_DOUBLE_EQ(second.amount, 250.5);
    EXPECT_EQ(second.description, "To savings");
    // The transfer has no NAME, so its payee stays empty, and the BANKACCTTO inside it changes
    // neither the payee nor the statement account checked above.
    EXPECT_EQ(second.payee, "");
    // The ledger balance, not the available one; its date as the statement writes it, not moved into UTC.
    ASSERT_TRUE(statement.closingBalance.has_value());
    EXPECT_DOUBLE_EQ(*statement.closingBalance, 1234.56);
    // 23:59:59 at -8 is 07:59:59 on 1 July in UTC, so getting 30 June shows the zone is not
    // applied.
    EXPECT_EQ(statement.closingDate, "2016-06-30");
    // Nothing in this file is left out, so the skipped list stays empty.
    EXPECT_TRUE(statement.skipped.isEmpty());
}

TEST(OfxReader, ReadsAnXmlStatementAndTheSameWithoutLineBreaks)
{
    // The XML form must be recognised as OFX as well.
    EXPECT_EQ(detect_statement_format(kXmlStatement), StatementFormat::Ofx);
    QByteArray oneLine = kXmlStatement;
    // Removing every newline leaves all markup on one line, so the reader cannot rely on line
    // breaks between tags.
    oneLine.replace('\n', "");
    // The second variant also starts with a UTF-8 byte-order mark, which must not stop the file
    // from being read.
    for (const QByteArray& bytes : {kXmlStatement, "\xEF\xBB\xBF" + oneLine}) {
        const BankStatement statement = onlyStatement(bytes);
        EXPECT_EQ(statement.account, "123456789");
        EXPECT_EQ(statement.currency, "AUD");
        ASSERT_EQ(statement.entries.size(), 2);
        // Here PAYEE is an aggregate: its NAME child gives the payee, decoded, and the ADDR1
        // beside it is not added.
        EXPECT_EQ(statement.entries[0].payee, "ALDI & CO");
        // CDATA content is taken literally, so its '<' and '&' are not markup. The comment naming
        // STMTTRN near the top adds no third entry, because two entries are asserted above.
        EXPECT_EQ(statement.entries[0].description, "EFTPOS <WDL> & more");
        // Here PAYEE holds plain text instead of children, and that text becomes the payee.
        EXPECT_EQ(statement.entries[1].payee, "Payroll");
        // Midnight at +10 would be 15 December in UTC, but the written 16 December stays.
        EXPECT_EQ(statement.entries[1].date, "2013-12-16");
        // A leading plus sign is accepted.
        EXPECT_DOUBLE_EQ(statement.entries[1].amount, 100);
        // The self-closing MEMO gives an empty description.
        EXPECT_EQ(statement.entries[1].description, "");
        // Comparing the optional with a plain double also requires that a balance is present.
        EXPECT_EQ(statement.closingBalance, 1234.12);
        EXPECT_EQ(statement.closingDate, "2013-12-15");
    }
}

TEST(OfxReader, ReadsCardStatementsAndSeveralStatementsPerFile)
{
    // A card statement (charges negative as written), then a response holding two bank statements, then an
    // investment statement, which is no bank statement.
    const QByteArray bytes = kSgmlHeader + "<OFX><CREDITCARDMSGSRSV1><CCSTMTTRNRS><CCSTMTRS><CURDEF>USD"
                                           "<CCACCTFROM><ACCTID>XXXXXXXXXXXX1111</CCACCTFROM><BANKTRANLIST>"
                                           "<STMTTRN><DTPOSTED>20070510170000<TRNAMT>-19.17<FITID>a"
                                           "<NAME>WALGREEN</STMTTRN>"
                                           "<STMTTRN><DTPOSTED>20070526<TRNAMT>11.01<FITID>b"
                                           "<NAME>PAYMENT - THANK YOU</STMTTRN></BANKTRANLIST>"
                                           "<LEDGERBAL><BALAMT>-1111.01<DTASOF>20070623192013</LEDGERBAL>"
                                           "</CCSTMTRS></CCSTMTTRNRS></CREDITCARDMSGSRSV1>"
                                           "<BANKMSGSRSV1><STMTTRNRS>"
                                           "<STMTRS><CURDEF>BRL<BANKACCTFROM><ACCTID>455000-5</BANKACCTFROM>"
                                           "<BANKTRANLIST></BANKTRANLIST></STMTRS>"
                                           "<STMTRS><CURDEF>BRL<BANKACCTFROM><ACCTID>655000-2</BANKACCTFROM>"
                                           "<BANKTRANLIST><STMTTRN><DTPOSTED>20170301<TRNAMT>13318.36<FITID>c"
                                           "</STMTTRN></BANKTRANLIST></STMTRS>"
                                           "</STMTTRNRS></BANKMSGSRSV1>"
                                           "<INVSTMTMSGSRSV1><INVSTMTTRNRS><INVSTMTRS><CURDEF>USD<INVTRANLIST>"
                                           "<INVBANKTRAN><STMTTRN><DTPOSTED>20070601<TRNAMT>5<FITID>d</STMTTRN>"
                                           "</INVBANKTRAN></INVTRANLIST></INVSTMTRS></INVSTMTTRNRS>"
                                           "</INVSTMTMSGSRSV1></OFX>";
    // read_bank_statements detects the format itself and collects the statements of every message
    // set in the file.
    const BankStatementFile file = read_bank_statements(bytes);
    EXPECT_EQ(file.format, StatementFormat::Ofx);
    // The count is three, not four: the card statement and two STMTRS under one STMTTRNRS. The
    // investment set adds nothing, even though an STMTTRN sits inside its INVBANKTRAN.
    ASSERT_EQ(file.statements.size(), 3);
    const BankStatement& card = file.statements[0];
    // For card statements CCACCTFROM gives the account, and the number is kept as written, mask
    // characters included.
    EXPECT_EQ(card.account, "XXXXXXXXXXXX1111");
    ASSERT_EQ(card.entries.size(), 2);
    // Card amounts are not sign-flipped: a charge written negative stays negative, and a payment
    // stays positive.
    EXPECT_DOUBLE_EQ(card.entries[0].amount, -19.17);
    EXPECT_EQ(card.entries[0].date, "2007-05-10");
    EXPECT_DOUBLE_EQ(card.entries[1].amount, 11.01);
    // The card's LEDGERBAL gives its balance, and its DTASOF time is dropped to the day.
    EXPECT_EQ(card.closingBalance, -1111.01);
    EXPECT_EQ(card.closingDate, "2007-06-23");
    // A statement with an empty transaction list and no LEDGERBAL is still returned, with no
    // entries and no balance.
    EXPECT_EQ(file.statements[1].account, "455000-5");
    EXPECT_TRUE(file.statements[1].entries.isEmpty());
    EXPECT_FALSE(file.statements[1].closingBalance.has_value());
    EXPECT_EQ(file.statements[2].account, "655000-2");
    ASSERT_EQ(file.statements[2].entries.size(), 1);
    // The lone entry's FITID becomes its bankId.
    EXPECT_EQ(file.statements[2].entries[0].bankId, "c");
}

TEST(OfxReader, DecodesTheCharacterSetTheFileDeclares)
{
    // Returns an empty string when nothing was read, so each case fails on the comparison instead
    // of indexing an empty list.
    const auto payeeOf = [](const QByteArray& bytes) {
        const QList<BankStatement> statements = read_ofx(bytes);
        return statements.isEmpty() || statements[0].entries.isEmpty() ? QString() : statements[0].entries[0].payee;
    };
    // A minimal body: STMTRS sits directly under OFX, there is no closing OFX tag, and the
    // placeholder in NAME is swapped for each case's raw payee bytes. Only the header and the
    // payee vary between cases.
    const QByteArray body = "<OFX><STMTRS><STMTTRN><DTPOSTED>20140920<TRNAMT>-58.73<NAME>PAYEE</STMTTRN></STMTRS>";
    const auto file = [&](const QByteArray& header, const QByteArray& payee) {
        // QByteArray::replace changes its object in place, so the shared body is copied first.
        QByteArray withPayee = body;
        return header + withPayee.replace("PAYEE", payee);
    };
    // Each case pairs a header and raw payee bytes with the text the reader must produce. A
    // declared character set decides, except that a byte-order mark selects UTF-8. With nothing
    // declared, valid UTF-8 is read as UTF-8 and other bytes still give é here. An XML
    // declaration's encoding counts as a declaration. Decimal and hex character references and
    // &nbsp; are decoded, while an unknown entity and a lone ampersand stay as written.
    const struct {
        const char* name;
        QByteArray bytes;
        QString payee;
    } cases[] = {
        {"1252 declared", file("OFXHEADER:100\nENCODING:USASCII\nCHARSET:1252\n\n", "Virement \xE0 \x80 5"),
         QStringLiteral("Virement à € 5")},
        {"ISO-8859-1 declared",
         file("OFXHEADER:100\nCHARSET:ISO-8859-1\n\n", "Cr\xC9"
                                                       "DITO"),
         QStringLiteral("CrÉDITO")},
        // Declared 1252 wins over bytes that happen to be valid UTF-8.
        {"1252 declared, UTF-8 look", file("OFXHEADER:100\nCHARSET:1252\n\n", "Caf\xC3\xA9"), QStringLiteral("CafÃ©")},
        {"UTF-8 declared", file("OFXHEADER:100\nENCODING:UTF-8\nCHARSET:NONE\n\n", "Caf\xC3\xA9"),
         QStringLiteral("Café")},
        {"UTF-8 with a byte-order mark", file("\xEF\xBB\xBFOFXHEADER:100\nCHARSET:1252\n\n", "Caf\xC3\xA9"),
         QStringLiteral("Café")},
        {"nothing declared, UTF-8", file("OFXHEADER:100\nCHARSET:NONE\n\n", "Caf\xC3\xA9"), QStringLiteral("Café")},
        {"nothing declared, not UTF-8", file("OFXHEADER:100\n\n", "Caf\xE9"), QStringLiteral("Café")},
        {"XML declaration",
         file("<?xml version=\"1.0\" encoding=\"windows-1252\"?><?OFX OFXHEADER=\"200\"?>", "\x93Hi\x94"),
         QStringLiteral("“Hi”")},
        {"numeric entities", file("OFXHEADER:100\n\n", "&#233;&#xE9;&nbsp;&bogus; &"),
         QStringLiteral("éé\u00A0&bogus; &")},
    };
    for (const auto& c : cases) {
        // Names the failing case in the test output.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(payeeOf(c.bytes), c.payee);
    }
}

TEST(OfxReader, TakesTheStatementsOwnCalendarDate)
{
    // Each case gives the result as the calendar date of the first eight digits. What follows may
    // be a time, a fraction or a bracketed zone, but it never shifts the day: at -8, 23:00 on 31
    // May would be 1 June in UTC and stays 31 May, and +14 midnight stays 1 June. Surrounding
    // blanks are trimmed and a ':' fraction separator is accepted. An all-zero or nonexistent
    // date, seven digits, dashes and a letter after the digits give no date.
    const struct {
        const char* text;
        std::optional<QString> date;
    } cases[] = {
        {"20160601120000.000[-5:EST]", QStringLiteral("2016-06-01")},
        {"20160531230000[-8:PST]", QStringLiteral("2016-05-31")},
        {"20160601000000[+14:LINT]", QStringLiteral("2016-06-01")},
        {"20160601", QStringLiteral("2016-06-01")},
        {" 20170220 ", QStringLiteral("2017-02-20")},
        {"20180804093914:014", QStringLiteral("2018-08-04")},
        {"20230310048208.39", QStringLiteral("2023-03-10")}, // an impossible time does not change the day
        {"00000000", std::nullopt},
        {"20160231", std::nullopt},
        {"2016061", std::nullopt},
        {"2016-06-01", std::nullopt},
        {"20160601x", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // fromLatin1 turns the plain ASCII case text into a QString.
        EXPECT_EQ(read_ofx_date(QString::fromLatin1(c.text)), c.date);
    }
}

TEST(OfxReader, ReadsAmountsWithEitherDecimalMarkAndNothingElse)
{
    // An amount takes exactly one decimal mark, point or comma, with an optional single leading
    // sign, and a trailing blank is trimmed. Grouped thousands, a second mark, a currency sign, an
    // exponent, a doubled or lone sign, an empty value and the fourteen-digit integer are all
    // refused. -0.00 compares equal to 0.0.
    const struct {
        const char* text;
        std::optional<double> amount;
    } cases[] = {
        {"-1978.78", -1978.78},
        {"-530,86", -530.86},
        {"746", 746},
        {"+.5", 0.5},
        {"-764.6 ", -764.6},
        {"-0.00", 0.0},
        {"1,234.56", {}},
        {"1.234,56", {}},
        {"12.3.4", {}},
        {"$5", {}},
        {"-", {}},
        {"", {}},
        {"1e5", {}},
        {"--5", {}},
        {"99999999999999", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(read_ofx_amount(QString::fromLatin1(c.text)), c.amount);
    }
}

TEST(OfxReader, LeavesOutWhatItCannotReadWithTheReason)
{
    // An empty CURDEF (no currency), an empty balance, entries without date or amount, a repeated amount, a foreign
    // currency, and a file cut short inside an entry.
    const QByteArray bytes = kSgmlHeader + "<OFX><STMTRS><CURDEF></CURDEF>\n"
                                           "<BANKACCTFROM><ACCTID>12345678</ACCTID></BANKACCTFROM>\n"
                                           "<STMTTRN><DTPOSTED>20180507<TRNAMT>12.34<FITID></FITID>"
                                           "<CURRENCY><CURRATE>1.0<CURSYM>AUD</CURRENCY></STMTTRN>\n"
                                           "<STMTTRN><TRNAMT>1.00</STMTTRN>\n"
                                           "<STMTTRN><DTPOSTED>20180508<TRNAMT>1.2.3</STMTTRN>\n"
                                           "<STMTTRN><DTPOSTED>20180509<TRNAMT>1<TRNAMT>2</STMTTRN>\n"
                                           "<STMTTRN><DTPOSTED>20180510</STMTTRN>\n"
                                           "<LEDGERBAL><BALAMT></BALAMT><DTASOF></DTASOF></LEDGERBAL></STMTRS>\n"
                                           "<STMTRS><CURDEF>USD<STMTTRN><DTPOSTED>20180511<TRNAMT>-3"
                                           "<CURRENCY><CURSYM>EUR</CURRENCY></STMTTRN>\n"
                                           "<LEDGERBAL><BALAMT>0,00<DTASOF>00000000</LEDGERBAL>\n"
                                           "<STMTTRN><DTPOSTED>20180512<TRNAMT>-4";
    // Two statements come back, even though the second is cut off before any closing tag.
    const QList<BankStatement> statements = read_ofx(bytes);
    ASSERT_EQ(statements.size(), 2);
    const BankStatement& first = statements[0];
    // An empty CURDEF gives an empty currency. The kept entry's CURRENCY naming AUD then causes no
    // skip.
    EXPECT_EQ(first.currency, "");
    EXPECT_EQ(first.account, "12345678");
    ASSERT_EQ(first.entries.size(), 1);
    EXPECT_DOUBLE_EQ(first.entries[0].amount, 12.34);
    // The empty FITID gives an empty bankId and does not drop the entry.
    EXPECT_EQ(first.entries[0].bankId, "");
    // The empty BALAMT and DTASOF leave no balance and add no reason, since only four reasons are
    // expected.
    EXPECT_FALSE(first.closingBalance.has_value());
    ASSERT_EQ(first.skipped.size(), 4);
    EXPECT_EQ(first.skipped[0].line, 14);
    EXPECT_EQ(first.skipped[0].reason, "The entry has no posting date (DTPOSTED).");
    EXPECT_EQ(first.skipped[1].reason, "The amount \"1.2.3\" is no amount.");
    // This entry gives TRNAMT twice, as 1 and 2.
    EXPECT_EQ(first.skipped[2].reason, "The entry gives its date or its amount twice, differently.");
    EXPECT_EQ(first.skipped[3].reason, "The entry has no amount (TRNAMT).");
    const BankStatement& second = statements[1];
    EXPECT_TRUE(second.entries.isEmpty());
    EXPECT_FALSE(second.closingBalance.has_value());
    ASSERT_EQ(second.skipped.size(), 3);
    // In the second statement, the entry whose CURRENCY names EUR inside a USD statement is left
    // out.
    EXPECT_EQ(second.skipped[0].reason, "The amount is in EUR, not in the statement's currency USD.");
    // The last STMTTRN has no end before the bytes run out, so it is reported, not read.
    EXPECT_EQ(second.skipped[1].reason, "The file ends inside this entry.");
    // The balance reason comes after the entry reasons, although LEDGERBAL precedes the cut entry
    // in the file. The 00000000 DTASOF drops the balance, and the message keeps the amount as
    // written, 0,00.
    EXPECT_EQ(second.skipped[2].reason, "The closing balance 0,00 has no readable date (\"00000000\").");
}

TEST(OfxReader, RefusesWhatIsNoOfxOrHoldsNoStatement)
{
    // A CSV file, empty input, another XML document and a QIF file: none passes looks_like_ofx,
    // and read_ofx throws ArgumentError for each instead of returning an empty list.
    for (const QByteArray& bytes : {QByteArray("Date,Amount\n2020-01-01,5\n"), QByteArray(),
                                    QByteArray("<?xml version=\"1.0\"?><Document><BkToCstmrStmt/></Document>"),
                                    QByteArray("!Type:Bank\nD1/1/20\nT5\n^\n")}) {
        EXPECT_FALSE(looks_like_ofx(bytes)) << bytes.constData();
        EXPECT_THROW(read_ofx(bytes), ArgumentError);
    }
    // OFX with a sign-on and no statement.
    const QByteArray signOnOnly = kSgmlHeader + "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0</STATUS></SONRS>"
                                                "</SIGNONMSGSRSV1></OFX>";
    // OFX with no statement is no error for read_ofx; it just returns an empty list.
    EXPECT_TRUE(read_ofx(signOnOnly).isEmpty());
    // read_bank_statements does refuse it. The try block checks the message, which EXPECT_THROW
    // cannot.
    try {
        read_bank_statements(signOnOnly);
        FAIL() << "no statement, no error";
    } catch (const ArgumentError& error) {
        EXPECT_EQ(error.message(), "This file holds no bank statement.");
    }
}

TEST(OfxReader, FinishesOnMalformedMarkup)
{
    // Deep nesting, unclosed comments and CDATA, stray '<', an unfinished tag, a megabyte of ampersands: each read
    // ends and keeps what it could read.
    QByteArray deep = kSgmlHeader + "<OFX><STMTRS>";
    // 100'000 unclosed SGML leaves nest the entry that follows very deeply.
    for (int i = 0; i < 100'000; ++i)
        deep += "<A>";
    deep += "<STMTTRN><DTPOSTED>20200101<TRNAMT>1</STMTTRN>";
    const QByteArray cases[] = {
        deep,
        kSgmlHeader + "<OFX><STMTRS><!-- never closed <STMTTRN><DTPOSTED>20200101<TRNAMT>1</STMTTRN>",
        kSgmlHeader + "<OFX><STMTRS><STMTTRN><DTPOSTED>20200101<TRNAMT>1<NAME><![CDATA[cut",
        kSgmlHeader + "<OFX><STMTRS><STMTTRN><DTPOSTED>20200101<TRNAMT>1<NAME>a < b <3</STMTTRN><STMTTRN",
        kSgmlHeader + "<OFX><STMTRS></STMTRS></STMTRS></STMTTRN></OFX></></OFX",
        kSgmlHeader + "<OFX><STMTRS><STMTTRN><DTPOSTED>20200101<TRNAMT>1<NAME>" + QByteArray(1'000'000, '&') +
            "</STMTTRN>",
    };
    // Expected entries per case: the deeply nested entry is kept. An unclosed comment and an
    // unclosed CDATA leave none. A stray '<' in text followed by an unfinished last tag still
    // gives one. Stray closing tags give none, and the megabyte of ampersands still gives one.
    const qsizetype expectedEntries[] = {1, 0, 0, 1, 0, 1};
    for (qsizetype i = 0; i < qsizetype(std::size(cases)); ++i) {
        SCOPED_TRACE(i);
        const QList<BankStatement> statements = read_ofx(cases[i]);
        // Every case, however broken, still yields exactly one statement.
        ASSERT_EQ(statements.size(), 1);
        EXPECT_EQ(statements[0].entries.size(), expectedEntries[i]);
    }
    // A '<' that does not start a tag stays in the text, and the unfinished STMTTRN after it does
    // not disturb this entry.
    EXPECT_EQ(read_ofx(cases[3])[0].entries[0].payee, "a < b <3");
}
