#pragma once

#include <QByteArray>
#include <QMutex>
#include <QSemaphore>
#include <QStringList>
#include <QThread>
#include <QUrl>

// A loopback HTTPS server for the exchange-rate command's tests, with the TEST-ONLY certificate of tests/data.
// It runs on a thread of its own, so the command under test can block its caller while the server answers.
// Every request gets the same configured answer.
class TestRateServer : public QThread {
public:
    struct Answer {
        QByteArray statusLine = "HTTP/1.1 200 OK";
        QByteArray body;
        bool sendContentLength = true;
        bool neverAnswer = false; // read the request, then stay silent
    };

    TestRateServer();
    ~TestRateServer() override;

    void setAnswer(const Answer& answer);
    // https://127.0.0.1:{port}
    QUrl url() const { return m_url; }
    // The request targets received so far ("/v1/latest?base=USD&symbols=EUR").
    QStringList requests() const;

    static QByteArray testCertificatePem();

protected:
    void run() override;

private:
    Answer answer() const;
    void recordRequest(const QString& target);

    mutable QMutex m_mutex;
    Answer m_answer;
    QStringList m_requests;
    QUrl m_url;
    QSemaphore m_listening;
};
