// Reads the real OFX, QFX and QIF statements kept beside the project (never copied into it), each by detection
// alone, and compares what each statement adds up to with what was worked out from the file by hand. Skips when the
// folder is missing. ZELVO_BANK_STATEMENTS in the environment points to another copy.
#include "core/csv/QStringPrinter.h"

#include "finance/statements/BankStatementReader.h"
#include "storage/Clock.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

using namespace zelvo;

namespace {

// qEnvironmentVariable returns the build-time macro of the same name only when the variable is
// unset; a variable set to empty gives an empty path.
QString folder() { return qEnvironmentVariable("ZELVO_BANK_STATEMENTS", QStringLiteral(ZELVO_BANK_STATEMENTS)); }

// One statement in one line: account, currency, entries, their sum, first and last date, closing balance and date,
// skipped entries. Sums are rounded to cents so the text compares exactly.
QString summary(const BankStatement& statement)
{
    // Amounts are added as doubles and rounded only once, at the end, when the text is built.
    double sum = 0;
    QString first;
    QString last;
    for (const BankStatementEntry& entry : statement.entries) {
        sum += entry.amount;
        // Dates are compared as text, which orders them correctly because they are yyyy-MM-dd. A
        // statement without entries leaves both dates empty, and the text then shows "..".
        if (first.isEmpty() || entry.date < first)
            first = entry.date;
        if (last.isEmpty() || entry.date > last)
            last = entry.date;
    }
    // The first arg call fills %1 and %2, and each later call fills the lowest placeholders left.
    // For a statement with no entries this gives "account|currency|0|0.00|..|".
    QString text = QStringLiteral("%1|%2|%3|%4|%5..%6|")
                       .arg(statement.account, statement.currency)
                       .arg(statement.entries.size())
                       .arg(std::round(sum * 100) / 100, 0, 'f', 2)
                       .arg(first, last);
    // With no closing balance this part stays empty, which is why many expected lines end in
    // "||skipped".
    if (statement.closingBalance)
        text += QStringLiteral("%1@%2").arg(*statement.closingBalance, 0, 'f', 2).arg(statement.closingDate);
    text += QStringLiteral("|skipped %1").arg(statement.skipped.size());
    return text;
}

// file is relative to the statements folder, format is what detection must report, and statements
// holds one summary per statement in reading order.
struct Expected {
    const char* file;
    StatementFormat format;
    QStringList statements;
};

} // namespace

// Each file is read with no format given, so a wrong detection shows up as a wrong format or wrong
// summaries.
TEST(OfxQifRealFiles, ReadEachFileRightByDetectionAlone)
{
    const QDir dir(folder());
    // Without the folder the test is skipped rather than failed.
    if (!dir.exists())
        GTEST_SKIP() << "no real statements at " << dir.path().toStdString();
    // Two-digit years are read relative to the clock's year.
    FixedClock clock(QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC));
    ScopedClock scoped(clock);

    // An empty field between bars means an empty account, currency or date, or no closing balance.
    // For example "|AUD|2|487.50|2018-12-13..2018-12-14||skipped 0" has no account and no balance.
    // Statements with no entries still appear as lines of their own, so their count and order in
    // the file are checked too.
    const Expected expected[] = {
        // Two STMTRS in one STMTTRNRS, blanks after values, 1252 memos.
        {"ofx1/asgrim-bb__ofxdata-bb-two-stmtrs.ofx",
         StatementFormat::Ofx,
         {
             "455000-5|BRL|0|0.00|..|0.00@2017-03-29|skipped 0",
             "655000-2|BRL|36|-3648.66|2017-03-01..2017-03-27|4555.28@2017-03-29|skipped 0",
         }},
        {"ofx1/asgrim-cmfr__ofxdata-cmfr.ofx",
         StatementFormat::Ofx,
         {
             "XXXXXXXXXX|EUR|42|-13491.59|2016-06-01..2016-06-27|10000.00@2016-06-27|skipped 0",
         }},
        {"ofx1/asgrim__ofxdata-credit-card.ofx",
         StatementFormat::Ofx,
         {
             "1234567891234567|GBP|1|-100.00|2016-08-23..2016-08-23|-500.00@2016-08-23|skipped 0",
         }},
        // No account aggregate and no balance.
        {"ofx1/asgrim__ofxdata-emptyDateTime.ofx",
         StatementFormat::Ofx,
         {
             "|AUD|2|487.50|2018-12-13..2018-12-14||skipped 0",
         }},
        {"ofx1/asgrim__ofxdata-oneline.ofx",
         StatementFormat::Ofx,
         {
             "XXXXXXXXXXX|EUR|8|-1977.10|2016-02-16..2016-07-19|100.00@2016-07-19|skipped 0",
         }},
        // Sixteen card statements of two cards on one line, dotted Intuit tags.
        {"ofx1/fnando-amex__nd-amex-sample.ofx",
         StatementFormat::Ofx,
         {
             "555555555555555|USD|2|-358.40|2013-09-13..2013-09-14|-764.60@2013-09-21|skipped 0",
             "555555555555555|USD|3|-406.20|2013-09-01..2013-09-01|-764.60@2013-09-21|skipped 0",
             "555555555555555|USD|0|0.00|..|-764.60@2013-09-21|skipped 0",
             "555555555555555|USD|1|1108.95|2013-06-28..2013-06-28|-764.60@2013-09-21|skipped 0",
             "555555555555555|USD|5|-1108.95|2013-05-15..2013-05-25|-764.60@2013-09-21|skipped 0",
             "444444444444444|USD|0|0.00|..|0.21@2013-09-21|skipped 0",
             "444444444444444|USD|0|0.00|..|0.21@2013-09-21|skipped 0",
             "444444444444444|USD|1|0.21|2013-07-04..2013-07-04|0.21@2013-09-21|skipped 0",
             "444444444444444|USD|0|0.00|..|0.21@2013-09-21|skipped 0",
             "444444444444444|USD|0|0.00|..|0.21@2013-09-21|skipped 0",
             "444444444444444|USD|0|0.00|..|0.21@2013-09-21|skipped 0",
             "444444444444444|USD|0|0.00|..|0.21@2013-09-21|skipped 0",
             "444444444444444|USD|0|0.00|..|0.21@2013-09-21|skipped 0",
             "444444444444444|USD|0|0.00|..|0.21@2013-09-21|skipped 0",
             "444444444444444|USD|1|84.89|2012-12-16..2012-12-16|0.21@2013-09-21|skipped 0",
             "444444444444444|USD|2|-84.89|2012-11-25..2012-11-25|0.21@2013-09-21|skipped 0",
         }},
        {"ofx1/fnando-bb__bb.ofx",
         StatementFormat::Ofx,
         {
             "12345-6|BRL|81|6592.75|2010-08-26..2010-10-25|6529.19@2010-10-25|skipped 0",
         }},
        // Comma decimals; a balance dated 00000000 is left out.
        {"ofx1/fnando-bradesco__bradesco.ofx",
         StatementFormat::Ofx,
         {
             "34545|BRL|6|-2166.81|2015-07-30..2015-07-30||skipped 1",
         }},
        {"ofx1/fnando-citi__creditcard.ofx",
         StatementFormat::Ofx,
         {
             "XXXXXXXXXXXX1111|USD|3|-20.16|2007-05-10..2007-05-26|-1111.01@2007-06-23|skipped 0",
         }},
        // Closing tags that do not match (<DTUSER>...</DTPOSTED>), PAYEE written as text.
        {"ofx1/fnando__sample.ofx",
         StatementFormat::Ofx,
         {
             "03227113109|BRL|36|-3896.56|2009-10-09..2009-11-03|598.44@2009-11-01|skipped 0",
         }},
        {"ofx1/ledgerautosync__accented_characters_latin1.ofx",
         StatementFormat::Ofx,
         {
             "1452687~7|USD|1|-58.73|2014-09-20..2014-09-20|100.99@2014-09-20|skipped 0",
         }},
        {"ofx1/nodeofx__example1.ofx",
         StatementFormat::Ofx,
         {
             "1234567-00|NZD|5|-173.11|2012-01-04..2012-09-28|4225.79@2012-10-04|skipped 0",
         }},
        {"ofx1/ofxparse__bank_medium.ofx",
         StatementFormat::Ofx,
         {
             "12300 000012345678|CAD|3|-345.27|2009-04-01..2009-04-03|382.34@2009-05-23|skipped 0",
         }},
        {"ofx1/ofxparse__checking.ofx",
         StatementFormat::Ofx,
         {
             "1452687~7|USD|3|-59.50|2011-03-31..2011-04-07|100.99@2013-05-25|skipped 0",
         }},
        // Empty CURDEF, FITID and balance.
        {"ofx1/ofxparse__ofx-v102-empty-tags.ofx",
         StatementFormat::Ofx,
         {
             "12345678||1|12.34|2018-05-07..2018-05-07||skipped 0",
         }},
        // Card payments and refunds positive as written.
        {"ofx1/ofxrb-capitalone__credit_card_statement_102.ofx",
         StatementFormat::Ofx,
         {
             "1234123412341234|USD|6|3606.14|2006-06-08..2006-07-03|-3990.52@2006-07-08|skipped 0",
         }},
        {"ofx1/ofxsharp-itau__itau.ofx",
         StatementFormat::Ofx,
         {
             "9999999999|BRL|3|-644.44|2013-12-09..2013-12-10|-9999.99@2014-03-04|skipped 0",
         }},
        {"ofx1/ofxtools__br_nubank_cc.ofx",
         StatementFormat::Ofx,
         {
             "11111111-UUID-UUID-UUID-111111111111|BRL|6|-1280.91|2024-03-22..2024-03-23|-1280.91@2024-03-25|skipped 0",
         }},
        {"ofx2/asgrim__ofx-multiple-accounts-xml.ofx",
         StatementFormat::Ofx,
         {
             "54658222458596|GBP|0|0.00|..|43.01@2014-07-17|skipped 0",
             "546582659855|GBP|2|496.02|2014-07-16..2014-07-17|3000.25@2014-05-11|skipped 0",
             "21252344525548|GBP|1|18.70|2014-07-01..2014-07-01|11728.56@2014-07-17|skipped 0",
         }},
        // An XML header over SGML leaves.
        {"ofx2/ofxparse-anz__anzcc.ofx",
         StatementFormat::Ofx,
         {
             "1234123412341234|AUD|1|-5.50|2017-05-08..2017-05-08|-123.45@2017-05-10|skipped 0",
         }},
        {"ofx2/ofxparse-suncorp__suncorp.ofx",
         StatementFormat::Ofx,
         {
             "123456789|AUD|1|-16.85|2013-12-15..2013-12-15|1234.12@2013-12-15|skipped 0",
         }},
        {"qfx/nodeofx-ally__example-xml.qfx",
         StatementFormat::Ofx,
         {
             "XXXXXXXXXX|USD|1|0.84|2016-12-15..2016-12-15|1025.23@2017-01-04|skipped 0",
         }},
        // A balance time of 04:82 does not change its day.
        {"qfx/redsimporters-capitalone__360Checking.qfx",
         StatementFormat::Ofx,
         {
             "9876|USD|4|1233.55|2023-01-12..2023-02-28|4321.98@2023-03-10|skipped 0",
         }},
        // Accounts listed under AutoSwitch, then each with its list; opening balances set nothing; the
        // investment accounts are no bank statements.
        {"qif/financeqif__test.qif",
         StatementFormat::Qif,
         {
             "Asset||1|25000.00|2006-01-10..2006-01-10||skipped 0",
             "Bank||5|1265.00|2006-01-10..2006-03-17||skipped 0",
             "Cash||0|0.00|..||skipped 0",
             "Credit Card||0|0.00|..||skipped 0",
             "Liability||0|0.00|..||skipped 0",
         }},
        // No day over 12: month first, as Quicken writes.
        {"qif/qif2json__normalTransactions.qif",
         StatementFormat::Qif,
         {
             "||3|-935.00|1994-06-01..1994-06-03||skipped 0",
         }},
        {"qif/quiffen__test.qif",
         StatementFormat::Qif,
         {
             "||5|-35.50|2020-02-10..2020-02-14||skipped 0",
         }},
        {"qif/rustqif-amex__amex.qif",
         StatementFormat::Qif,
         {
             "||7|-58.40|2023-11-23..2023-11-25||skipped 0",
         }},
        // Two-digit years, day first.
        {"qif/rustqif-cic__cic.qif",
         StatementFormat::Qif,
         {
             "||12|441.58|2020-05-19..2020-07-13||skipped 0",
         }},
        {"qif/rustqif-monzo__monzo.qif",
         StatementFormat::Qif,
         {
             "||13|558.45|2018-08-27..2018-08-30||skipped 0",
         }},
        // Grouped and signed amounts, a one-digit month, numbers on splits.
        {"qif/rustqif__nasty.qif",
         StatementFormat::Qif,
         {
             "||6|-9985912.78|1982-11-01..2018-08-28||skipped 0",
         }},
    };
    for (const Expected& e : expected) {
        // The file path labels every failure in this iteration.
        SCOPED_TRACE(e.file);
        QFile file(dir.filePath(QString::fromLatin1(e.file)));
        // ASSERT leaves the whole test, so a missing or unreadable file stops the files after it
        // from being checked.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Only the bytes are passed; the format and all statements come from the reader's own
        // detection.
        const BankStatementFile read = read_bank_statements(file.readAll());
        EXPECT_EQ(read.format, e.format);
        QStringList statements;
        for (const BankStatement& statement : read.statements)
            statements.append(summary(statement));
        // The lists are compared whole, so an extra, missing or reordered statement fails just
        // like a wrong sum.
        EXPECT_EQ(statements, e.statements);
    }
}

// Prints what each file reads as, for reading by eye against the file: ZELVO_PRINT_STATEMENTS=1.
TEST(OfxQifRealFiles, PrintWhatEachFileReadsAs)
{
    const QDir dir(folder());
    // Runs only when the folder exists and ZELVO_PRINT_STATEMENTS is set and not empty.
    if (!dir.exists() || qEnvironmentVariableIsEmpty("ZELVO_PRINT_STATEMENTS"))
        GTEST_SKIP();
    // The same fixed clock as the test above, so two-digit years print as they are checked there.
    FixedClock clock(QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC));
    ScopedClock scoped(clock);
    // The four subfolders come in fixed order, and within each one only plain files, sorted by
    // name; nested folders are not entered.
    for (const QString& sub :
         {QStringLiteral("ofx1"), QStringLiteral("ofx2"), QStringLiteral("qfx"), QStringLiteral("qif")}) {
        for (const QString& name : QDir(dir.filePath(sub)).entryList(QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(sub + u'/' + name));
            // A file that cannot be opened is passed over without a line of output.
            if (!file.open(QIODevice::ReadOnly))
                continue;
            std::cout << (sub + u'/' + name).toStdString() << '\n';
            // An error in one file is printed under its name and the loop goes on to the next
            // file.
            try {
                const BankStatementFile read = read_bank_statements(file.readAll());
                std::cout << "  " << statement_format_name(read.format).toStdString() << '\n';
                for (const BankStatement& statement : read.statements) {
                    std::cout << "  " << summary(statement).toStdString() << '\n';
                    for (const SkippedStatementEntry& skipped : statement.skipped)
                        std::cout << "    skipped line " << skipped.line << ": " << skipped.reason.toStdString()
                                  << '\n';
                    // The value "entries" also prints each entry's line, date, amount, payee,
                    // description, bank id and check number. Any other non-empty value prints only
                    // summaries and skipped lines.
                    if (qEnvironmentVariable("ZELVO_PRINT_STATEMENTS") == u"entries") {
                        for (const BankStatementEntry& entry : statement.entries)
                            std::cout << "    " << entry.line << ' ' << entry.date.toStdString() << ' ' << entry.amount
                                      << " [" << entry.payee.toStdString() << "] [" << entry.description.toStdString()
                                      << "] id=" << entry.bankId.toStdString()
                                      << " no=" << entry.checkNumber.toStdString() << '\n';
                    }
                }
            } catch (const std::exception& error) {
                std::cout << "  error: " << error.what() << '\n';
            }
        }
    }
}
