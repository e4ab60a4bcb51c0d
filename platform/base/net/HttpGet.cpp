/*
 * Fetches one http or https address with Qt Network, either calling back through the event loop or
 * waiting in a local event loop. httpGet gives each request its own manager, owned by the caller's
 * context. A single-shot timer and a size check both abort the reply, and each records why in a
 * Progress record shared by the connected lambdas. The finished handler builds the HttpGetResult
 * from that record and the reply, then schedules reply and manager for deletion. httpGetAndWait
 * wraps httpGet in a QEventLoop that quits when done runs.
 */
#include "net/HttpGet.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace orvane::net {

bool isWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void httpGet(const QUrl& url, const HttpGetOptions& options, QObject* context,
             std::function<void(const HttpGetResult&)> done) {
    if (!isWebAddress(url)) {
        HttpGetResult result;
        result.error = QStringLiteral("not an http or https address");
        // Queued with a zero delay, so done never runs inside httpGet itself, and it is dropped if
        // context is destroyed before the loop gets to it.
        QTimer::singleShot(0, context, [done = std::move(done), result] { done(result); });
        return;
    }

    // One manager per request: requests stay independent and nothing outlives its reply.
    auto* manager = new QNetworkAccessManager(context);
    QNetworkRequest request(url);
    // Redirects are followed, but Qt refuses one that goes from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = manager->get(request);

    struct Progress {
        QByteArray body;
        bool tooLong = false;
        bool timedOut = false;
        bool finished = false;
    };
    // Shared by the timer, readyRead and finished lambdas, so the record lives as long as
    // whichever of them runs last.
    auto progress = std::make_shared<Progress>();

    auto* timer = new QTimer(manager);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, reply, [reply, progress] {
        progress->timedOut = true;
        reply->abort();
    });
    timer->start(options.timeoutMs);

    const qint64 maxBytes = options.maxBytes;
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, progress, maxBytes] {
        progress->body += reply->readAll();
        // Example: with maxBytes 1024, a read that brings the body to 1500 cuts it back to 1024,
        // sets tooLong and aborts. The abort then emits finished.
        if (progress->body.size() > maxBytes) {
            progress->tooLong = true;
            progress->body.truncate(maxBytes);
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, manager,
                     [reply, manager, progress, maxBytes, done = std::move(done)] {
                         // Lets the handler finish at most once, so done is called at most once.
                         if (progress->finished) return;
                         progress->finished = true;
                         // Collects bytes still buffered when finished fires. It reads one byte
                         // past the limit so that an overflow shows: with maxBytes 1024 and 1000
                         // bytes held, it reads up to 25, and 1025 then marks the body tooLong.
                         if (!progress->tooLong && reply->isOpen())
                             progress->body += reply->read(maxBytes + 1 - progress->body.size());
                         HttpGetResult result;
                         result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                         result.body = progress->body;
                         result.contentType = reply->rawHeader("Content-Type");
                         if (result.body.size() > maxBytes) {
                             progress->tooLong = true;
                             result.body.truncate(maxBytes);
                         }
                         result.tooLong = progress->tooLong;
                         result.timedOut = progress->timedOut;
                         result.networkError = reply->error();
                         // Time-out and size come first because the abort they caused also leaves
                         // a network error. A 2xx reply with an intact body leaves error empty; a
                         // 404 gives "HTTP status 404" and keeps its body.
                         if (progress->timedOut)
                             result.error = QStringLiteral("timed out");
                         else if (progress->tooLong)
                             result.error = QStringLiteral("reply too long");
                         else if (reply->error() != QNetworkReply::NoError)
                             result.error = reply->errorString();
                         else if (result.status < 200 || result.status > 299)
                             result.error = QStringLiteral("HTTP status %1").arg(result.status);
                         result.ok = result.error.isEmpty();
                         reply->deleteLater();
                         manager->deleteLater();
                         done(result);
                     });
}

HttpGetResult httpGetAndWait(const QUrl& url, const HttpGetOptions& options) {
    QObject context;
    QEventLoop loop;
    HttpGetResult result;
    // The lambda writes the local result by reference. exec returns only after quit, so the local
    // result and loop are still alive whenever done runs.
    httpGet(url, options, &context, [&](const HttpGetResult& r) {
        result = r;
        loop.quit();
    });
    loop.exec();
    return result;
}

}  // namespace orvane::net
