/*
 * Exercises fetch_exchange_rate against a local HTTPS test server whose reply each test scripts,
 * and checks httpReasonPhrase on its own. The fixture builds options that point at that server and
 * trust its certificate. It turns each call's rate or CommandError into one comparable string and
 * lets tests set the status line and body to send. Tests then check that string together with the
 * request paths the server recorded. They cover status and parse failures, body limits, timeouts,
 * cancellation, TLS and scheme checks, query encoding, calls off the main thread and reading the
 * address from the settings file.
 */
#include "TestRateServer.h"

#include "host/ProgramSettings.h"
#include "host/commands/ExchangeRateCommand.h"
#include "storage/Error.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <thread>

using namespace zelvo;
using namespace std::chrono_literals;

namespace {

class ExchangeRateCommand : public ::testing::Test {
protected:
    // Trusts the test certificate, as the program trusts the system's authorities.
    ExchangeRateOptions options() const
    {
        ExchangeRateOptions options;
        options.serviceUrl = server.url();
        options.additionalCaCertificates = {QSslCertificate(TestRateServer::testCertificatePem(), QSsl::Pem)};
        // 15 s is far more than a local reply needs; the tests about timing set their own limit.
        options.timeout = 15s;
        return options;
    }

    // The error text of a failing call, or the rate as text when it did not fail.
    QString outcome(const QString& base, const QString& target, const ExchangeRateOptions& with)
    {
        try {
            // Success and failure share one string shape, so a table case can hold a single
            // expected text.
            return QStringLiteral("rate %1").arg(fetch_exchange_rate(base, target, with));
        } catch (const CommandError& error) {
            return error.message();
        }
    }
    QString outcome(const char* base = "USD", const char* target = "EUR")
    {
        // Defaults to asking for USD to EUR with the standard options, the pair most tests use.
        return outcome(QString::fromLatin1(base), QString::fromLatin1(target), options());
    }

    void answer(QByteArray statusLine, QByteArray body)
    {
        TestRateServer::Answer reply;
        reply.statusLine = std::move(statusLine);
        reply.body = std::move(body);
        server.setAnswer(reply);
    }

    TestRateServer server;
};

// A well-formed reply with two rates, so tests can ask for either target.
const QByteArray okBody = R"({"amount":1.0,"base":"USD","date":"2025-05-02","rates":{"EUR":0.92,"GBP":0.79}})";

} // namespace

TEST_F(ExchangeRateCommand, ReadsTheTargetsRateFromOneGetOfLatest)
{
    answer("HTTP/1.1 200 OK", okBody);
    EXPECT_EQ(outcome("USD", "EUR"), QStringLiteral("rate 0.92"));
    // Exactly one request is made, carrying the base and the single target as query values on the
    // latest path.
    EXPECT_EQ(server.requests(), QStringList{QStringLiteral("/v1/latest?base=USD&symbols=EUR")});
}

TEST_F(ExchangeRateCommand, EqualCodesGiveOneWithoutARequestButCaseCounts)
{
    answer("HTTP/1.1 200 OK", R"({"rates":{"EUR":0.5}})");
    EXPECT_EQ(fetch_exchange_rate(QStringLiteral("EUR"), QStringLiteral("EUR"), options()), 1.0);
    // Not even the settings are needed: an unreachable service changes nothing.
    ExchangeRateOptions nowhere = options();
    nowhere.serviceUrl = QUrl(QStringLiteral("https://127.0.0.1:1"));
    EXPECT_EQ(fetch_exchange_rate(QStringLiteral("JPY"), QStringLiteral("JPY"), nowhere), 1.0);
    // Neither same-code call reached the server.
    EXPECT_TRUE(server.requests().isEmpty());

    // Codes compare case-sensitively, so "eur" and "EUR" differ and a request goes out with the
    // base exactly as typed.
    EXPECT_EQ(outcome("eur", "EUR"), QStringLiteral("rate 0.5"));
    EXPECT_EQ(server.requests(), QStringList{QStringLiteral("/v1/latest?base=eur&symbols=EUR")});
}

TEST_F(ExchangeRateCommand, EachFailureHasItsText)
{
    // The status line's own phrase is replaced by the standard one for the code, an error reply's
    // body is never parsed, and only the target's rate is validated.
    const struct {
        const char* name;
        QByteArray statusLine;
        QByteArray body;
        const char* expected; // the whole text, or its start when it ends in "…"
    } cases[] = {
        {"not found", "HTTP/1.1 404 Nope", "missing", "exchange rate API returned 404 Not Found"},
        {"server error", "HTTP/1.1 500 Oops", R"({"rates":{"EUR":1}})",
         "exchange rate API returned 500 Internal Server Error"},
        {"too many", "HTTP/1.1 429 Slow Down", "", "exchange rate API returned 429 Too Many Requests"},
        {"unknown status", "HTTP/1.1 599 Whatever", "", "exchange rate API returned 599 <unknown status code>"},
        {"html", "HTTP/1.1 200 OK", "<html><body>Service moved</body></html>", "failed to parse response: …"},
        {"empty body", "HTTP/1.1 200 OK", "", "failed to parse response: …"},
        {"a list", "HTTP/1.1 200 OK", "[1, 2]", "failed to parse response: expected a JSON object"},
        {"no rates", "HTTP/1.1 200 OK", R"({"base":"USD"})", "failed to parse response: missing member \"rates\""},
        {"rates a list", "HTTP/1.1 200 OK", R"({"rates":[0.92]})",
         "failed to parse response: member \"rates\" is not an object"},
        {"rate a string", "HTTP/1.1 200 OK", R"({"rates":{"EUR":"0.92"}})",
         "failed to parse response: rate of EUR is not a number"},
        {"another code's bad rate is ignored", "HTTP/1.1 200 OK", R"({"rates":{"EUR":0.92,"GBP":null,"JPY":-1}})",
         "rate 0.92"},
        {"zero rate", "HTTP/1.1 200 OK", R"({"rates":{"EUR":0}})",
         "failed to parse response: rate of EUR is not a positive number"},
        {"negative rate", "HTTP/1.1 200 OK", R"({"rates":{"EUR":-0.92}})",
         "failed to parse response: rate of EUR is not a positive number"},
        {"target missing", "HTTP/1.1 200 OK", R"({"rates":{"GBP":0.79}})", "no rate returned for EUR"},
        {"empty rates", "HTTP/1.1 200 OK", R"({"rates":{}})", "no rate returned for EUR"},
    };
    for (const auto& c : cases) {
        answer(c.statusLine, c.body);
        const QString expected = QString::fromUtf8(c.expected);
        const QString actual = outcome();
        // A trailing ellipsis marks the parser's detail as variable, so only the prefix is
        // compared.
        if (expected.endsWith(u'…'))
            EXPECT_TRUE(actual.startsWith(expected.chopped(1))) << c.name << ": " << actual.toStdString();
        else
            EXPECT_EQ(actual, expected) << c.name;
    }
}

TEST_F(ExchangeRateCommand, HugeBodiesAreRefusedWithOrWithoutALength)
{
    // About 2 MiB of padding inside a valid JSON object, twice the 1048576-byte default limit.
    const QByteArray huge = R"({"rates":{"EUR":0.92},"padding":")" + QByteArray(2 * 1024 * 1024, 'x') + R"("})";
    for (const bool withLength : {true, false}) {
        TestRateServer::Answer reply;
        reply.body = huge;
        // The limit must hold whether the size is announced up front or only discovered while
        // reading.
        reply.sendContentLength = withLength;
        server.setAnswer(reply);
        EXPECT_EQ(outcome(), QStringLiteral("failed to parse response: response body exceeds 1048576 bytes"))
            << (withLength ? "with" : "without") << " Content-Length";
    }
    // Just under the limit is fine.
    ExchangeRateOptions small = options();
    // The limit here equals the body's size exactly and the body is still accepted.
    small.maxBodyBytes = okBody.size();
    answer("HTTP/1.1 200 OK", okBody);
    EXPECT_EQ(outcome(QStringLiteral("USD"), QStringLiteral("GBP"), small), QStringLiteral("rate 0.79"));
}

TEST_F(ExchangeRateCommand, AServerThatNeverAnswersTimesOut)
{
    TestRateServer::Answer silent;
    silent.neverAnswer = true;
    server.setAnswer(silent);
    ExchangeRateOptions quick = options();
    // 300 ms lets the request arrive, but the reply never comes.
    quick.timeout = 300ms;
    EXPECT_EQ(outcome(QStringLiteral("USD"), QStringLiteral("EUR"), quick),
              QStringLiteral("request failed: operation timed out"));
    // The server saw the request exactly once, so a timeout is not retried.
    EXPECT_EQ(server.requests().size(), 1);
}

// A closing program gives up a request under way instead of waiting for the time limit.
TEST_F(ExchangeRateCommand, ACancelledRequestFailsAtOnce)
{
    TestRateServer::Answer silent;
    silent.neverAnswer = true;
    server.setAnswer(silent);
    std::atomic_bool cancelled{false};
    ExchangeRateOptions patient = options();
    patient.timeout = 60s;
    patient.cancelled = &cancelled;
    // Raises the flag after 200 ms, long before the 60 s limit, so only cancellation can end the
    // wait.
    std::thread closer([&cancelled] {
        std::this_thread::sleep_for(200ms);
        cancelled = true;
    });
    EXPECT_EQ(outcome(QStringLiteral("USD"), QStringLiteral("EUR"), patient),
              QStringLiteral("request failed: cancelled"));
    // Joined before the second call so that the flag is certainly set.
    closer.join();
    // Already cancelled: nothing is waited for.
    EXPECT_EQ(outcome(QStringLiteral("USD"), QStringLiteral("EUR"), patient),
              QStringLiteral("request failed: cancelled"));
}

TEST_F(ExchangeRateCommand, ConnectionAndCertificateFailuresAreRequestFailures)
{
    // Binding to port 0 yields a free port; closing it then leaves a port where connections are
    // refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    ExchangeRateOptions refused = options();
    refused.serviceUrl = QUrl(QStringLiteral("https://127.0.0.1:%1").arg(port));
    EXPECT_TRUE(outcome(QStringLiteral("USD"), QStringLiteral("EUR"), refused).startsWith(u"request failed: "));

    // Without the test certificate only the system's authorities count, and they do not know it.
    answer("HTTP/1.1 200 OK", okBody);
    ExchangeRateOptions systemTrustOnly = options();
    systemTrustOnly.additionalCaCertificates.clear();
    const QString untrusted = outcome(QStringLiteral("USD"), QStringLiteral("EUR"), systemTrustOnly);
    EXPECT_TRUE(untrusted.startsWith(u"request failed: ")) << untrusted.toStdString();
    EXPECT_TRUE(server.requests().isEmpty()); // the handshake failed before any request was sent
}

TEST_F(ExchangeRateCommand, OnlyHttpsServiceAddressesAreAsked)
{
    answer("HTTP/1.1 200 OK", okBody);
    // Plain HTTP, other schemes and addresses without a scheme are all refused before any
    // connection is made.
    for (const char* address : {"http://127.0.0.1:%1", "ftp://127.0.0.1:%1", "//127.0.0.1:%1", "127.0.0.1:%1"}) {
        ExchangeRateOptions plain = options();
        plain.serviceUrl = QUrl(QString::fromLatin1(address).arg(server.url().port()));
        const QString result = outcome(QStringLiteral("USD"), QStringLiteral("EUR"), plain);
        EXPECT_TRUE(result.startsWith(u"request failed: the exchange-rate service address must be an https address"))
            << address << ": " << result.toStdString();
    }
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(ExchangeRateCommand, CodesTravelAsOneQueryValueEach)
{
    answer("HTTP/1.1 200 OK", R"({"rates":{"E R#":2}})");
    EXPECT_EQ(outcome("U&S=D", "E R#"), QStringLiteral("rate 2"));
    // Each code is percent-encoded as one whole query value, so &, =, space and # cannot add or
    // cut parameters.
    EXPECT_EQ(server.requests(), QStringList{QStringLiteral("/v1/latest?base=U%26S%3DD&symbols=E%20R%23")});
}

TEST_F(ExchangeRateCommand, RunsOnAThreadOtherThanTheMainOne)
{
    answer("HTTP/1.1 200 OK", okBody);
    QString result;
    // A plain std::thread runs no Qt event loop, so the call must complete without one from its
    // caller.
    std::thread worker([&] { result = outcome(); });
    worker.join();
    EXPECT_EQ(result, QStringLiteral("rate 0.92"));
}

TEST_F(ExchangeRateCommand, TheServiceAddressComesFromTheSettingsFile)
{
    // The settings file is written into a scratch data directory for this test.
    test::TestDataDir dir;
    QFile settings(dir.filePath(ProgramSettings::fileName));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    // The address is written with a trailing slash, yet the recorded path shows a single
    // /v1/latest.
    settings.write(R"({"exchangeRateServiceUrl": ")" + server.url().toString().toUtf8() + R"(/"})");
    settings.close();

    answer("HTTP/1.1 200 OK", okBody);
    ExchangeRateOptions fromSettings = options();
    // An empty service address makes the call fall back to the address in the settings file.
    fromSettings.serviceUrl = QUrl();
    EXPECT_EQ(outcome(QStringLiteral("USD"), QStringLiteral("GBP"), fromSettings), QStringLiteral("rate 0.79"));
    EXPECT_EQ(server.requests(), QStringList{QStringLiteral("/v1/latest?base=USD&symbols=GBP")});
}

TEST(HttpReasonPhrase, StandardPhrases)
{
    // Known codes map to their standard phrases; 299 has none and gives the placeholder that also
    // appears in the error texts.
    EXPECT_EQ(httpReasonPhrase(404), QStringLiteral("Not Found"));
    EXPECT_EQ(httpReasonPhrase(503), QStringLiteral("Service Unavailable"));
    EXPECT_EQ(httpReasonPhrase(418), QStringLiteral("I'm a teapot"));
    EXPECT_EQ(httpReasonPhrase(299), QStringLiteral("<unknown status code>"));
}
