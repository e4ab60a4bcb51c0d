#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QMultiHash>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace orvane::testing {

// A small HTTP server on 127.0.0.1 for tests: each path answers with a status and a body, or
// never answers at all (a silent server). It runs on the test's own event loop.
class LoopbackPageServer {
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "text/html";
        bool silent = false;
    };

    LoopbackPageServer() {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) serve(socket);
        });
    }

    void setAnswer(const QString& path, Answer answer) { answers_.insert(path, std::move(answer)); }
    // Answers the requests a silent path has held so far, and later ones, with this answer.
    void release(const QString& path, const Answer& answer) {
        setAnswer(path, answer);
        for (const QPointer<QTcpSocket>& socket : held_.values(path)) {
            if (socket) reply(socket, answer);
        }
        held_.remove(path);
    }
    QUrl url(const QString& path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
    }
    // Paths asked for, in order.
    QStringList requests;

private:
    void serve(QTcpSocket* socket) {
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            QByteArray& pending = pending_[socket];
            pending += socket->readAll();
            if (!pending.contains("\r\n\r\n")) return;
            const QList<QByteArray> requestLine = pending.left(pending.indexOf("\r\n")).split(' ');
            const QString path = requestLine.size() > 1 ? QString::fromLatin1(requestLine[1]) : QString();
            pending_.remove(socket);
            requests.append(path);
            const auto found = answers_.constFind(path);
            const Answer answer = found != answers_.constEnd() ? *found : Answer{404, "not found", "text/plain"};
            if (answer.silent) {
                held_.insert(path, socket);
                return;
            }
            reply(socket, answer);
        });
    }

    static void reply(QTcpSocket* socket, const Answer& answer) {
        socket->write("HTTP/1.1 " + QByteArray::number(answer.status) + " X\r\nContent-Type: " + answer.contentType +
                      "\r\nContent-Length: " + QByteArray::number(answer.body.size()) +
                      "\r\nConnection: close\r\n\r\n" + answer.body);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    QHash<QString, Answer> answers_;
    QHash<QTcpSocket*, QByteArray> pending_;
    QMultiHash<QString, QPointer<QTcpSocket>> held_;
};

}  // namespace orvane::testing
