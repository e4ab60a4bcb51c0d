#pragma once

#include <QByteArray>
#include <QHash>
#include <QMultiHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTcpServer>

class QTcpSocket;

namespace orvane::testing {

// A small HTTP server on 127.0.0.1 for tests, answering GETs from a table of paths. It runs on
// the test's thread: requests are served while the test waits in an event loop.
class LoopbackHttpServer : public QTcpServer {
public:
    struct Reply {
        int status = 200;
        QByteArray body;
        qint64 sendOnly = -1;     // send only this many bytes of the body, then close (announced in full)
        bool silent = false;      // accept and never answer
        int chunkBytes = 0;       // when set, send the body in chunks of this size ...
        int chunkIntervalMs = 0;  // ... this far apart
        QByteArray contentType = "application/octet-stream";
        QByteArray headers = {};  // more header lines, each ended by CR LF ("Location: /\r\n")
        qint64 generated = -1;    // when set, a body of this many made-up bytes, sent as it is
                                  // taken and announced by no length
    };

    LoopbackHttpServer();
    // "http://127.0.0.1:<port>"
    QString base() const;
    void serve(const QString& path, const Reply& reply) { replies_.insert(path, reply); }
    void serve(const QString& path, const QByteArray& body) { replies_.insert(path, Reply{200, body}); }
    // Answers the requests a silent path has held so far, and later ones, with this reply.
    void release(const QString& path, const Reply& reply);
    int requests(const QString& path) const { return counts_.value(path); }
    // Every path asked for, in order.
    const QStringList& requestedPaths() const { return requested_; }

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    static void answer(QTcpSocket* socket, const Reply& reply);
    static void sendGenerated(QTcpSocket* socket, qint64 bytes);

    QHash<QString, Reply> replies_;
    QHash<QString, int> counts_;
    QStringList requested_;
    QMultiHash<QString, QPointer<QTcpSocket>> held_;
};

}  // namespace orvane::testing
