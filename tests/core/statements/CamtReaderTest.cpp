/*
 * Tests the CAMT.053 reader on documents built in memory. camt wraps statements in a versioned
 * Document, statement adds an account, a currency and opening and closing balances, and entry
 * builds one Ntry. The cases cover each version's entry shape, signs and reversals, batches,
 * entries left out with their reasons, several statements in one file, shared ids, refused
 * document types, errors for files that are no statement, and format detection across encodings.
 */
#include "core/csv/QStringPrinter.h"

#include "finance/statements/BankStatementReader.h"
#include "finance/statements/CamtReader.h"
#include "storage/Error.h"

#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelvo;

namespace {

// A CAMT.053 document of the given version ("02", "08") around the statements' XML.
QByteArray camt(const char* version, const QString& statements)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.%1\">\n"
                          "<BkToCstmrStmt><GrpHdr><MsgId>M1</MsgId></GrpHdr>\n%2</BkToCstmrStmt></Document>\n")
        .arg(QLatin1String(version), statements)
        .toUtf8();
}

QString statement(const QString& entries,
                  const QString& account = QStringLiteral("<IBAN>DE02100100109307118603</IBAN>"),
                  const QString& currency = QStringLiteral("<Ccy>EUR</Ccy>"))
{
    return QStringLiteral("<Stmt><Id>S1</Id><Acct><Id>%1</Id>%2</Acct>\n"
                          "<Bal><Tp><CdOrPrtry><Cd>OPBD</Cd></CdOrPrtry></Tp><Amt Ccy=\"EUR\">100.00</Amt>"
                          "<CdtDbtInd>CRDT</CdtDbtInd><Dt><Dt>2024-03-01</Dt></Dt></Bal>\n"
                          "<Bal><Tp><CdOrPrtry><Cd>CLBD</Cd></CdOrPrtry></Tp><Amt Ccy=\"EUR\">12.50</Amt>"
                          "<CdtDbtInd>DBIT</CdtDbtInd><Dt><Dt>2024-03-31</Dt></Dt></Bal>\n%3</Stmt>\n")
        .arg(account, currency, entries);
}

// An entry; `inner` goes after the indicator (status, dates, references, details).
QString entry(const char* amount, const char* indicator, const QString& inner)
{
    return QStringLiteral("<Ntry><Amt Ccy=\"EUR\">%1</Amt><CdtDbtInd>%2</CdtDbtInd>%3</Ntry>\n")
        .arg(QLatin1String(amount), QLatin1String(indicator), inner);
}

// Booked status in version 02's plain-text form, plus the booking date that the entries are
// expected to carry.
const QString kBooked = QStringLiteral("<Sts>BOOK</Sts><BookgDt><Dt>2024-03-05</Dt></BookgDt>");

QList<BankStatement> read(const QByteArray& bytes) { return read_camt053(bytes); }

} // namespace

TEST(CamtReader, ReadsEachVersionsShapeOfAnEntry)
{
    // Version 02 names parties directly and gives the status as text; version 08 wraps parties in Pty and the
    // status in Cd.
    const struct {
        const char* version;
        QString entry;
    } cases[] = {
        {"02",
         entry("74.30", "DBIT",
               QStringLiteral("<Sts>BOOK</Sts><BookgDt><Dt>2024-03-05</Dt></BookgDt><AcctSvcrRef>REF-1</AcctSvcrRef>"
                              "<NtryDtls><TxDtls><RltdPties><Dbtr><Nm>Own Company</Nm></Dbtr>"
                              "<Cdtr><Nm>Office Supplies GmbH</Nm></Cdtr></RltdPties>"
                              "<RmtInf><Ustrd>Invoice 4711</Ustrd><Ustrd>  paper   and toner </Ustrd></RmtInf>"
                              "</TxDtls></NtryDtls>"))},
        {"08", entry("74.30", "DBIT",
                     QStringLiteral("<Sts><Cd>BOOK</Cd></Sts><BookgDt><Dt>2024-03-05</Dt></BookgDt>"
                                    "<AcctSvcrRef>REF-1</AcctSvcrRef><NtryDtls><TxDtls>"
                                    "<Amt Ccy=\"EUR\">74.30</Amt><CdtDbtInd>DBIT</CdtDbtInd>"
                                    "<RltdPties><Cdtr><Pty><Nm>Office Supplies GmbH</Nm><PstlAdr><AdrLine>Street 1"
                                    "</AdrLine></PstlAdr></Pty></Cdtr></RltdPties>"
                                    "<RmtInf><Ustrd>Invoice 4711 paper and toner</Ustrd></RmtInf>"
                                    "</TxDtls></NtryDtls>"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        // Both versions must give the same statement and entry, so only the XML shape differs
        // between the cases.
        const QList<BankStatement> statements = read(camt(c.version, statement(c.entry)));
        ASSERT_EQ(statements.size(), 1);
        const BankStatement& s = statements.first();
        EXPECT_EQ(s.account, "DE02100100109307118603");
        EXPECT_EQ(s.currency, "EUR");
        // The DBIT indicator on the closing balance makes it negative: 12.50 reads as -12.5.
        ASSERT_EQ(s.closingBalance, -12.5);
        EXPECT_EQ(s.closingDate, "2024-03-31");
        ASSERT_EQ(s.entries.size(), 1);
        const BankStatementEntry& e = s.entries.first();
        EXPECT_EQ(e.date, "2024-03-05");
        EXPECT_DOUBLE_EQ(e.amount, -74.30);
        // The entry is a debit, so its counterparty is the creditor; in version 02 the debtor is
        // the holder's own name and is passed over.
        EXPECT_EQ(e.payee, "Office Supplies GmbH");
        // Version 02's two Ustrd lines are joined with single spaces and their runs of whitespace
        // collapsed, so "Invoice 4711" and "  paper   and toner " match version 08's single line.
        EXPECT_EQ(e.description, "Invoice 4711 paper and toner");
        EXPECT_EQ(e.bankId, "REF-1");
        EXPECT_EQ(e.line, 7);
        EXPECT_TRUE(s.skipped.isEmpty());
    }
}

TEST(CamtReader, SignsFollowTheIndicatorAndAReversalKeepsIt)
{
    // A reversal's indicator already states the direction of the reversing booking: a returned direct debit the
    // holder had collected is a DBIT that leaves the account, and its counterparty is the debtor of the original.
    const QString parties = QStringLiteral("<NtryDtls><TxDtls><RltdPties><Dbtr><Nm>Payer</Nm></Dbtr>"
                                           "<Cdtr><Nm>Payee</Nm></Cdtr></RltdPties></TxDtls></NtryDtls>");
    // Without a reversal, CRDT 10 reads as +10 with the debtor as payee, and DBIT 20 reads as -20
    // with the creditor. With RvslInd true, the sign still follows the indicator but the
    // counterparty swaps, so DBIT 30 gives -30 and "Payer", and CRDT 40 gives +40 and "Payee".
    // RvslInd false reads as no reversal, and with no parties the payee is empty.
    const QList<BankStatement> statements = read(
        camt("04", statement(entry("10.00", "CRDT", kBooked + parties) + entry("20.00", "DBIT", kBooked + parties) +
                             entry("30.00", "DBIT", QStringLiteral("<RvslInd>true</RvslInd>") + kBooked + parties) +
                             entry("40.00", "CRDT", QStringLiteral("<RvslInd>true</RvslInd>") + kBooked + parties) +
                             entry("0.50", "CRDT", QStringLiteral("<RvslInd>false</RvslInd>") + kBooked))));
    ASSERT_EQ(statements.size(), 1);
    const QList<BankStatementEntry>& entries = statements.first().entries;
    ASSERT_EQ(entries.size(), 5);
    const struct {
        double amount;
        const char* payee;
    } expected[] = {{10, "Payer"}, {-20, "Payee"}, {-30, "Payer"}, {40, "Payee"}, {0.5, ""}};
    for (qsizetype i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(entries[i].amount, expected[i].amount);
        EXPECT_EQ(entries[i].payee, QLatin1String(expected[i].payee));
    }
}

TEST(CamtReader, ABatchIsOneBookedRowWithItsDetailsInTheDescription)
{
    const QString batch =
        kBooked + QStringLiteral("<AcctSvcrRef>BATCH-7</AcctSvcrRef><NtryDtls><Btch><NbOfTxs>2</NbOfTxs></Btch>"
                                 "<TxDtls><Refs><EndToEndId>E1</EndToEndId></Refs>"
                                 "<AmtDtls><TxAmt><Amt Ccy=\"EUR\">3.50</Amt></TxAmt></AmtDtls>"
                                 "<RltdPties><Cdtr><Nm>Alice</Nm></Cdtr></RltdPties>"
                                 "<RmtInf><Ustrd>Rent March</Ustrd></RmtInf></TxDtls>"
                                 "<TxDtls><Refs><EndToEndId>E2</EndToEndId></Refs><Amt Ccy=\"EUR\">2.50</Amt>"
                                 "<RltdPties><Cdtr><Nm>Bob</Nm></Cdtr></RltdPties>"
                                 "<RmtInf><Strd><CdtrRefInf><Ref>RF18539007547034</Ref></CdtrRefInf></Strd>"
                                 "</RmtInf></TxDtls></NtryDtls><AddtlNtryInf>Collective transfer</AddtlNtryInf>");
    const QList<BankStatement> statements = read(camt("02", statement(entry("6.00", "DBIT", batch))));
    ASSERT_EQ(statements.first().entries.size(), 1);
    const BankStatementEntry& e = statements.first().entries.first();
    // The sign and total come from the entry's own amount and DBIT indicator, not from its
    // details.
    EXPECT_DOUBLE_EQ(e.amount, -6.00);
    EXPECT_EQ(e.payee, ""); // two different creditors
    // The description starts with AddtlNtryInf, then adds one part per detail, in order. Each part
    // has the counterparty, the unstructured text or the structured creditor reference, and the
    // amount in parentheses, joined by "; ". The first amount comes from AmtDtls/TxAmt and the
    // second from a plain Amt.
    EXPECT_EQ(e.description, "Collective transfer; Alice: Rent March (3.50); Bob: RF18539007547034 (2.50)");
    // The details carry only end-to-end ids, so the entry-level AcctSvcrRef becomes the bank id.
    EXPECT_EQ(e.bankId, "BATCH-7");
}

TEST(CamtReader, LeavesOutWhatIsNotBookedOrCannotBeReadWithItsReason)
{
    const QString entries =
        entry("1.00", "CRDT", QStringLiteral("<Sts>PDNG</Sts><BookgDt><Dt>2024-03-05</Dt></BookgDt>")) +
        entry("2.00", "CRDT", QStringLiteral("<Sts><Cd>INFO</Cd></Sts><BookgDt><Dt>2024-03-05</Dt></BookgDt>")) +
        entry("3,00", "CRDT", kBooked) + entry("4.00", "SIDE", kBooked) +
        entry("5.00", "CRDT",
              QStringLiteral("<BookgDt><Dt>2024-02-30</Dt></BookgDt><ValDt><Dt>2024-03-01</Dt></ValDt>")) +
        entry("6.00", "CRDT", QStringLiteral("<Amt Ccy=\"EUR\">6.00</Amt>") + kBooked) +
        QStringLiteral("<Ntry><Amt Ccy=\"USD\">7.00</Amt><CdtDbtInd>CRDT</CdtDbtInd>%1</Ntry>\n").arg(kBooked) +
        // No status at all (older versions): booked; no booking date: the value date.
        entry("8.00", "CRDT", QStringLiteral("<ValDt><DtTm>2024-03-09T23:30:00+01:00</DtTm></ValDt>"));
    const BankStatement s = read(camt("02", statement(entries))).first();
    ASSERT_EQ(s.entries.size(), 1);
    EXPECT_DOUBLE_EQ(s.entries.first().amount, 8);
    // With no booking date, the date part of the value date-time gives 2024-03-09.
    EXPECT_EQ(s.entries.first().date, "2024-03-09");
    QStringList reasons;
    for (const SkippedStatementEntry& skipped : s.skipped)
        reasons += QString::number(skipped.line) + u' ' + skipped.reason;
    EXPECT_EQ(reasons, QStringList({
                           "7 The entry is pending, not booked.",
                           "8 The entry is for information only, not booked.",
                           "9 The entry's amount \"3,00\" cannot be read.",
                           "10 The entry's credit or debit indicator \"SIDE\" is unknown.",
                           "11 The entry's date \"2024-02-30\" cannot be read.",
                           "12 The entry gives Amt more than once.",
                           "13 The entry's amount is in USD, not in the account's currency EUR.",
                       }));
}

TEST(CamtReader, ReadsEveryStatementOfTheFileWithItsOwnAccount)
{
    const QString first = statement(
        QStringLiteral("<Ntry><Amt Ccy=\"CHF\">1.00</Amt><CdtDbtInd>CRDT</CdtDbtInd>%1<NtryRef>N-1</NtryRef></Ntry>")
            .arg(kBooked),
        QStringLiteral("<Othr><Id>0035-2915203-10-000</Id></Othr>"), QStringLiteral("<Ccy>CHF</Ccy>"));
    // No account currency: the amounts' currency stands for it.
    const QString second = QStringLiteral("<Stmt><Acct><Id><IBAN>NL26VAYB8060476890</IBAN></Id></Acct>%1</Stmt>")
                               .arg(entry("2.00", "DBIT",
                                          kBooked + QStringLiteral("<NtryDtls><TxDtls><Refs><EndToEndId>NOTPROVIDED"
                                                                   "</EndToEndId></Refs></TxDtls></NtryDtls>")));
    // The first statement names its account through Othr and uses CHF; the second has no currency
    // and no balances, and both sit in one version 04 message.
    const QList<BankStatement> statements = read(camt("04", first + second));
    ASSERT_EQ(statements.size(), 2);
    ASSERT_EQ(statements[0].entries.size(), 1);
    ASSERT_EQ(statements[1].entries.size(), 1);
    EXPECT_EQ(statements[0].account, "0035-2915203-10-000");
    EXPECT_EQ(statements[0].currency, "CHF");
    // There is no AcctSvcrRef, so NtryRef supplies the bank id.
    EXPECT_EQ(statements[0].entries.first().bankId, "N-1");
    EXPECT_EQ(statements[1].account, "NL26VAYB8060476890");
    EXPECT_EQ(statements[1].currency, "EUR");
    EXPECT_EQ(statements[1].entries.first().bankId, ""); // "NOTPROVIDED" names nothing
    // The second statement has no Bal elements, so it has no closing balance.
    EXPECT_FALSE(statements[1].closingBalance.has_value());
}

TEST(CamtReader, AnIdSeveralEntriesShareIsNoId)
{
    const QString ref = QStringLiteral("<NtryRef>SAME</NtryRef>");
    const QString own = QStringLiteral("<AcctSvcrRef>OWN</AcctSvcrRef>");
    const BankStatement s =
        read(camt("02", statement(entry("1.00", "CRDT", kBooked + ref) + entry("2.00", "CRDT", kBooked + ref) +
                                  entry("3.00", "CRDT", kBooked + ref + own))))
            .first();
    ASSERT_EQ(s.entries.size(), 3);
    // SAME appears on several entries, so none of them keeps it; the third also carries the unique
    // AcctSvcrRef OWN, which becomes its id.
    EXPECT_EQ(s.entries[0].bankId, "");
    EXPECT_EQ(s.entries[1].bankId, "");
    EXPECT_EQ(s.entries[2].bankId, "OWN");
}

TEST(CamtReader, NeverResolvesEntitiesOfADocumentType)
{
    QTemporaryDir dir;
    const QString secretPath = dir.filePath(QStringLiteral("secret.txt"));
    QFile secret(secretPath);
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("TOPSECRET");
    secret.close();
    // mid(39) drops the generated XML declaration, 38 characters plus its newline, so that the
    // DOCTYPE follows a declaration of its own.
    const QByteArray external =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE Document [<!ENTITY xxe SYSTEM \"file://" + secretPath.toUtf8() + "\">]>\n" +
        camt("02", statement(entry("1.00", "CRDT", kBooked + "<AddtlNtryInf>&xxe;</AddtlNtryInf>"))).mid(39);
    // Eleven nested entities, a to k, each made of ten references to the one before, so &k; would
    // expand to 10^11 characters.
    QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE Document [<!ENTITY a \"aaaaaaaaaa\">";
    for (char level = 'b'; level <= 'k'; ++level)
        laughs += QByteArray("<!ENTITY ") + level + " \"" +
                  QByteArray(10, '&').replace("&", QByteArray("&") + char(level - 1) + ";") + "\">";
    laughs += "]>\n<Document><BkToCstmrStmt><Stmt><Ntry><AddtlNtryInf>&k;</AddtlNtryInf></Ntry></Stmt></BkToCstmrStmt>"
              "</Document>";
    for (const QByteArray& bytes : {external, laughs}) {
        // Detection still accepts both documents, so the refusal must come from the reader, with a
        // message naming DTD and never the file's contents.
        EXPECT_TRUE(looks_like_camt053(bytes));
        try {
            read_camt053(bytes);
            ADD_FAILURE() << "a document type was read";
        } catch (const ArgumentError& e) {
            EXPECT_TRUE(e.message().contains(u"DTD")) << e.what();
            EXPECT_FALSE(e.message().contains(u"TOPSECRET"));
        }
    }
}

TEST(CamtReader, TellsWhatIsWrongWithAFileThatIsNoStatement)
{
    const QByteArray good = camt("02", statement(entry("1.00", "CRDT", kBooked)));
    // 5000 open levels pass the 100-level limit long before the missing end tags are reached.
    QByteArray deep = "<Document><BkToCstmrStmt>";
    for (int i = 0; i < 5000; ++i)
        deep += "<a>";
    const struct {
        const char* name;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"cut short", good.left(good.size() / 2), "This CAMT.053 file is not well-formed XML"},
        {"another message",
         "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.052.001.02\"><BkToCstmrAcctRpt/>"
         "</Document>",
         "This file is not a CAMT.053 bank statement."},
        {"not XML", "Date;Amount\n2024-01-01;1,00\n", "This CAMT.053 file is not well-formed XML"},
        {"nested without end", deep, "nests its elements more than 100 deep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            read_camt053(c.bytes);
            ADD_FAILURE() << "read";
        } catch (const ArgumentError& e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(c.message))) << e.what();
        }
    }
    // A CAMT.053 message without a statement holds no bank statement.
    try {
        read_bank_statements(camt("02", QString()));
        ADD_FAILURE() << "read";
    } catch (const ArgumentError& e) {
        // The message holds no Stmt, so read_bank_statements reports that it holds no statement at
        // all.
        EXPECT_EQ(e.message(), "This file holds no bank statement.");
    }
}

TEST(CamtReader, IsDetectedFromItsContentInAnyEncoding)
{
    const QByteArray utf8 = camt("08", statement(entry("1.00", "CRDT", kBooked)));
    // Detection accepts a prefixed Document with a BkToCstmrStmt child even under another
    // namespace.
    const QByteArray prefixed =
        "<?xml version=\"1.0\"?><ns:Document xmlns:ns=\"urn:example\"><ns:BkToCstmrStmt></ns:BkToCstmrStmt>"
        "</ns:Document>";
    // The declaration is changed to say UTF-16 so it matches the bytes, and the encoder writes a
    // byte-order mark first.
    const QByteArray utf16 =
        QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom)
            .encode(QString::fromUtf8(utf8).replace(QStringLiteral("UTF-8"), QStringLiteral("UTF-16")));
    // Plain UTF-8, UTF-8 after a byte-order mark, the prefixed form and UTF-16LE must all be
    // detected, and the UTF-16 file must also read.
    for (const QByteArray& bytes : {utf8, "\xEF\xBB\xBF" + utf8, prefixed, utf16})
        EXPECT_EQ(detect_statement_format(bytes), StatementFormat::Camt053) << bytes.left(80).toStdString();
    EXPECT_EQ(read_bank_statements(utf16).statements.first().entries.size(), 1);
    // Bytes that break the UTF-8 a byte-order mark promises: detected, then refused by the XML reader.
    const QByteArray broken =
        "\xEF\xBB\xBF" + camt("02", statement(entry("1.00", "CRDT", kBooked + "<AddtlNtryInf>Cafe</AddtlNtryInf>")))
                             .replace("Cafe", "Caf\xE9");
    EXPECT_TRUE(looks_like_camt053(broken));
    EXPECT_THROW(read_camt053(broken), ArgumentError);
    // A CSV header, colon-tagged lines and a camt.054 namespace without BkToCstmrStmt must each be
    // rejected.
    for (const QByteArray& other : {QByteArray("Date,Amount\n"), QByteArray(":20:X\n:25:1\n:60F:C240101EUR1,\n"),
                                    QByteArray("<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.054.001.02\">")})
        EXPECT_FALSE(looks_like_camt053(other)) << other.toStdString();
}
