/*
 * Checks how statement bytes are decoded and how a statement file is read from disk.
 * decode_statement_bytes gets the same text in each encoding and must return that text and the
 * name of the encoding it found. read_statement_file is tested across a chunk boundary, on a
 * fallback that decodes the whole file again, and on an empty file. It is also tested on paths it
 * must refuse, each with a CommandError carrying a set message.
 */
#include "QStringPrinter.h"

#include "finance/csv/StatementFile.h"
#include "storage/Error.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelvo;

namespace {

// The sample mixes umlauts with a euro sign, so each encoding is told apart by bytes outside
// ASCII.
const QString kText = QStringLiteral("Buchungstag;Empfänger;Betrag\n10.02.2018;Überweisung €;-10,70\n");

// Writes the bytes to a file in the temporary folder and returns its path; a failed open is
// reported without stopping the test.
QString writeFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

} // namespace

TEST(StatementFile, DecodesEachEncodingStatementsComeIn)
{
    // toLatin1 turns the euro sign, which Latin-1 lacks, into '?', and the next line puts the
    // Windows-1252 byte in its place.
    QByteArray windows1252 = kText.toLatin1();
    windows1252.replace('?', '\x80'); // the euro sign: Windows-1252 has it at 0x80, Latin-1 not at all
    // Both UTF-16 cases are written with a byte-order mark.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* encoding;
    } cases[] = {
        {"UTF-8", kText.toUtf8(), "UTF-8"},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + kText.toUtf8(), "UTF-8 with byte-order mark"},
        {"UTF-16LE", QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom).encode(kText), "UTF-16LE"},
        {"UTF-16BE", QStringEncoder(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom).encode(kText), "UTF-16BE"},
        {"Windows-1252", windows1252, "Windows-1252"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StatementText decoded = decode_statement_bytes(c.bytes);
        // The byte-order mark is not part of the decoded text; it shows only in the encoding name.
        EXPECT_EQ(decoded.text, kText);
        EXPECT_EQ(decoded.encoding, QLatin1String(c.encoding));
    }
    // A UTF-8 character cut short at the end is no UTF-8.
    EXPECT_EQ(decode_statement_bytes("Caf\xC3").encoding, "Windows-1252");
}

TEST(StatementFile, ReadsInChunksAndFallsBackForTheWholeFile)
{
    QTemporaryDir dir;
    // A character across the boundary of the first chunk, and a Latin-1 byte far behind it.
    QByteArray bytes(1024 * 1024 - 1, 'a');
    bytes += "é\n";
    EXPECT_EQ(read_statement_file(writeFile(dir, "utf8.csv", bytes)).text, QString::fromUtf8(bytes));
    bytes += "Caf\xE9\n";
    // The Latin-1 byte is not valid UTF-8, so the whole file is decoded as Windows-1252, not only
    // the later part.
    const StatementText latin = read_statement_file(writeFile(dir, "latin.csv", bytes));
    EXPECT_EQ(latin.encoding, "Windows-1252");
    // The earlier é, decoded again as Windows-1252, becomes its two UTF-8 bytes shown as two
    // characters.
    EXPECT_TRUE(latin.text.endsWith(u"\u00C3\u00A9\nCaf\u00E9\n"));
    // An empty file reads as empty text rather than failing.
    EXPECT_EQ(read_statement_file(writeFile(dir, "empty.csv", {})).text, QString());
}

TEST(StatementFile, RefusesWhatIsNoStatementFile)
{
    QTemporaryDir dir;
    // A file one byte over kMaxStatementFileBytes is enough to be refused for its size.
    const QString large = dir.filePath(QStringLiteral("large.csv"));
    {
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(kMaxStatementFileBytes + 1)); // sparse: takes no disk space
    }
    const struct {
        const char* name;
        QString path;
        QString message;
    } cases[] = {
        {"a device", QStringLiteral("/dev/zero"), QStringLiteral("/dev/zero: not a regular file")},
        {"a folder", dir.path(), dir.path() + QStringLiteral(": not a regular file")},
        {"a missing file", dir.filePath("missing.csv"), dir.filePath("missing.csv") + ": No such file or directory"},
        {"a file over 200 MB", large, large + ": the file is larger than 200 MB, too large for a statement"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // Each path must throw; reaching the next line records a failure.
            read_statement_file(c.path);
            ADD_FAILURE() << "read";
        } catch (const CommandError& error) {
            // The message is the path followed by the reason; for a missing file the reason is the
            // system's text.
            EXPECT_EQ(error.message(), c.message);
        }
    }
}
