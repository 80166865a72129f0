/*
 * Times the OFX, CAMT.053 and MT940 statement readers on files generated in memory. Each check
 * compares one read of a 100,000-entry file with ten times the work on a 10,000-entry file, so the
 * ratio goal holds only while reading grows about linearly with size. Each bench also reads
 * resident memory before one read of the large file and its peak after, and notes the growth
 * against the file's size. runStatementBenchmarks opens the section and calls the three benches in
 * turn. Each bench returns at once when context.wanted rejects its name.
 */
#include "Benchmarks.h"
#include "Machine.h"

#include "finance/statements/CamtReader.h"
#include "finance/statements/Mt940Reader.h"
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
    // Reserves an estimate per transaction on top of the header so the appends below rarely
    // reallocate; a low estimate only costs reallocations.
    bytes.reserve(bytes.size() + qsizetype(count) * 230);
    for (int i = 0; i < count; ++i) {
        // Four entries a day, as a busy account has.
        const int day = i / 4 % 28 + 1;
        // Entries fill a 28-day month four a day and wrap after twelve months: i = 450 gives 450 /
        // 4 = 112, 112 % 28 + 1 = day 1, and 450 / 112 = 4, 4 % 12 + 1 = month 5.
        const int month = i / 112 % 12 + 1;
        bytes += "<STMTTRN>\r\n<TRNTYPE>DEBIT\r\n<DTPOSTED>2024";
        bytes += QByteArray::number(month).rightJustified(2, '0') + QByteArray::number(day).rightJustified(2, '0');
        bytes += "120000.000[-5:EST]\r\n<TRNAMT>-";
        // Amounts run from 0.00 to 999.99 with two decimals (i = 12345 writes 123.45), and the
        // minus written just before makes every one a debit.
        bytes += QByteArray::number(i % 100'000 / 100.0, 'f', 2);
        bytes += "\r\n<FITID>2024" + QByteArray::number(i) + "\r\n<NAME>";
        // Every seventh name holds an &amp; entity, so entity decoding stays on the timed path.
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
    // Both files are built before timing starts, so generating them is not part of either median.
    const QByteArray large = ofxStatement(100'000);
    const QByteArray tenth = ofxStatement(10'000);
    qsizetype entries = 0;
    qsizetype tenthEntries = 0;
    // Ten reads of a tenth of the file are the same work if reading is linear in the file's size.
    const PairMs ms = medianPair(
        context.slowRuns, [&] { entries = read_ofx(large).value(0).entries.size(); },
        [&] {
            // tenthEntries is overwritten on each pass, so the check sees only the last read's
            // count.
            for (int i = 0; i < 10; ++i)
                tenthEntries = read_ofx(tenth).value(0).entries.size();
        });
    // The result counts as correct only when the large read yields exactly 100,000 entries and the
    // small one 10,000.
    context.add({name + QStringLiteral(" (%1 MB)").arg(large.size() / 1e6, 0, 'f', 1), ms.ours, ms.baseline,
                 Goal::atMostRatio(1.5), entries == 100'000 && tenthEntries == 10'000});
    context.note(QStringLiteral("baseline: ten reads of a 10,000-transaction file"));

    // The peak is sampled while statements is still in scope, so the high-water mark covers the
    // parse and the statements it returned. The block then frees them.
    resetPeakResident();
    const qint64 before = residentKiB("VmRSS");
    qint64 peak = 0;
    {
        const QList<BankStatement> statements = read_ofx(large);
        peak = residentKiB("VmHWM");
    }
    // Growth is in KiB. For example, 51,200 KiB on a 26,214,400-byte file prints 50 MB and 51,200
    // × 1024 / 26,214,400 = 2.0×.
    context.note(
        QStringLiteral("reading it took up to %L1 MB more memory, the statements included: %2× the file's size")
            .arg((peak - before) / 1024)
            .arg((peak - before) * 1024.0 / large.size(), 0, 'f', 1));
}

// A CAMT.053 statement of the given number of entries, each with its details, as banks write them.
QByteArray camtFile(int entries)
{
    QByteArray bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.08\"><BkToCstmrStmt>"
                       "<GrpHdr><MsgId>1</MsgId></GrpHdr><Stmt><Acct><Id><IBAN>DE02100100109307118603</IBAN></Id>"
                       "<Ccy>EUR</Ccy></Acct>\n";
    // Reserves space for the entries only; the header's bytes are left to the first reallocation.
    bytes.reserve(qsizetype(entries) * 720);
    for (int i = 0; i < entries; ++i) {
        const QByteArray n = QByteArray::number(i);
        // Amounts run from 0.25 to 996.25. Entries with i divisible by three are credits (CRDT)
        // and the rest debits.
        bytes += "<Ntry><Amt Ccy=\"EUR\">" + QByteArray::number(i % 997 + 0.25, 'f', 2) + "</Amt><CdtDbtInd>" +
                 (i % 3 ? "DBIT" : "CRDT") +
                 "</CdtDbtInd><Sts><Cd>BOOK</Cd></Sts><BookgDt><Dt>2024-03-05</Dt></BookgDt><ValDt><Dt>2024-03-05"
                 "</Dt></ValDt><AcctSvcrRef>REF" +
                 n +
                 "</AcctSvcrRef><BkTxCd><Domn><Cd>PMNT</Cd><Fmly><Cd>ICDT</Cd><SubFmlyCd>ESCT</SubFmlyCd></Fmly>"
                 "</Domn></BkTxCd><NtryDtls><TxDtls><Refs><EndToEndId>E2E" +
                 n +
                 "</EndToEndId></Refs><RltdPties><Dbtr><Pty><Nm>Debtor name</Nm></Pty></Dbtr><Cdtr><Pty><Nm>Creditor "
                 "number " +
                 QByteArray::number(i % 100) + "</Nm></Pty></Cdtr></RltdPties><RmtInf><Ustrd>Invoice " + n +
                 " for services rendered in March</Ustrd></RmtInf></TxDtls></NtryDtls></Ntry>\n";
    }
    bytes += "</Stmt></BkToCstmrStmt></Document>\n";
    return bytes;
}

QByteArray mt940File(int entries)
{
    // Holds the reference, account, statement number and opening balance fields the :61:/:86:
    // pairs below follow.
    QByteArray bytes = ":20:STARTUMSE\r\n:25:10020030/1234567890\r\n:28C:00001/001\r\n:60F:C240301EUR100,00\r\n";
    bytes.reserve(qsizetype(entries) * 200);
    for (int i = 0; i < entries; ++i) {
        // The :86: purpose text is split across the ?20 and ?21 subfields in the middle of a word,
        // so the reader has to join subfields to rebuild it.
        bytes += ":61:2403050305" + QByteArray(i % 3 ? "D" : "C") + QByteArray::number(i % 997) + ",25NTRFNONREF//B" +
                 QByteArray::number(i) + "\r\n:86:166?00UEBERWEISUNG?10931?20SVWZ+Invoice " + QByteArray::number(i) +
                 " for serv?21ices rendered in March?32Creditor number " + QByteArray::number(i % 100) + "\r\n";
    }
    // Ends with the closing balance and the "-" line after the last entry.
    bytes += ":62F:C240331EUR90,00\r\n-\r\n";
    return bytes;
}

// Reading ten times the entries takes at most 1.3 times ten times as long (the reading is linear), and the memory
// it takes beside the file's bytes stays near the file's size.
void benchReader(BenchContext& context, const QString& format, QByteArray (*file)(int),
                 QList<BankStatement> (*read)(QByteArrayView))
{
    const QString name = QStringLiteral("Statement files: read %1 of 100,000 entries").arg(format);
    if (!context.wanted(name))
        return;
    const QByteArray small = file(10'000);
    const QByteArray large = file(100'000);
    qsizetype entries = 0;
    // The small file is timed on its own first. Its median times ten becomes the baseline.
    const double smallMs = medianMs(context.slowRuns, [&] { read(small); });
    // Resets the peak just before the large read, so VmHWM afterwards reflects that read rather
    // than the earlier small runs.
    resetPeakResident();
    const qint64 before = residentKiB("VmRSS");
    // Uses Runs {0, 1} rather than slowRuns, the large file's read kept as a single run just
    // before the peak is read.
    const double largeMs = medianMs({0, 1}, [&] { entries = read(large).first().entries.size(); });
    const qint64 peak = residentKiB("VmHWM");
    // With a 40 ms small median the baseline is 400 ms, and the 1.3 goal lets the large read take
    // up to 520 ms.
    context.add({name + QStringLiteral(" (%1 MB, %L2 entries)").arg(large.size() / 1e6, 0, 'f', 1).arg(entries),
                 largeMs, 10 * smallMs, Goal::atMostRatio(1.3), entries == 100'000});
    context.note(QStringLiteral("baseline: ten times the time for 10,000 entries; the read took up to %L1 MB beside "
                                "the file, %2× its size")
                     .arg((peak - before) / 1024)
                     .arg((peak - before) * 1024.0 / large.size(), 0, 'f', 2));
}

} // namespace

void runStatementBenchmarks(BenchContext& context)
{
    context.section(QStringLiteral("Bank statement files"));
    benchOfx(context);
    // The CAMT.053 and MT940 readers share the generic bench; only the generator and reader
    // differ.
    benchReader(context, QStringLiteral("CAMT.053"), camtFile, read_camt053);
    benchReader(context, QStringLiteral("MT940"), mt940File, read_mt940);
}

} // namespace zelvo::bench
