#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QString>
#include <QUrl>
#include <functional>

class QObject;

namespace orvane::net {

struct HttpGetOptions {
    int timeoutMs = 10000;          // the whole request, from sending to the last byte
    qint64 maxBytes = 1024 * 1024;  // a longer body is a failure
};

struct HttpGetResult {
    bool ok = false;         // a 2xx reply whose body arrived whole within the limits
    int status = 0;          // the HTTP status, 0 when no reply arrived
    QByteArray body;         // what arrived of the body (also for a failure status such as 404)
    QString error;           // why it is not ok; empty when ok
    QByteArray contentType;  // the reply's Content-Type header as sent
    bool tooLong = false;    // the body passed maxBytes and was cut there
    bool timedOut = false;   // the time-out ended the request
    QNetworkReply::NetworkError networkError = QNetworkReply::NoError;  // what the network layer reported
};

// One GET of an http or https address; any other scheme fails at once without a request.
// done runs exactly once, on the thread of context, unless context is destroyed first.
void httpGet(const QUrl& url, const HttpGetOptions& options, QObject* context,
             std::function<void(const HttpGetResult&)> done);

// The same GET, waiting for its end in a local event loop (the window keeps painting).
HttpGetResult httpGetAndWait(const QUrl& url, const HttpGetOptions& options = {});

// True for the schemes httpGet fetches.
bool isWebAddress(const QUrl& url);

}  // namespace orvane::net
