/*
 * A loopback HTTP server for tests that answers each GET from a table of replies by path.
 * incomingConnection gathers a request's bytes until the blank line that ends its headers, counts
 * and records the path, then either holds the socket (silent replies) or hands it to answer.
 * answer writes the status line and headers, then the body in one of three ways: whole, in timed
 * chunks through sendChunks, or as generated parts through sendGenerated. release later answers
 * the held sockets. Every socket closes after one reply.
 */
#include "support/LoopbackHttpServer.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace orvane::testing {

namespace {

// Only 200 and 404 get their usual phrase; any other status is sent with the word "Status".
QByteArray reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 404:
            return "Not Found";
        default:
            return "Status";
    }
}

// Sends one chunk, then schedules the rest; e.g. 10 bytes in chunks of 4 go out as 4, 4 and 2,
// then the socket disconnects. The QPointer stops the chain once the socket is gone, and the
// timer's context being the socket cancels pending steps with it.
void sendChunks(QPointer<QTcpSocket> socket, QByteArray rest, int chunk, int intervalMs) {
    if (!socket) return;
    socket->write(rest.left(chunk));
    rest.remove(0, qMin<qsizetype>(chunk, rest.size()));
    if (rest.isEmpty()) {
        socket->disconnectFromHost();
        return;
    }
    QTimer::singleShot(intervalMs, socket,
                       [socket, rest, chunk, intervalMs] { sendChunks(socket, rest, chunk, intervalMs); });
}

}  // namespace

// Port 0 lets the system choose a free port; base() reads it back from serverPort().
LoopbackHttpServer::LoopbackHttpServer() { listen(QHostAddress::LocalHost, 0); }

QString LoopbackHttpServer::base() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }

void LoopbackHttpServer::incomingConnection(qintptr socketDescriptor) {
    auto* socket = new QTcpSocket(this);
    socket->setSocketDescriptor(socketDescriptor);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    auto request = std::make_shared<QByteArray>();
    // The shared buffer keeps partial request bytes between readyRead calls on this socket.
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
        request->append(socket->readAll());
        if (!request->contains("\r\n\r\n")) return;
        const QList<QByteArray> words = request->left(request->indexOf("\r\n")).split(' ');
        request->clear();
        // The path is the second word of the request line, percent-decoded; a line with fewer
        // words gives an empty path.
        const QString path = words.size() > 1 ? QUrl::fromPercentEncoding(words[1]) : QString();
        counts_[path] += 1;
        requested_.append(path);
        // Counts and the request list grow before the reply is chosen, so held and unknown paths
        // are recorded too; unknown paths get a 404.
        const Reply reply = replies_.value(path, Reply{404, "no such file"});
        if (reply.silent)
            held_.insert(path, socket);
        else
            answer(socket, reply);
    });
}

// Storing the reply first makes later requests for the path answered directly; held sockets that
// have closed meanwhile are skipped.
void LoopbackHttpServer::release(const QString& path, const Reply& reply) {
    serve(path, reply);
    for (const QPointer<QTcpSocket>& socket : held_.values(path)) {
        if (socket) answer(socket, reply);
    }
    held_.remove(path);
}

void LoopbackHttpServer::answer(QTcpSocket* socket, const Reply& reply) {
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reason(reply.status) + "\r\n";
    head += "Content-Type: " + reply.contentType + "\r\n";
    // Without generated, Content-Length is the full body size even when sendOnly cuts it: body
    // 100, sendOnly 40 announces 100 and sends 40 before closing.
    if (reply.generated < 0) head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    head += reply.headers;
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    if (reply.generated >= 0) {
        sendGenerated(socket, reply.generated);
        return;
    }
    const QByteArray body = reply.sendOnly >= 0 ? reply.body.left(reply.sendOnly) : reply.body;
    if (reply.chunkBytes > 0) {
        sendChunks(socket, body, reply.chunkBytes, reply.chunkIntervalMs);
    } else {
        socket->write(body);
        socket->disconnectFromHost();
    }
}

// Writes the next part whenever the last one has gone, so neither side holds more than a part.
void LoopbackHttpServer::sendGenerated(QTcpSocket* socket, qint64 bytes) {
    // The remaining count is shared by every call of the lambda, which runs once now and again on
    // each bytesWritten. It writes nothing while more than a part is still buffered. With 262145
    // bytes: a part of 262144 'b's (1 left), then one 'a', then a disconnect on the next call.
    static constexpr qint64 Part = 256 * 1024;
    auto left = std::make_shared<qint64>(bytes);
    auto more = [socket, left] {
        if (socket->bytesToWrite() > Part) return;
        if (*left <= 0) {
            socket->disconnectFromHost();
            return;
        }
        const qint64 n = qMin(Part, *left);
        *left -= n;
        socket->write(QByteArray(n, static_cast<char>('a' + *left % 26)));
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, more);
    more();
}

}  // namespace orvane::testing
