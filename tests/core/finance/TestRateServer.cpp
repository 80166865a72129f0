/*
 * Runs a loopback HTTPS server on its own thread so tests can drive a client against scripted
 * replies. The constructor starts the thread and blocks until run() has loaded the test
 * certificate and key, is listening on a port the system picks, and has set the URL. Each
 * connection gathers bytes until the header's blank line, then logs the target and picks the
 * answer for its "base" query value, or the general answer. After the answer's delay it writes the
 * status line, JSON headers and body, then disconnects. One mutex guards the answers, the request
 * log and the counters, because the test thread and the server thread both touch them.
 */
#include "TestRateServer.h"

#include <QEventLoop>
#include <QFile>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTimer>
#include <QUrlQuery>

#include <algorithm>

namespace {

QByteArray readTestData(const char* name)
{
    // A missing file stops the run through qFatal, so a test cannot go on with an empty
    // certificate or key.
    QFile file(QStringLiteral(ZELVO_TEST_DATA "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing test data file %s", name);
    return file.readAll();
}

} // namespace

TestRateServer::TestRateServer()
{
    start();
    // Waits for run() to release the semaphore, which it does only after listen() succeeded and
    // m_url was set, so url() is valid once construction returns.
    m_listening.acquire();
}

TestRateServer::~TestRateServer()
{
    // quit() ends exec() in run(); wait() then joins, so the server and its sockets are gone
    // before the members they use.
    quit();
    wait();
}

QByteArray TestRateServer::testCertificatePem() { return readTestData("test-only-tls-localhost.crt"); }

void TestRateServer::setAnswer(const Answer& answer)
{
    QMutexLocker lock(&m_mutex);
    m_answer = answer;
}

void TestRateServer::setAnswerFor(const QString& base, const Answer& answer)
{
    QMutexLocker lock(&m_mutex);
    m_answersByBase.insert(base, answer);
}

TestRateServer::Answer TestRateServer::answerTo(const QString& target) const
{
    const QString base = QUrlQuery(QUrl(target).query()).queryItemValue(QStringLiteral("base"));
    QMutexLocker lock(&m_mutex);
    // Falls back to the general answer when no answer was set for this base value.
    return m_answersByBase.value(base, m_answer);
}

int TestRateServer::maxConcurrentRequests() const
{
    QMutexLocker lock(&m_mutex);
    return m_maxWaiting;
}

void TestRateServer::answered()
{
    QMutexLocker lock(&m_mutex);
    // Pairs with the increment in recordRequest; requests with neverAnswer never reach here, so
    // they stay counted as waiting.
    --m_waiting;
}

void TestRateServer::goAway()
{
    // BlockingQueuedConnection runs the lambda on the server thread, which owns the server and its
    // sockets, and returns only once it has finished.
    QMetaObject::invokeMethod(
        m_serverContext,
        [this] {
            // The context object was created in run() with the server as its parent, so parent()
            // reaches the server.
            auto* server = static_cast<QSslServer*>(m_serverContext->parent());
            server->close();
            for (QSslSocket* socket : server->findChildren<QSslSocket*>())
                socket->abort();
        },
        Qt::BlockingQueuedConnection);
}

QStringList TestRateServer::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

void TestRateServer::recordRequest(const QString& target)
{
    QMutexLocker lock(&m_mutex);
    m_requests.append(target);
    // For example, two requests arrive before any answer: waiting goes 1, then 2, so the maximum
    // is 2; one answer drops waiting to 1, and a third request brings it back to 2, leaving the
    // maximum at 2.
    m_maxWaiting = std::max(m_maxWaiting, ++m_waiting);
}

void TestRateServer::run()
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(testCertificatePem(), QSsl::Pem));
    tls.setPrivateKey(QSslKey(readTestData("test-only-tls-localhost.key"), QSsl::Ec, QSsl::Pem));
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);

    QSslServer server;
    server.setSslConfiguration(tls);
    // Port 0 lets the system choose a free port, which is read back into m_url.
    if (!server.listen(QHostAddress::LocalHost, 0))
        qFatal("the test server cannot listen on the loopback address");
    m_url = QUrl(QStringLiteral("https://127.0.0.1:%1").arg(server.serverPort()));

    QObject::connect(&server, &QSslServer::pendingConnectionAvailable, &server, [this, &server] {
        // Drains every pending connection, since a single signal can stand for several.
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            auto* received = new QByteArray;
            // The per-socket buffer is freed when the socket is destroyed, and that happens
            // through deleteLater after it disconnects.
            QObject::connect(socket, &QObject::destroyed, socket, [received] { delete received; });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
                *received += socket->readAll();
                const qsizetype headerEnd = received->indexOf("\r\n\r\n");
                if (headerEnd < 0)
                    return;
                // Splits a request line such as "GET /v1/latest?base=USD HTTP/1.1" on spaces;
                // element 1 is the target.
                const QList<QByteArray> requestLine = received->left(received->indexOf("\r\n")).split(' ');
                // Clearing drops any body bytes, so a later request on the same connection is
                // parsed from scratch.
                received->clear();
                const QString target = requestLine.size() > 1 ? QString::fromLatin1(requestLine[1]) : QString();
                recordRequest(target);
                const Answer reply = answerTo(target);
                if (reply.neverAnswer)
                    return;
                // With the socket as the timer's context, a socket destroyed during the delay
                // cancels the reply, and answered() is not called for it.
                QTimer::singleShot(reply.delayMs, socket, [this, socket, reply] {
                    answered();
                    QByteArray head = reply.statusLine + "\r\nContent-Type: application/json\r\nConnection: close\r\n";
                    // Without Content-Length, the client can only find the body's end when the
                    // connection closes.
                    if (reply.sendContentLength)
                        head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
                    socket->write(head + "\r\n" + reply.body);
                    socket->disconnectFromHost();
                });
            });
        }
    });
    // The context lives on run()'s stack, so m_serverContext points to a live object only while
    // exec() runs.
    QObject context(&server);
    m_serverContext = &context;
    m_listening.release();
    exec();
}
