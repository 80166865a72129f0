/*
 * Checks how program settings are loaded from their file in the test data directory. A missing
 * file yields the default exchange-rate service, and reading never creates the file. Content that
 * is not usable also falls back to the default, and the file's bytes stay exactly as written. Each
 * table case writes its content into a fresh directory, loads the settings, and then compares the
 * file against the bytes it wrote.
 */
#include "host/ProgramSettings.h"
#include "support/TestDatabase.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace zelvo;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file and an empty one read
// back the same.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(ProgramSettings, AMissingFileGivesTheDefaults)
{
    test::TestDataDir dir;
    EXPECT_EQ(ProgramSettings::load().exchangeRateService, QUrl(QStringLiteral("https://api.frankfurter.dev")));
    EXPECT_FALSE(QFile::exists(dir.filePath(ProgramSettings::fileName))); // reading never creates it
}

TEST(ProgramSettings, UnusableContentGivesTheDefaultAndIsLeftAsItIs)
{
    const QUrl fallback = ProgramSettings::defaultExchangeRateService();
    const struct {
        const char* name;
        QByteArray content;
        QUrl expected;
    } cases[] = {
        {"custom service", R"({"exchangeRateServiceUrl": "https://rates.example.test/api", "other": 1})",
         QUrl(QStringLiteral("https://rates.example.test/api"))},
        {"not JSON", "exchangeRateServiceUrl=https://x.test", fallback},
        {"truncated", R"({"exchangeRateServiceUrl": "https://x.te)", fallback},
        {"a list", R"(["https://x.test"])", fallback},
        {"plain http", R"({"exchangeRateServiceUrl": "http://rates.example.test"})", fallback},
        {"no host", R"({"exchangeRateServiceUrl": "https://"})", fallback},
        {"with a query", R"({"exchangeRateServiceUrl": "https://x.test/?key=1"})", fallback},
        {"not text", R"({"exchangeRateServiceUrl": 42})", fallback},
        {"empty", "", fallback},
    };
    for (const auto& c : cases) {
        // A new directory per case, so each load sees only this case's file and no earlier case's
        // content.
        test::TestDataDir dir;
        const QString path = dir.filePath(ProgramSettings::fileName);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        file.close();
        EXPECT_EQ(ProgramSettings::load().exchangeRateService, c.expected) << c.name;
        // Byte equality shows that load neither rewrote nor removed even refused content. For the
        // "empty" case this cannot tell an empty file from a deleted one, because readAll gives an
        // empty array for both.
        EXPECT_EQ(readAll(path), c.content) << c.name;
    }
}
