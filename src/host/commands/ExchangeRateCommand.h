#pragma once

// fetch_exchange_rate: how many units of `target` one unit of `base` is worth, from the exchange-rate web
// service (HTTPS GET {service}/v1/latest?base=..&symbols=.., answer read from its "rates" member).
//
// The call blocks the calling thread until the answer is in, running a local event loop of its own for the
// request. That keeps it a plain function for its callers: the rate service, which needs the rate, the stored
// fallback and the store as one synchronous step, and zelvo-cli, which has nothing else to do meanwhile. It may
// run on any thread of a process that has a QCoreApplication; the local loop only serves this request's own
// objects, so on the database thread no other database job can run in between. Callers on the GUI thread must
// not use it (they would freeze the window): they run it on a worker thread.
//
// Failures are CommandErrors with these texts:
//   "request failed: {description}"                no answer (network, name resolution, TLS, time limit), or a
//                                                  service address that is not https (nothing is sent then)
//   "exchange rate API returned {code} {reason}"    a status outside 200-299, with the standard reason phrase
//   "failed to parse response: {description}"      a body that cannot be read, is too large, is not a JSON object
//                                                  with a "rates" object, or whose target entry is not a positive
//                                                  number (entries of other codes are ignored)
//   "no rate returned for {target}"                 "rates" lacks the target code

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <atomic>
#include <chrono>

namespace zelvo {

struct ExchangeRateOptions {
    // The service's address; empty reads it from the program settings (settings.json). Only https is used.
    QUrl serviceUrl;
    // Certificates trusted as authorities besides the system's. Tests only: the program always passes none,
    // so it trusts exactly the system's certificate authorities.
    QList<QSslCertificate> additionalCaCertificates;
    // The whole request, from sending it to the end of the body.
    std::chrono::milliseconds timeout{20000};
    // The answer is a few hundred bytes; a body beyond this is refused rather than buffered.
    qint64 maxBodyBytes = 1024 * 1024;
    // Set by the caller to give up a request under way (the program is closing): it then fails at once with
    // "request failed: cancelled" instead of holding the process until its time limit.
    const std::atomic_bool* cancelled = nullptr;
};

// Equal codes (exact, case-sensitive) give 1 without any request.
double fetch_exchange_rate(const QString& base, const QString& target, const ExchangeRateOptions& options = {});

// The target's entry of the "rates" member of the service's answer, a positive finite number. Throws the
// "failed to parse response: ..." CommandError for a malformed answer, "no rate returned for X" without one.
double readExchangeRate(const QByteArray& body, const QString& target);

// The standard reason phrase of an HTTP status code ("Not Found"); "<unknown status code>" for codes without one.
QString httpReasonPhrase(int statusCode);

} // namespace zelvo
