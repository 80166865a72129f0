/*
 * Serves fixed replies over loopback for tests: route() maps a path to a Reply, listen() opens the
 * socket, and each connection is read until its request head ends, then answered once and closed.
 * The Cookie header of each request is kept per path for cookiesSent(). A path with no route gets
 * an empty 404, so routes are set before pages ask for them.
 */
#pragma once

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>

namespace zelvo::test {

// A tiny HTTP/1.0 server on 127.0.0.1 for the web view tests: each path answers with a fixed body and headers. It
// records the Cookie header each request carried.
class LocalHttpServer : public QObject {
public:
    // A 200 reply; headers holds whole extra header lines without their line ends.
    struct Reply {
        QByteArray body;
        QByteArray contentType = "text/html; charset=utf-8";
        QList<QByteArray> headers = {};
    };

    LocalHttpServer()
    {
        // Drains every connection waiting since the last signal.
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                serve(socket);
        });
    }

    // Port 0 lets the system choose a free port; port() reports which one was taken.
    bool listen(quint16 port = 0) { return m_server.listen(QHostAddress::LocalHost, port); }
    void close() { m_server.close(); }
    quint16 port() const { return m_server.serverPort(); }
    QString url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path); }
    void route(const QByteArray& path, Reply reply) { m_routes.insert(path, std::move(reply)); }
    // All Cookie values recorded for a path, one per request that carried one.
    QList<QByteArray> cookiesSent(const QByteArray& path) const { return m_cookies.values(path); }

private:
    void serve(QTcpSocket* socket)
    {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            // Bytes are gathered per socket because the request head can arrive over several
            // reads.
            QByteArray& buffer = m_buffers[socket];
            buffer += socket->readAll();
            if (!buffer.contains("\r\n\r\n"))
                return;
            const QList<QByteArray> lines = buffer.left(buffer.indexOf("\r\n\r\n")).split('\n');
            m_buffers.remove(socket);
            QByteArray path = lines.value(0).split(' ').value(1);
            // Drops the query, so /a?x=1 is routed and recorded as /a.
            path = path.left(path.indexOf('?') >= 0 ? path.indexOf('?') : path.size());
            for (const QByteArray& line : lines) {
                if (line.toLower().startsWith("cookie:"))
                    m_cookies.insert(path, line.mid(7).trimmed());
            }
            const auto found = m_routes.constFind(path);
            QByteArray response;
            if (found == m_routes.constEnd()) {
                response = "HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            } else {
                response = "HTTP/1.0 200 OK\r\nContent-Type: " + found->contentType +
                           "\r\nContent-Length: " + QByteArray::number(found->body.size()) +
                           "\r\nCache-Control: no-store\r\nConnection: close\r\n";
                for (const QByteArray& header : found->headers)
                    response += header + "\r\n";
                response += "\r\n" + found->body;
            }
            socket->write(response);
            // Closing after the write marks the end of the reply, and the socket deletes itself
            // once disconnected.
            socket->disconnectFromHost();
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    QTcpServer m_server;
    QHash<QByteArray, Reply> m_routes;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QMultiMap<QByteArray, QByteArray> m_cookies;
};

} // namespace zelvo::test
