#include "TestRateServer.h"

#include "finance/RateLoader.h"
#include "host/commands/ExchangeRateCommand.h"
#include "storage/Database.h"
#include "storage/Error.h"
#include "storage/Migrations.h"
#include "support/TestDatabase.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

using namespace zelvo;
using namespace std::chrono_literals;

namespace {

TestRateServer::Answer ok(const char* body, int delayMs = 0)
{
    TestRateServer::Answer answer;
    answer.body = body;
    answer.delayMs = delayMs;
    return answer;
}

TestRateServer::Answer status(const char* statusLine)
{
    TestRateServer::Answer answer;
    answer.statusLine = statusLine;
    return answer;
}

TestRateServer::Answer silent()
{
    TestRateServer::Answer answer;
    answer.neverAnswer = true;
    return answer;
}

// A database on its own thread and a loader that asks the local TLS server, as the program asks the service.
class RateLoading : public ::testing::Test {
protected:
    RateLoading() { bridge.registerMigrations(QStringLiteral("sqlite:zelvo.db"), builtinMigrations()); }

    ~RateLoading() override
    {
        // A silent server would hold the loader's destructor for the whole time limit.
        server.goAway();
    }

    RateFetcher fetcher() const
    {
        ExchangeRateOptions options;
        options.serviceUrl = server.url();
        options.additionalCaCertificates = {QSslCertificate(TestRateServer::testCertificatePem(), QSsl::Pem)};
        options.timeout = 60s; // never reached: the tests that hang end the wait themselves
        return [options](const QString& base, const QString& target) {
            return fetch_exchange_rate(base, target, options);
        };
    }

    void store(const char* base, double rate)
    {
        database.run([base = QString::fromLatin1(base), rate](Connection& c) { store_rate(c, base, "USD", rate); })
            .waitForFinished();
    }

    std::optional<double> stored(const char* base)
    {
        const std::optional<ExchangeRate> row =
            database.run([base = QString::fromLatin1(base)](Connection& c) { return get_cached_rate(c, base, "USD"); })
                .result();
        return row ? std::optional<double>(row->rate) : std::nullopt;
    }

    // Polls until the server has received n requests (or a generous limit has passed).
    bool waitForRequests(int n)
    {
        const QDeadlineTimer limit(30s);
        while (server.requests().size() < n && !limit.hasExpired())
            QThread::msleep(10);
        return server.requests().size() >= n;
    }

    test::TestDataDir dir;
    SqlBridge bridge{[path = dir.path()] { return std::optional<QString>(path); }};
    Database database{bridge};
    TestRateServer server;
    RateLoader loader{database, fetcher()};
};

} // namespace

TEST_F(RateLoading, FreshRatesWinStoredOnesFillInAndTheRestIsMissing)
{
    store("EUR", 0.5);  // old, replaced by the fresh answer
    store("GBP", 1.25); // the service fails for it: the stored rate is used
    store("AUD", 0.66); // the service's rate is refused by the store: the stored rate is used
    server.setAnswer(status("HTTP/1.1 500 Internal Server Error"));
    server.setAnswerFor("EUR", ok(R"({"rates":{"USD":1.1}})"));
    server.setAnswerFor("JPY", ok(R"({"rates":{"USD":0.0067,"XAU":"n/a","XAG":-1}})")); // bad entries nobody asked for
    server.setAnswerFor("AUD", ok(R"({"rates":{"USD":1e12}})"));
    server.setAnswerFor("NZD", ok(R"({"rates":{"USD":1e12}})"));
    TestRateServer::Answer huge = ok("");
    huge.body = R"({"rates":{"USD":2},"padding":")" + QByteArray(2 * 1024 * 1024, 'x') + R"("})";
    server.setAnswerFor("CHF", huge);

    const RateSet set =
        loader.loadRateSet("USD", {"EUR", "USD", "GBP", "JPY", "EUR", "CHF", "AUD", "NZD", "SEK"}).result();

    EXPECT_EQ(set.rates, (RateMap{{"EUR", 1.1}, {"USD", 1.0}, {"GBP", 1.25}, {"JPY", 0.0067}, {"AUD", 0.66}}));
    EXPECT_EQ(set.missing, (QStringList{"CHF", "NZD", "SEK"}));
    EXPECT_FALSE(set.ready);
    EXPECT_EQ(server.requests().size(), 7); // one per distinct foreign source, none for USD itself
    EXPECT_EQ(stored("EUR"), 1.1);
    EXPECT_EQ(stored("JPY"), 0.0067);
    EXPECT_EQ(stored("GBP"), 1.25);
    EXPECT_EQ(stored("AUD"), 0.66);
    EXPECT_EQ(stored("NZD"), std::nullopt);
    EXPECT_EQ(stored("CHF"), std::nullopt);
}

TEST_F(RateLoading, SetsOfEqualOrNoCurrenciesNeedNoRequest)
{
    EXPECT_EQ(loader.loadRateSet("USD", {}).result().ready, true);
    const RateSet same = loader.loadRateSet("USD", {"USD", "USD"}).result();
    EXPECT_EQ(same.rates, (RateMap{{"USD", 1.0}}));
    EXPECT_TRUE(same.ready);
    EXPECT_EQ(loader.loadRate("EUR", "EUR").result(), 1.0);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(RateLoading, OneRateFallsBackToTheStoredOneElseFailsWithTheServicesError)
{
    store("GBP", 1.25);
    server.setAnswer(status("HTTP/1.1 503 Service Unavailable"));
    EXPECT_EQ(loader.loadRate("GBP", "USD").result(), 1.25);
    try {
        loader.loadRate("CHF", "USD").result();
        FAIL() << "no stored rate: the service's error should come through";
    } catch (const CommandError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("exchange rate API returned 503 Service Unavailable"));
    }

    server.setAnswer(ok(R"({"rates":{"USD":0.9}})"));
    EXPECT_EQ(loader.loadRate("CHF", "USD").result(), 0.9);
    EXPECT_EQ(stored("CHF"), 0.9);
}

TEST_F(RateLoading, ASilentServiceHoldsNoDatabaseOperation)
{
    store("GBP", 1.25);
    server.setAnswer(silent());
    QFuture<RateSet> lookup = loader.loadRateSet("USD", {"GBP", "EUR"});
    ASSERT_TRUE(waitForRequests(2));

    // While both requests hang, the database answers other reads, and the stored rates can be shown.
    EXPECT_EQ(
        database.run([](Connection& c) { return c.selectValue<qint64>("SELECT count(*) FROM channels"); }).result(),
        12);
    const RateSet storedFirst = loader.loadStoredRateSet("USD", {"GBP", "EUR", "USD"}).result();
    EXPECT_EQ(storedFirst.rates, (RateMap{{"GBP", 1.25}, {"USD", 1.0}}));
    EXPECT_EQ(storedFirst.missing, QStringList{"EUR"});
    EXPECT_FALSE(lookup.isFinished());

    server.goAway(); // the service goes away: the stored rate stands in, the other one is missing
    const RateSet set = lookup.result();
    EXPECT_EQ(set.rates, (RateMap{{"GBP", 1.25}}));
    EXPECT_EQ(set.missing, QStringList{"EUR"});
}

TEST_F(RateLoading, TheRequestsOfASetRunAtOnce)
{
    // Each answer comes 3 s after its request. One after another, eight would take 24 s, and the server would
    // never see more than one request waiting.
    const QStringList sources{"EUR", "GBP", "JPY", "CHF", "CAD", "AUD", "SEK", "NOK"};
    server.setAnswer(ok(R"({"rates":{"USD":2}})", 3000));
    QElapsedTimer clock;
    clock.start();
    const RateSet set = loader.loadRateSet("USD", sources).result();
    EXPECT_EQ(set.rates.size(), sources.size());
    EXPECT_TRUE(set.ready);
    EXPECT_EQ(server.maxConcurrentRequests(), sources.size());
    EXPECT_LT(clock.elapsed(), 12000) << "well below 8 x 3 s";
}
