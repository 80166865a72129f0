// Real CAMT.053 and MT940 files exported by banks, read by detection alone. The folder lives beside the project
// (never copied into it); ZELVO_BANK_STATEMENTS in the environment points elsewhere. Each file's figures were
// checked by hand against the file; where a file states opening and closing balances that its entries do not add
// up to, the file itself is an edited sample (noted at the file).
#include "core/csv/QStringPrinter.h"

#include "finance/statements/BankStatementReader.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

using namespace zelvo;

namespace {

QString statementsFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("ZELVO_BANK_STATEMENTS");
    return fromEnvironment.isEmpty() ? QStringLiteral(ZELVO_BANK_STATEMENTS) : fromEnvironment;
}

struct ExpectedFile {
    const char* path;
    StatementFormat format;
    int statements;
    int entries; // over all statements
    double sum;  // of all entries
    int skipped;
    const char* account; // of the first statement
    const char* currency;
    double closing; // of the last statement
    const char* closingDate;
};

const ExpectedFile kFiles[] = {
    // An excerpt: 3 of the 35 entries its summary counts.
    {"camt053/camtparser-ing__valid_example_with_batch.xml", StatementFormat::Camt053, 1, 3, 2934.26, 0,
     "NL18INGB00012345678", "EUR", 23038.20, "2019-06-23"},
    // Opening 322,152.16 + entries = closing only when reversals keep their indicator's sign.
    {"camt053/camtparser-postfinance__valid_example_v4.xml", StatementFormat::Camt053, 1, 13, 537.61, 0,
     "CH0309000000250090342", "CHF", 322689.77, "2016-04-30"},
    // An excerpt; one entry's amount is in EUR on a CHF account and is left out.
    {"camt053/camtparser-ubs__valid_example_v8.xml", StatementFormat::Camt053, 1, 2, 563.25, 1, "CH1111111111111111111",
     "CHF", 84515.25, "2023-06-20"},
    {"camt053/camtparser-vrbank__valid_example.xml", StatementFormat::Camt053, 1, 4, -10.00, 0,
     "DE14740618130000033626", "EUR", 23.06, "2013-12-27"},
    {"camt053/genkgo__camt053.v2.multi.statement.xml", StatementFormat::Camt053, 2, 2, 1.85, 0, "NL26VAYB8060476890",
     "EUR", 20.00, "2014-12-31"},
    // Anonymised: currency "XXX", and the balances do not match the entries.
    {"camt053/iso20022-postfinance__gcamp6.xml", StatementFormat::Camt053, 1, 5, 13010.00, 0, "CH2609000000924238861",
     "XXX", 10000.00, "2017-01-31"},
    {"camt053/iso20022-raiffeisen__davider80.xml", StatementFormat::Camt053, 1, 16, -3679.85, 0,
     "CHxxxxxxxxxxxxxxxxxxx", "CHF", 5753.46, "2017-04-11"},
    {"camt053/iso20022__camt053.xml", StatementFormat::Camt053, 1, 1, 1284.30, 0, "0035-2915203-10-000", "CHF", 2116.31,
     "2023-01-25"},
    {"camt053/iso20022__simple.xml", StatementFormat::Camt053, 1, 4, -181.01, 0, "LT000000000000000000", "EUR", 125.52,
     "2015-12-31"},
    // A test file whose balances match neither reading of its reversal.
    {"camt053/oca__test-camt053", StatementFormat::Camt053, 1, 3, -12.99, 0, "NL77ABNA0574908765", "EUR", 15121.12,
     "2014-01-05"},
    {"camt053/oca__test-camt053-txdtls", StatementFormat::Camt053, 1, 1, 3483.00, 0, "CH1111000000123456789", "CHF",
     79443.15, "2017-03-23"},
    {"mt940/jejikmt940-sparkasse__sparkasse.txt", StatementFormat::Mt940, 2, 2, -40.00, 0, "87052000/123456789", "EUR",
     154.57, "2019-02-19"},
    {"mt940/jejikmt940-volksbank__volksbankenraiffeisenbanken.txt", StatementFormat::Mt940, 8, 12, 745.00, 0,
     "66642399/93387", "EUR", 3830.00, "2020-03-10"},
    {"mt940/mt940rs-danske__MT940_DK_Example.sta", StatementFormat::Mt940, 15, 89, 1372452.77, 0, "DABADKKK/1234567890",
     "DKK", 3851379.47, "2009-10-20"},
    {"mt940/mt940rs-danske__MT940_NO_Example.sta", StatementFormat::Mt940, 13, 24, 2382649.02, 0,
     "DABADKKK/1111.11.11111", "NOK", 96755600.22, "2010-04-16"},
    {"mt940/mt940rs-danske__MT940_SE_Example.sta", StatementFormat::Mt940, 12, 103, 10528395.60, 0,
     "DABADKKK/1111-11-11111", "SEK", 12988743.24, "2009-10-20"},
    {"mt940/oca-brd__test-brd.940", StatementFormat::Mt940, 1, 2, -213.36, 0, "RO56BRDE360SV52474653600", "EUR",
     3671.88, "2016-05-17"},
    {"mt940/oca-rabo__test-rabo.swi", StatementFormat::Mt940, 4, 2, 365.39, 0, "NL34RABO0142623393 EUR", "EUR", 4798.91,
     "2014-01-07"},
    {"mt940/phpmt940-asn__sample", StatementFormat::Mt940, 7, 3, -2081.78, 0, "NL53ASNB0781269733", "EUR", 11208.56,
     "2020-01-08"},
    {"mt940/phpmt940-bunq__sample", StatementFormat::Mt940, 1, 111, -26.67, 0, "NL10BUNQ2290325473 EUR", "EUR", 5.66,
     "2019-05-31"},
    // Edited sample: opening and closing 0 around a debit of 20,000.
    {"mt940/phpmt940-hsbc__sample", StatementFormat::Mt940, 1, 1, -20000.00, 0, "808XXXXXX292", "HKD", 0.00,
     "2012-03-29"},
    {"mt940/phpmt940-zenith__sample", StatementFormat::Mt940, 1, 8, -3743.91, 0, "1014365930", "NGN", 2469.14,
     "2020-11-30"},
    // Edited sample: the second opening balance is not the first closing one.
    {"mt940/wolph-abnamro__abnamro.sta", StatementFormat::Mt940, 2, 10, -345.93, 0, "517852257", "EUR", 1849.75,
     "2011-05-24"},
    {"mt940/wolph-betterplace__sepa_mt9401.sta", StatementFormat::Mt940, 26, 97, -9269135.90, 0,
     "50880050/0194774600888", "EUR", 50.05, "2007-09-04"},
    // Edited sample: the statement's own totals line disagrees with its entries.
    {"mt940/wolph-ing__ing.sta", StatementFormat::Mt940, 1, 7, -45.59, 0, "0001234567", "EUR", 3.47, "2010-07-23"},
    {"mt940/wolph-mbank__mt940.sta", StatementFormat::Mt940, 1, 3, 0.03, 0, "PL29114010810000267002001002", "PLN", 0.43,
     "2017-01-19"},
    // Edited sample: the second statement is off by 0.20.
    {"mt940/wolph-postfinance__postfinance.sta", StatementFormat::Mt940, 2, 4, 159.40, 0, "123456789", "CHF", 159.60,
     "2014-04-07"},
    // Written in a DOS code page, read as Windows-1252; anonymised amounts that do not add up.
    {"mt940/wolph-raiffeisenhu__raiffeisen-cmi.sta", StatementFormat::Mt940, 1, 7, -1012213.50, 0,
     "UBRTHUHB/123456789150ABCDEF002/HUF", "HUF", 25281687.60, "2018-04-17"},
    {"mt940/zilverline__two_accounts.txt", StatementFormat::Mt940, 4, 3, -6348.75, 0, "1567.50.961EUR", "EUR", 238.00,
     "2012-10-29"},
};

// Single entries that show a rule: a reversal, a batch, a booking date, a payee from each shape of details.
struct ExpectedEntry {
    const char* path;
    qsizetype line;
    const char* date;
    double amount;
    const char* payee;
    const char* bankId;
};

const ExpectedEntry kEntries[] = {
    {"camt053/camtparser-postfinance__valid_example_v4.xml", 1907, "2016-04-10", -6.00, "Bernasconi Maria",
     "20160410375244000000000000000082"},
    {"camt053/camtparser-vrbank__valid_example.xml", 260, "2013-12-27", -6.00, "Testkonto Nummer 1",
     "2013122711513230000"},
    {"camt053/iso20022__simple.xml", 82, "2015-12-31", -0.29, "AB DNB Bankas", "FC1261858984"},
    {"camt053/iso20022-raiffeisen__davider80.xml", 54, "2017-04-01", -905.30, "", "210564431020000000024556150000"},
    {"camt053/oca__test-camt053", 113, "2014-01-05", -664.05, "Test Customer", ""},
    {"mt940/jejikmt940-sparkasse__sparkasse.txt", 5, "2019-02-18", -20.00, "ARAL AG", ""},
    {"mt940/wolph-betterplace__sepa_mt9401.sta", 19, "2007-09-04", -204.88, "", ""},
    {"mt940/mt940rs-danske__MT940_DK_Example.sta", 15, "2009-09-30", -2214.00, "", "nota"},
    {"mt940/phpmt940-bunq__sample", 175, "2019-05-02", 0.61, "WWW.ROUTERHOSTING.COM", ""},
    {"mt940/zilverline__two_accounts.txt", 6, "2012-09-18", -6098.75, "Belastingdienst Apeldoor", "P002445588"},
    {"mt940/phpmt940-hsbc__sample", 5, "2012-03-29", -20000.00, "", "6128522200250001"},
};

QByteArray bytesOf(const QString& path)
{
    QFile file(statementsFolder() + u'/' + path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void print(const QString& path, const BankStatementFile& file)
{
    std::cout << path.toStdString() << ": " << statement_format_name(file.format).toStdString() << '\n';
    for (const BankStatement& s : file.statements) {
        double sum = 0;
        for (const BankStatementEntry& e : s.entries)
            sum += e.amount;
        std::cout << "  " << s.account.toStdString() << ' ' << s.currency.toStdString() << ": " << s.entries.size()
                  << " entries, sum " << QString::number(sum, 'f', 2).toStdString();
        if (!s.entries.isEmpty())
            std::cout << ", " << s.entries.first().date.toStdString() << " .. " << s.entries.last().date.toStdString();
        if (s.closingBalance)
            std::cout << ", closing " << QString::number(*s.closingBalance, 'f', 2).toStdString() << " on "
                      << s.closingDate.toStdString();
        std::cout << '\n';
        for (const SkippedStatementEntry& skipped : s.skipped)
            std::cout << "    left out, line " << skipped.line << ": " << skipped.reason.toStdString() << '\n';
    }
}

} // namespace

TEST(CamtMt940RealFiles, EveryFileReadsRightByDetectionAlone)
{
    if (!QDir(statementsFolder()).exists())
        GTEST_SKIP() << "no folder of real statements at " << statementsFolder().toStdString();
    for (const ExpectedFile& expected : kFiles) {
        const QString path = QString::fromLatin1(expected.path);
        SCOPED_TRACE(path.toStdString());
        const BankStatementFile file = read_bank_statements(bytesOf(path));
        print(path, file);
        EXPECT_EQ(file.format, expected.format);
        ASSERT_EQ(file.statements.size(), expected.statements);
        int entries = 0;
        int skipped = 0;
        double sum = 0;
        for (const BankStatement& s : file.statements) {
            entries += static_cast<int>(s.entries.size());
            skipped += static_cast<int>(s.skipped.size());
            for (const BankStatementEntry& e : s.entries) {
                sum += e.amount;
                EXPECT_EQ(e.date.size(), 10) << e.line;
            }
        }
        EXPECT_EQ(entries, expected.entries);
        EXPECT_EQ(skipped, expected.skipped);
        EXPECT_NEAR(sum, expected.sum, 0.005);
        EXPECT_EQ(file.statements.first().account, QLatin1String(expected.account));
        EXPECT_EQ(file.statements.first().currency, QLatin1String(expected.currency));
        ASSERT_TRUE(file.statements.last().closingBalance.has_value());
        EXPECT_NEAR(*file.statements.last().closingBalance, expected.closing, 0.005);
        EXPECT_EQ(file.statements.last().closingDate, QLatin1String(expected.closingDate));
    }
}

TEST(CamtMt940RealFiles, EntriesShowingEachRuleReadAsTheBankMeantThem)
{
    if (!QDir(statementsFolder()).exists())
        GTEST_SKIP() << "no folder of real statements at " << statementsFolder().toStdString();
    for (const ExpectedEntry& expected : kEntries) {
        const QString path = QString::fromLatin1(expected.path);
        SCOPED_TRACE(path.toStdString() + " line " + std::to_string(expected.line));
        const BankStatementFile file = read_bank_statements(bytesOf(path));
        const BankStatementEntry* found = nullptr;
        for (const BankStatement& s : file.statements) {
            for (const BankStatementEntry& e : s.entries) {
                if (e.line == expected.line)
                    found = &e;
            }
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->date, QLatin1String(expected.date));
        EXPECT_NEAR(found->amount, expected.amount, 0.005);
        EXPECT_EQ(found->payee, QString::fromUtf8(expected.payee));
        EXPECT_EQ(found->bankId, QLatin1String(expected.bankId));
    }
}
