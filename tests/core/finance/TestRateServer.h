#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QSemaphore>
#include <QStringList>
#include <QThread>
#include <QUrl>

// A loopback HTTPS server for the exchange-rate command's tests, with the TEST-ONLY certificate of tests/data.
// It runs on a thread of its own, so the command under test can block its caller while the server answers.
// Every request gets the configured answer, or the one configured for its base currency.
class TestRateServer : public QThread {
public:
    struct Answer {
        QByteArray statusLine = "HTTP/1.1 200 OK";
        QByteArray body;
        bool sendContentLength = true;
        bool neverAnswer = false; // read the request, then stay silent
        int delayMs = 0;          // wait this long after the request before answering
    };

    TestRateServer();
    ~TestRateServer() override;

    void setAnswer(const Answer& answer);
    // The answer to requests whose "base" query value is base, instead of the general one.
    void setAnswerFor(const QString& base, const Answer& answer);
    // Stops listening and closes every connection, so waiting requests fail at once and are not sent again (the
    // client resends a request whose connection closed before any answer).
    void goAway();
    // The most requests that were waiting for their answers at the same time.
    int maxConcurrentRequests() const;
    // https://127.0.0.1:{port}
    QUrl url() const { return m_url; }
    // The request targets received so far ("/v1/latest?base=USD&symbols=EUR").
    QStringList requests() const;

    static QByteArray testCertificatePem();

protected:
    void run() override;

private:
    Answer answerTo(const QString& target) const;
    void recordRequest(const QString& target);
    void answered();

    mutable QMutex m_mutex;
    Answer m_answer;
    QHash<QString, Answer> m_answersByBase;
    QStringList m_requests;
    int m_waiting = 0;
    int m_maxWaiting = 0;
    QObject* m_serverContext = nullptr; // lives on the server's thread while it runs
    QUrl m_url;
    QSemaphore m_listening;
};
