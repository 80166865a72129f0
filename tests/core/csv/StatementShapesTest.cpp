/*
 * Runs one table-driven test that feeds bank statement texts, each encoded as its bank would write
 * it, through decode_statement_bytes and StatementImport. It checks that the preview reads dates,
 * signed amounts and payees with no user choice. Each Shape holds the raw text, the currency and
 * liability flag that form the ImportContext, an encoding that encoded() applies, and the leading
 * preview rows it expects. Only as many preview rows as a shape lists are checked, so later rows
 * of a file may be anything, including left out.
 */
#include "QStringPrinter.h"

#include "finance/csv/StatementFile.h"
#include "finance/csv/StatementImport.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

using namespace zelvo;

namespace {

// One expected preview row: the date as year-month-day text compared with ImportRow::date, the
// amount compared within 1e-9, and the payee compared only when it is non-null.
struct Expected {
    const char* date;
    // Signed as the import should read it, negative for money leaving the account, even where the
    // file writes it unsigned with a separate direction mark or, for a liability, positive.
    double amount;
    const char* payee = nullptr; // checked when given
};

// Byte forms the test can make from the UTF-8 source text; only the bytes reach
// decode_statement_bytes, so the decoder has to tell them apart with no hint.
enum class Encoding { Utf8, Utf8Bom, Latin1, Utf16Bom };

// One real-world statement shape: a line or two as banks write them, and what the import must read from them
// without any manual choice.
struct Shape {
    // Passed to SCOPED_TRACE, so any failure inside the loop names the shape it came from.
    const char* name;
    // Written as a UTF-8 literal and turned into the bytes under test by encoded(); a Latin-1
    // shape must only use characters Latin-1 can hold.
    const char* text;
    // Given to the import as the account currency; shapes rely on it where no value settles the
    // date order, such as the month-first USD file.
    const char* currency;
    // Expected rows in file order; a shape may list fewer than its file holds, as with the file
    // whose descriptions continue on lines of their own.
    QList<Expected> rows;
    // Marks the account as a liability; the card shape expects charges written positive to come
    // out negative and a payment written negative to come out positive.
    bool liability = false;
    // Most shapes are plain UTF-8; only the Latin-1 and the two byte-order-mark shapes set this.
    Encoding encoding = Encoding::Utf8;
};

// Decodes the literal from UTF-8 once, then re-encodes it. Utf8Bom prefixes the three-byte UTF-8
// byte-order mark. Utf16Bom uses QStringEncoder with WriteBom, so the output starts with the
// little-endian mark and each character takes at least two bytes.
QByteArray encoded(const char* text, Encoding encoding)
{
    const QString unicode = QString::fromUtf8(text);
    switch (encoding) {
    case Encoding::Utf8:
        return unicode.toUtf8();
    case Encoding::Utf8Bom:
        return "\xEF\xBB\xBF" + unicode.toUtf8();
    case Encoding::Latin1:
        // QString::toLatin1 turns characters outside Latin-1 into question marks, so this case
        // only keeps text whose letters fit that range.
        return unicode.toLatin1();
    case Encoding::Utf16Bom:
        return QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom).encode(unicode);
    }
    // Reached only for a value outside the four enumerators; empty bytes keep every path returning
    // something.
    return {};
}

} // namespace

// Each shape is a layout the detection must handle alone: preamble lines above the header, no
// header at all, direction in its own column, balance columns beside the amount, continuation
// lines, and a day order inferred from a value, the currency or the run of dates.
TEST(StatementShapes, ReadsRealStatementsWithoutManualChoices)
{
    // Worked readings: in the comma-separated Dutch file the unsigned 1,25 with Af gives -1.25 and
    // 2.000,00 with Bij gives 2000. In the liability card file 45.99 gives -45.99 and -500.00
    // gives 500. In the last shape every first number is at most 12, yet only a day-first reading
    // makes the dates climb one day at a time, so the first row is expected on the first of the
    // month.
    const QList<Shape> shapes = {
        {"German savings bank: preamble, semicolons, decimal comma, Latin-1",
         "\"Kontonummer:\";\"DE12 3456 7890 1234 5678 90\"\n"
         "\"Zeitraum:\";\"01.02.2018 - 28.02.2018\"\n"
         "\"Kontostand vom 28.02.2018:\";\"1.234,56 EUR\"\n"
         "\n"
         "\"Buchungstag\";\"Wertstellung\";\"Buchungstext\";\"Auftraggeber / Begünstigter\";\"Verwendungszweck\";"
         "\"Betrag (EUR)\";\n"
         "\"10.02.2018\";\"10.02.2018\";\"Lastschrift\";\"Stadtwerke\";\"Strom Februar\";\"-10,70\";\n"
         "\"12.02.2018\";\"12.02.2018\";\"Überweisung\";\"Müller\";\"Miete\";\"-1.234,56\";\n",
         "EUR",
         {{"2018-02-10", -10.70, "Stadtwerke"}, {"2018-02-12", -1234.56, "Müller"}},
         false,
         Encoding::Latin1},
        {"German bank: the account's bank name before the counterparty",
         "Bezeichnung Auftragskonto;IBAN Auftragskonto;Bankname Auftragskonto;Buchungstag;Valutadatum;"
         "Name Zahlungsbeteiligter;Buchungstext;Verwendungszweck;Betrag;Waehrung;Saldo nach Buchung\n"
         "Girokonto;DE00123;Musterbank;05.03.2021;05.03.2021;Rewe Markt;Kartenzahlung;Einkauf;-23,99;EUR;1.000,01\n",
         "EUR",
         {{"2021-03-05", -23.99, "Rewe Markt"}}},
        {"Dutch bank: yyyyMMdd dates, Af/Bij direction, unsigned decimal comma",
         "\"Datum\",\"Naam / Omschrijving\",\"Rekening\",\"Tegenrekening\",\"Code\",\"Af Bij\",\"Bedrag (EUR)\","
         "\"Mutatiesoort\",\"Mededelingen\"\n"
         "\"20200213\",\"Albert Heijn\",\"NL01INGB0001\",\"\",\"BA\",\"Af\",\"1,25\",\"Betaalautomaat\",\"Pasvolgnr "
         "1\"\n"
         "\"20200214\",\"Werkgever "
         "BV\",\"NL01INGB0001\",\"NL02\",\"OV\",\"Bij\",\"2.000,00\",\"Overschrijving\",\"\"\n",
         "EUR",
         {{"2020-02-13", -1.25, "Albert Heijn"}, {"2020-02-14", 2000, "Werkgever BV"}}},
        {"Dutch bank, semicolons: Af/Bij in its own column before the amount",
         "Datum;Naam / Omschrijving;Af Bij;Bedrag (EUR)\n20200213;Albert Heijn;Af;1,25\n",
         "EUR",
         {{"2020-02-13", -1.25}}},
        {"UK bank: debit and credit columns, day-first dates no value proves",
         "Date,Description,Debit Amount,Credit Amount\n"
         "10/02/2018,TESCO STORES,12.50,\n"
         "11/02/2018,SALARY,,2000.00\n",
         "GBP",
         {{"2018-02-10", -12.50, "TESCO STORES"}, {"2018-02-11", 2000}}},
        {"UK bank: paid out and paid in, a value proves day first",
         "Date,Type,Description,Paid out,Paid in,Balance\n"
         "03/02/2019,DEB,CAFE,£3.20,,£100.00\n"
         "25/02/2019,BGC,REFUND,,£5.00,£105.00\n",
         "GBP",
         {{"2019-02-03", -3.20, "CAFE"}, {"2019-02-25", 5}}},
        {"US bank: month first from the currency",
         "Date,Description,Amount\n02/10/2018,Starbucks,-4.50\n03/01/2018,Deposit,100\n",
         "USD",
         {{"2018-02-10", -4.50, "Starbucks"}, {"2018-03-01", 100}}},
        {"US bank without a header row",
         "\"02/13/2020\",\"-25.00\",\"*\",\"\",\"PURCHASE AUTHORIZED ON 02/11 SHELL OIL\"\n"
         "\"02/14/2020\",\"1200.00\",\"*\",\"\",\"ONLINE TRANSFER FROM SAVINGS\"\n",
         "USD",
         {{"2020-02-13", -25, "PURCHASE AUTHORIZED ON 02/11 SHELL OIL"}, {"2020-02-14", 1200}}},
        {"card statement: charges positive, two-digit years",
         "Date,Description,Amount\n6/12/15,AMAZON MKTPLACE,45.99\n6/15/15,PAYMENT RECEIVED - THANK YOU,-500.00\n"
         "6/18/15,NETFLIX,9.99\n",
         "USD",
         {{"2015-06-12", -45.99, "AMAZON MKTPLACE"}, {"2015-06-15", 500}},
         true},
        {"French bank",
         "Date opération;Libellé;Montant\n19/04/2019;CB CARREFOUR;-23,45\n20/04/2019;VIR SALAIRE;1 850,00\n",
         "EUR",
         {{"2019-04-19", -23.45, "CB CARREFOUR"}, {"2019-04-20", 1850}}},
        {"Spanish bank with a balance column",
         "Fecha;Concepto;Importe;Saldo\n19/04/2019;Compra tarjeta;-1.234,56;5.000,00\n",
         "EUR",
         {{"2019-04-19", -1234.56, "Compra tarjeta"}}},
        {"Polish bank: commas between cells, decimal comma in quotes",
         "Data operacji,Opis operacji,Kwota,Waluta\n2019-04-19,\"Przelew\",\"-100,50\",PLN\n",
         "PLN",
         {{"2019-04-19", -100.50, "Przelew"}}},
        {"Hungarian bank: dotted dates ending in a dot, blank-grouped amounts",
         "Könyvelés dátuma;Partner neve;Összeg\n2019.04.19.;Tesco;-12 345\n2019.04.20.;Munkabér;250 000\n",
         "HUF",
         {{"2019-04-19", -12345, "Tesco"}, {"2019-04-20", 250000}}},
        {"payment processor: UTC-offset timestamps keep their own date",
         "id,Description,Created (UTC),Amount,Amount Refunded,Currency,Fee,Net\n"
         "ch_1,Invoice 1,2018-02-25 23:30:00 +0000,\"1,000.00\",0.00,usd,29.30,970.70\n",
         "USD",
         {{"2018-02-25", 1000, "Invoice 1"}}},
        {"payment service: Gross beside Fee and Net",
         "Date,Time,TimeZone,Name,Type,Status,Currency,Gross,Fee,Net\n"
         "25/02/2018,23:30:00,GMT,John Smith,Express Checkout Payment,Completed,GBP,-10.00,0.00,-10.00\n",
         "GBP",
         {{"2018-02-25", -10, "John Smith"}}},
        {"a value date before the amount",
         "Value Date,Description,Amount (EUR)\n19/04/2019,Coffee,\"-5,00\"\n20/04/2019,Tea,\"-3,50\"\n",
         "EUR",
         {{"2019-04-19", -5, "Coffee"}, {"2019-04-20", -3.5}}},
        {"signs in every place",
         "Date,Payee,Amount\n2024-01-05,Refund,(12.50)\n2024-01-06,Fee,12.50-\n2024-01-07,Rent,\"-$1,234.56\"\n"
         "2024-01-08,Sale,+$3.00\n",
         "USD",
         {{"2024-01-05", -12.5}, {"2024-01-06", -12.5}, {"2024-01-07", -1234.56}, {"2024-01-08", 3}}},
        {"euro signs before the amount",
         "Datum;Text;Betrag\n01.03.2024;Miete;€ -1.234,56\n02.03.2024;Lohn;€ 2.000,00\n",
         "EUR",
         {{"2024-03-01", -1234.56, "Miete"}, {"2024-03-02", 2000}}},
        {"Swiss apostrophes grouping thousands",
         "Datum;Buchungstext;Betrag\n01.03.2024;Miete;CHF -1'234.50\n02.03.2024;Lohn;5'000.00\n",
         "CHF",
         {{"2024-03-01", -1234.50, "Miete"}, {"2024-03-02", 5000}}},
        {"D/C marks beside an unsigned amount",
         "Date;Amount;D/C;Description\n19.04.2019;12,50;D;Bakery\n20.04.2019;100,00;C;Refund\n",
         "EUR",
         {{"2019-04-19", -12.5, "Bakery"}, {"2019-04-20", 100}}},
        {"Soll/Haben marks",
         "Buchungstag;Umsatz;Soll/Haben;Empfänger\n19.04.2019;12,50;S;Bäckerei\n20.04.2019;7,00;H;Erstattung\n",
         "EUR",
         {{"2019-04-19", -12.5, "Bäckerei"}, {"2019-04-20", 7}}},
        {"Debit/Credit words in a type column",
         "Date,Description,Amount,Transaction Type\n2019-04-19,Bakery,12.50,Debit\n2019-04-20,Refund,3.00,Credit\n",
         "USD",
         {{"2019-04-19", -12.5}, {"2019-04-20", 3}}},
        {"UTF-16 with a byte-order mark, tabs",
         "Date\tDescription\tAmount\n2023-07-01\tCafé\t-3.40\n",
         "EUR",
         {{"2023-07-01", -3.40, "Café"}},
         false,
         Encoding::Utf16Bom},
        {"UTF-8 with a byte-order mark, month names",
         "Date,Merchant,Amount\n05-Mar-2024,Shop,-1.00\n\"March 6, 2024\",Shop,-2.00\n",
         "USD",
         {{"2024-03-05", -1, "Shop"}, {"2024-03-06", -2}},
         false,
         Encoding::Utf8Bom},
        {"US checking: a type column of debits, credits, checks and deposit slips beside a signed amount",
         "Type,Post Date,Description,Amount,Check or Slip #\n"
         "DEBIT,05/18/2016,UPWORK ESCROW,-36.83,\n"
         "CHECK,05/17/2016,CHECK 1234,-400.00,1234\n"
         "CREDIT,05/16/2016,ONLINE TRANSFER FROM SAV,500.00,\n"
         "DSLIP,05/13/2016,DEPOSIT ID NUMBER 1,120.00,\n",
         "USD",
         {{"2016-05-18", -36.83, "UPWORK ESCROW"},
          {"2016-05-17", -400, "CHECK 1234"},
          {"2016-05-16", 500},
          {"2016-05-13", 120}}},
        {"no header: the balance before the transaction ahead of the amount, oldest first",
         "17-06-2022,NL00BANK01,NL99BANK02,J Jansen,EUR,130.44,EUR,223.77,17-06-2022\n"
         "17-06-2022,NL00BANK01,NL11BANK03,Card Services,EUR,354.21,EUR,-200.00,17-06-2022\n"
         "25-06-2022,NL00BANK01,,,EUR,154.21,EUR,-2.20,25-06-2022\n"
         "27-06-2022,NL00BANK01,NL25BANK04,Optimal BV,EUR,152.01,EUR,503.15,27-06-2022\n",
         "EUR",
         {{"2022-06-17", 223.77}, {"2022-06-17", -200}, {"2022-06-25", -2.20}, {"2022-06-27", 503.15}}},
        {"no header: the balance after the transaction ahead of the amount, newest first",
         "19/11/2024,\"+987.50\",\"-12.50\",\"WOOLWORTHS 1234\"\n"
         "18/11/2024,\"+1000.00\",\"+1000.00\",\"Salary ACME\"\n"
         "17/11/2024,\"+0.00\",\"-5.00\",\"COLES 0456\"\n",
         "AUD",
         {{"2024-11-19", -12.50, "WOOLWORTHS 1234"}, {"2024-11-18", 1000}, {"2024-11-17", -5}}},
        {"Dutch bank: the counterparty's name before the description",
         "Rekeningnummer;Transactiedatum;CreditDebet;Bedrag;Tegenrekeninghouder;Omschrijving\n"
         "NL99BANK01;21-06-2019;D;827,75;Gert Janssen;Tresorie\n"
         "NL99BANK01;20-06-2019;C;2500;M Janssen;\n",
         "EUR",
         {{"2019-06-21", -827.75, "Gert Janssen"}, {"2019-06-20", 2500, "M Janssen"}}},
        {"Swiss bank: a description holding the account's own name on every row",
         "Produit;Description;Date de valeur;Description 2;Débit;Crédit;Solde\n"
         "0123 45678901;Compte personnel;31.03.2019;FOO-BAR;10.00;;11'373.94\n"
         "0123 45678901;Compte personnel;28.02.2019;REMB-CASH;;240.00;11'613.94\n"
         "0123 45678901;Compte personnel;27.04.2019;QUUZ-BAZ;200.00;;11'413.94\n",
         "CHF",
         {{"2019-03-31", -10, "FOO-BAR"}, {"2019-02-28", 240, "REMB-CASH"}, {"2019-04-27", -200}}},
        {"an aggregator's export: the account's own name beside the description",
         "Date,Description,Amount,Transaction Type,Account Name\n"
         "6/12/15,Coffee House,4.50,debit,Checking\n"
         "6/13/15,Salary,1500.00,credit,Savings\n",
         "USD",
         {{"2015-06-12", -4.5, "Coffee House"}, {"2015-06-13", 1500, "Salary"}}},
        {"signed money out and unsigned money in side by side, no header",
         "03.11.2025;Lastschrift Post;-25,00;;\n"
         "03.11.2025;Kartenzahlung Tankstelle;-53,00;;\n"
         "10.11.2025;Gutschrift Stadtwerke;;83,16;\n",
         "EUR",
         {{"2025-11-03", -25, "Lastschrift Post"}, {"2025-11-03", -53}, {"2025-11-10", 83.16}}},
        {"a long description broken onto lines of its own below each transaction",
         "Account details for:,Account 666-666\n"
         "Available Balance,\"6,666.66\"\n"
         "\n"
         "Transaction History\n"
         "Transaction date,Value date,Description,Withdrawals (SGD),Deposits (SGD)\n"
         "18/04/2018,18/04/2018,DEBIT PURCHASE,6.66,\n"
         ",,15/04/18 UBER EATS\n"
         "17/04/2018,17/04/2018,CASH WITHDRAWAL ATM,66.66,\n"
         ",,OCBC BRANCH\n"
         "16/04/2018,16/04/2018,SALARY,,1000.00\n"
         ",,ACME PTE LTD\n",
         "SGD",
         {{"2018-04-18", -6.66, "DEBIT PURCHASE"}}},
        {"day-first shown by the order of the dates alone",
         "Date,Description,Amount\n01/02/2018,A,-1\n02/02/2018,B,-1\n03/02/2018,C,-1\n05/02/2018,D,-1\n",
         "USD",
         {{"2018-02-01", -1}}},
    };
    // Shapes share nothing, so each builds its own context and import from scratch.
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        // Every shape gets the same fixed reference year; only the currency and the liability flag
        // vary.
        const ImportContext context{QString::fromLatin1(shape.currency), shape.liability, 2025};
        // Decoding the bytes before StatementImport sees any text means the test covers encoding
        // detection as well as layout and column mapping.
        const StatementImport statement(decode_statement_bytes(encoded(shape.text, shape.encoding)), context);
        // A table problem makes the rows meaningless, so the shape stops here. gtest evaluates the
        // streamed message only when the assertion fails, so problem() is dereferenced only when
        // it holds a value.
        ASSERT_FALSE(statement.table().problem()) << statement.table().problem()->toStdString();
        const ImportPreview preview = statement.preview();
        // The preview may hold more rows than are listed, such as continuation lines or rows the
        // shape does not name; those are not checked.
        ASSERT_GE(preview.rows.size(), shape.rows.size());
        // Preview rows keep file order, so index i pairs the i-th listed expectation with the i-th
        // preview row.
        for (qsizetype i = 0; i < shape.rows.size(); ++i) {
            SCOPED_TRACE(i);
            const ImportRow& row = preview.rows[i];
            const Expected& expected = shape.rows[i];
            // Every listed row must be kept; on failure the message spells out the reason through
            // left_out_reason_text instead of printing an enum value.
            EXPECT_EQ(row.leftOut, LeftOutReason::None) << left_out_reason_text(row.leftOut).toStdString();
            EXPECT_EQ(row.date, QString::fromLatin1(expected.date));
            // ASSERT rather than EXPECT because the amount is dereferenced on the next line.
            ASSERT_TRUE(row.amount.has_value());
            // The tolerance absorbs binary rounding of decimal text; for example, -1.234,56 read
            // from a comma-decimal file need not equal the literal -1234.56 bit for bit.
            EXPECT_NEAR(*row.amount, expected.amount, 1e-9);
            // fromUtf8 because expected payees such as the umlauted ones are UTF-8 literals,
            // whatever encoding the file itself used.
            if (expected.payee) {
                EXPECT_EQ(row.payee, QString::fromUtf8(expected.payee));
            }
        }
    }
}
