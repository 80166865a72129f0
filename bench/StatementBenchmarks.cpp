#include "Benchmarks.h"
#include "Machine.h"

#include "finance/statements/OfxReader.h"

namespace zelvo::bench {

namespace {

// An OFX 1.x bank statement of `count` transactions, as banks write it: a header, one leaf per line, an entity in
// some names, dates with a time and a zone.
QByteArray ofxStatement(int count)
{
    QByteArray bytes = "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nENCODING:USASCII\r\nCHARSET:1252\r\n\r\n"
                       "<OFX><BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STMTRS><CURDEF>USD\r\n"
                       "<BANKACCTFROM><BANKID>031176110<ACCTID>9876<ACCTTYPE>CHECKING</BANKACCTFROM>\r\n"
                       "<BANKTRANLIST><DTSTART>20200101<DTEND>20241231\r\n";
    bytes.reserve(bytes.size() + qsizetype(count) * 230);
    for (int i = 0; i < count; ++i) {
        // Four entries a day, as a busy account has.
        const int day = i / 4 % 28 + 1;
        const int month = i / 112 % 12 + 1;
        bytes += "<STMTTRN>\r\n<TRNTYPE>DEBIT\r\n<DTPOSTED>2024";
        bytes += QByteArray::number(month).rightJustified(2, '0') + QByteArray::number(day).rightJustified(2, '0');
        bytes += "120000.000[-5:EST]\r\n<TRNAMT>-";
        bytes += QByteArray::number(i % 100'000 / 100.0, 'f', 2);
        bytes += "\r\n<FITID>2024" + QByteArray::number(i) + "\r\n<NAME>";
        bytes += i % 7 == 0 ? "Smith &amp; Sons " : "Office Depot #";
        bytes += QByteArray::number(i % 500) + "\r\n<MEMO>POS PURCHASE CARD 1234 REF " + QByteArray::number(i);
        bytes += "\r\n</STMTTRN>\r\n";
    }
    bytes += "</BANKTRANLIST><LEDGERBAL><BALAMT>1234.56<DTASOF>20241231</LEDGERBAL></STMTRS></STMTTRNRS>"
             "</BANKMSGSRSV1></OFX>\r\n";
    return bytes;
}

void benchOfx(BenchContext& context)
{
    const QString name = QStringLiteral("OFX read: 100,000 transactions");
    if (!context.wanted(name))
        return;
    const QByteArray large = ofxStatement(100'000);
    const QByteArray tenth = ofxStatement(10'000);
    qsizetype entries = 0;
    qsizetype tenthEntries = 0;
    // Ten reads of a tenth of the file are the same work if reading is linear in the file's size.
    const PairMs ms = medianPair(
        context.slowRuns, [&] { entries = read_ofx(large).value(0).entries.size(); },
        [&] {
            for (int i = 0; i < 10; ++i)
                tenthEntries = read_ofx(tenth).value(0).entries.size();
        });
    context.add({name + QStringLiteral(" (%1 MB)").arg(large.size() / 1e6, 0, 'f', 1), ms.ours, ms.baseline,
                 Goal::atMostRatio(1.5), entries == 100'000 && tenthEntries == 10'000});
    context.note(QStringLiteral("baseline: ten reads of a 10,000-transaction file"));

    resetPeakResident();
    const qint64 before = residentKiB("VmRSS");
    qint64 peak = 0;
    {
        const QList<BankStatement> statements = read_ofx(large);
        peak = residentKiB("VmHWM");
    }
    context.note(
        QStringLiteral("reading it took up to %L1 MB more memory, the statements included: %2× the file's size")
            .arg((peak - before) / 1024)
            .arg((peak - before) * 1024.0 / large.size(), 0, 'f', 1));
}

} // namespace

void runStatementBenchmarks(BenchContext& context)
{
    context.section(QStringLiteral("Bank statement files"));
    benchOfx(context);
}

} // namespace zelvo::bench
