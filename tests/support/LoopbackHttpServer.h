#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTcpServer>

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
    };

    LoopbackHttpServer();
    // "http://127.0.0.1:<port>"
    QString base() const;
    void serve(const QString& path, const Reply& reply) { replies_.insert(path, reply); }
    void serve(const QString& path, const QByteArray& body) { replies_.insert(path, Reply{200, body}); }
    int requests(const QString& path) const { return counts_.value(path); }

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    QHash<QString, Reply> replies_;
    QHash<QString, int> counts_;
};

}  // namespace orvane::testing
