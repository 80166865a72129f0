/*
 * Fetches one exchange rate: fetch_exchange_rate picks the service address, requestUrl builds the
 * GET address, sendRequest runs it on a local event loop, and readExchangeRate takes the target's
 * rate from the JSON body. sendRequest collects status and body through the reply's signals, with
 * a single-shot timer for the time limit and a 50 ms poll of the cancel flag; each of these aborts
 * the reply, which ends the loop on finished. After the loop the outcome is judged in a fixed
 * order (cancellation, time limit, missing status, failed status, oversized or broken body), and
 * each failure becomes a CommandError.
 */
#include "ExchangeRateCommand.h"

#include "host/ProgramSettings.h"
#include "storage/Error.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>

#include <cmath>

namespace zelvo {

namespace {

// These throwers add the prefixes the callers' error texts start with; being noreturn, they end
// any check they are called from.
[[noreturn]] void requestFailed(const QString& description)
{
    throw CommandError(QStringLiteral("request failed: ") + description);
}

[[noreturn]] void parseFailed(const QString& description)
{
    throw CommandError(QStringLiteral("failed to parse response: ") + description);
}

[[noreturn]] void statusFailed(int statusCode)
{
    // For example, 404 gives "exchange rate API returned 404 Not Found".
    throw CommandError(
        QStringLiteral("exchange rate API returned %1 %2").arg(statusCode).arg(httpReasonPhrase(statusCode)));
}

// Only 2xx is an answer; a 3xx status is never recorded by the metaDataChanged handler.
bool isSuccess(int statusCode) { return statusCode >= 200 && statusCode <= 299; }
bool isRedirect(int statusCode) { return statusCode >= 300 && statusCode <= 399; }

// Each code is percent-encoded as one query value, so a stored code holding "&" or "#" cannot add query members
// or cut the request short.
QUrl requestUrl(QUrl service, const QString& base, const QString& target)
{
    QString path = service.path();
    while (path.endsWith(u'/'))
        path.chop(1);
    service.setPath(path + QStringLiteral("/v1/latest"));
    // setQuery replaces any query the service address had; EUR and USD give
    // "base=EUR&symbols=USD".
    service.setQuery(QStringLiteral("base=") + QString::fromLatin1(QUrl::toPercentEncoding(base)) +
                         QStringLiteral("&symbols=") + QString::fromLatin1(QUrl::toPercentEncoding(target)),
                     QUrl::StrictMode);
    return service;
}

// What sendRequest returns: the final status and at most maxBodyBytes of body.
struct Answer {
    int statusCode = 0; // 0: no status line was received
    QByteArray body;
};

Answer sendRequest(const QUrl& url, const ExchangeRateOptions& options)
{
    // The local event loop and the network objects need an application instance; without one the
    // call fails before anything is sent.
    if (!QCoreApplication::instance())
        requestFailed(QStringLiteral("no application instance to run the request"));

    QEventLoop loop; // first: it gives a thread without a dispatcher (the database thread) its event dispatcher
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    // The extra authorities are added to a copy of the default configuration, so the system's
    // authorities stay trusted as well.
    if (!options.additionalCaCertificates.isEmpty()) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.addCaCertificates(options.additionalCaCertificates);
        request.setSslConfiguration(ssl);
    }

    QNetworkReply* reply = manager.get(request);
    Answer answer;
    bool timedOut = false;
    bool tooLarge = false;

    // The attribute converts to 0 while no status line has arrived.
    const auto statusOf = [reply] { return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); };
    // metaDataChanged can fire more than once, for example once per redirect; only the first
    // status that is neither 0 nor a redirect is recorded.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        const int status = statusOf();
        if (status == 0 || isRedirect(status))
            return; // redirects are followed by the client
        answer.statusCode = status;
        if (!isSuccess(status)) {
            reply->abort(); // the body of a failed answer is never read
            return;
        }
        // A declared Content-Length lets an oversized body be refused before any of it is read.
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > options.maxBodyBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        if (tooLarge || !isSuccess(answer.statusCode))
            return;
        // Reads at most one byte past the limit, so the buffer never exceeds maxBodyBytes + 1 and
        // going over is detectable: with a limit of 1024 and 1000 bytes held, at most 25 more are
        // read, and a size of 1025 means too large.
        answer.body += reply->read(options.maxBodyBytes + 1 - answer.body.size());
        if (answer.body.size() > options.maxBodyBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    // Every abort above also ends in finished, so this single quit ends the loop on every path.
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);

    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    // The timer runs from sending to the end of the body, as the timeout option promises.
    deadline.start(options.timeout);
    bool cancelled = false;
    QTimer cancelCheck;
    if (options.cancelled) {
        QObject::connect(&cancelCheck, &QTimer::timeout, &loop, [&] {
            if (options.cancelled->load()) {
                cancelled = true;
                reply->abort();
            }
        });
        // The flag is an atomic that emits no signal, so it is polled.
        cancelCheck.start(50);
    }
    // The loop is skipped when the reply is already finished or cancellation was requested before
    // it started.
    if (!reply->isFinished() && !(options.cancelled && options.cancelled->load()))
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();
    cancelCheck.stop();

    // The flag is read again here, so a cancel requested before the loop or between two polls
    // still counts as cancellation rather than another failure.
    if (cancelled || (options.cancelled && options.cancelled->load()))
        requestFailed(QStringLiteral("cancelled"));
    if (timedOut)
        requestFailed(QStringLiteral("operation timed out"));
    // Covers a reply that finished without the handler recording a status, for example when the
    // only status seen was a redirect.
    if (answer.statusCode == 0)
        answer.statusCode = statusOf();
    // No status at all means no HTTP answer came (network, name resolution, TLS), so the reply's
    // own error text is reported.
    if (answer.statusCode == 0)
        requestFailed(reply->errorString());
    if (!isSuccess(answer.statusCode))
        statusFailed(answer.statusCode);
    // This check comes after the status checks, so a failed status is reported as such even when
    // its body was large.
    if (tooLarge)
        parseFailed(QStringLiteral("response body exceeds %1 bytes").arg(options.maxBodyBytes));
    if (reply->error() != QNetworkReply::NoError)
        parseFailed(reply->errorString()); // the status came, the body did not
    // Takes whatever is still buffered after the last readyRead, under the same one-byte-over cap.
    answer.body += reply->read(options.maxBodyBytes + 1 - answer.body.size());
    if (answer.body.size() > options.maxBodyBytes)
        parseFailed(QStringLiteral("response body exceeds %1 bytes").arg(options.maxBodyBytes));
    return answer;
}

} // namespace

// Other entries than the target's are not looked at: a bad rate for a currency nobody asked for must not cost the
// one that was.
double readExchangeRate(const QByteArray& body, const QString& target)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // The message names the parser's error and the byte offset where it stopped.
    if (error.error != QJsonParseError::NoError)
        parseFailed(QStringLiteral("%1 at offset %2").arg(error.errorString()).arg(error.offset));
    if (!document.isObject())
        parseFailed(QStringLiteral("expected a JSON object"));
    const QJsonValue rates = document.object().value(QStringLiteral("rates"));
    if (rates.isUndefined())
        parseFailed(QStringLiteral("missing member \"rates\""));
    if (!rates.isObject())
        parseFailed(QStringLiteral("member \"rates\" is not an object"));
    const QJsonValue entry = rates.toObject().value(target);
    // A missing target gets its own text, without the parse prefix.
    if (entry.isUndefined())
        throw CommandError(QStringLiteral("no rate returned for ") + target);
    // QJsonValue holds every JSON number as a double, so 1 passes as well as 1.1; a string such as
    // "1.1" does not.
    if (!entry.isDouble())
        parseFailed(QStringLiteral("rate of %1 is not a number").arg(target));
    const double rate = entry.toDouble();
    // Zero, negative and non-finite rates are refused, since the returned rate is used for
    // conversions.
    if (!std::isfinite(rate) || rate <= 0)
        parseFailed(QStringLiteral("rate of %1 is not a positive number").arg(target));
    return rate;
}

namespace {

// The standard reason phrases of the HTTP status codes.
constexpr struct {
    int code;
    const char* phrase;
} reasonPhrases[] = {
    {100, "Continue"},
    {101, "Switching Protocols"},
    {102, "Processing"},
    {103, "Early Hints"},
    {200, "OK"},
    {201, "Created"},
    {202, "Accepted"},
    {203, "Non-Authoritative Information"},
    {204, "No Content"},
    {205, "Reset Content"},
    {206, "Partial Content"},
    {207, "Multi-Status"},
    {208, "Already Reported"},
    {226, "IM Used"},
    {300, "Multiple Choices"},
    {301, "Moved Permanently"},
    {302, "Found"},
    {303, "See Other"},
    {304, "Not Modified"},
    {305, "Use Proxy"},
    {307, "Temporary Redirect"},
    {308, "Permanent Redirect"},
    {400, "Bad Request"},
    {401, "Unauthorized"},
    {402, "Payment Required"},
    {403, "Forbidden"},
    {404, "Not Found"},
    {405, "Method Not Allowed"},
    {406, "Not Acceptable"},
    {407, "Proxy Authentication Required"},
    {408, "Request Timeout"},
    {409, "Conflict"},
    {410, "Gone"},
    {411, "Length Required"},
    {412, "Precondition Failed"},
    {413, "Payload Too Large"},
    {414, "URI Too Long"},
    {415, "Unsupported Media Type"},
    {416, "Range Not Satisfiable"},
    {417, "Expectation Failed"},
    {418, "I'm a teapot"},
    {421, "Misdirected Request"},
    {422, "Unprocessable Entity"},
    {423, "Locked"},
    {424, "Failed Dependency"},
    {425, "Too Early"},
    {426, "Upgrade Required"},
    {428, "Precondition Required"},
    {429, "Too Many Requests"},
    {431, "Request Header Fields Too Large"},
    {451, "Unavailable For Legal Reasons"},
    {500, "Internal Server Error"},
    {501, "Not Implemented"},
    {502, "Bad Gateway"},
    {503, "Service Unavailable"},
    {504, "Gateway Timeout"},
    {505, "HTTP Version Not Supported"},
    {506, "Variant Also Negotiates"},
    {507, "Insufficient Storage"},
    {508, "Loop Detected"},
    {510, "Not Extended"},
    {511, "Network Authentication Required"},
};

} // namespace

double fetch_exchange_rate(const QString& base, const QString& target, const ExchangeRateOptions& options)
{
    // The comparison is exact: "eur" and "EUR" still send a request.
    if (base == target)
        return 1.0;
    // An empty option reads settings.json again on every call.
    const QUrl service =
        options.serviceUrl.isEmpty() ? ProgramSettings::load().exchangeRateService : options.serviceUrl;
    // The answer decides conversions and is stored: only a service that proves who it is may give it.
    if (service.scheme() != u"https" || service.host().isEmpty())
        requestFailed(QStringLiteral("the exchange-rate service address must be an https address, not \"%1\"")
                          .arg(service.toString(QUrl::RemoveUserInfo)));
    const Answer answer = sendRequest(requestUrl(service, base, target), options);
    return readExchangeRate(answer.body, target);
}

QString httpReasonPhrase(int statusCode)
{
    // Linear search; a code missing from the table, such as 306, falls through to the unknown-code
    // text.
    for (const auto& entry : reasonPhrases) {
        if (entry.code == statusCode)
            return QString::fromLatin1(entry.phrase);
    }
    return QStringLiteral("<unknown status code>");
}

} // namespace zelvo
