#include "QStringPrinter.h"

#include "finance/csv/StatementFile.h"
#include "finance/csv/StatementImport.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

using namespace zelvo;

namespace {

struct Expected {
    const char* date;
    double amount;
    const char* payee = nullptr; // checked when given
};

enum class Encoding { Utf8, Utf8Bom, Latin1, Utf16Bom };

// One real-world statement shape: a line or two as banks write them, and what the import must read from them
// without any manual choice.
struct Shape {
    const char* name;
    const char* text;
    const char* currency;
    QList<Expected> rows;
    bool liability = false;
    Encoding encoding = Encoding::Utf8;
};

QByteArray encoded(const char* text, Encoding encoding)
{
    const QString unicode = QString::fromUtf8(text);
    switch (encoding) {
    case Encoding::Utf8:
        return unicode.toUtf8();
    case Encoding::Utf8Bom:
        return "\xEF\xBB\xBF" + unicode.toUtf8();
    case Encoding::Latin1:
        return unicode.toLatin1();
    case Encoding::Utf16Bom:
        return QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom).encode(unicode);
    }
    return {};
}

} // namespace

TEST(StatementShapes, ReadsRealStatementsWithoutManualChoices)
{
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
        {"day-first shown by the order of the dates alone",
         "Date,Description,Amount\n01/02/2018,A,-1\n02/02/2018,B,-1\n03/02/2018,C,-1\n05/02/2018,D,-1\n",
         "USD",
         {{"2018-02-01", -1}}},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const ImportContext context{QString::fromLatin1(shape.currency), shape.liability, 2025};
        const StatementImport statement(decode_statement_bytes(encoded(shape.text, shape.encoding)), context);
        ASSERT_FALSE(statement.table().problem()) << statement.table().problem()->toStdString();
        const ImportPreview preview = statement.preview();
        ASSERT_GE(preview.rows.size(), shape.rows.size());
        for (qsizetype i = 0; i < shape.rows.size(); ++i) {
            SCOPED_TRACE(i);
            const ImportRow& row = preview.rows[i];
            const Expected& expected = shape.rows[i];
            EXPECT_EQ(row.leftOut, LeftOutReason::None) << left_out_reason_text(row.leftOut).toStdString();
            EXPECT_EQ(row.date, QString::fromLatin1(expected.date));
            ASSERT_TRUE(row.amount.has_value());
            EXPECT_NEAR(*row.amount, expected.amount, 1e-9);
            if (expected.payee) {
                EXPECT_EQ(row.payee, QString::fromUtf8(expected.payee));
            }
        }
    }
}
