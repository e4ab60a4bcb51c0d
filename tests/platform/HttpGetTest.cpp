/*
 * Runs httpGetAndWait and httpGet against a LoopbackHttpServer on the local machine and checks the
 * ok, status, body and error of each HttpGetResult. Every request goes through quick(), which sets
 * a 400 ms timeout and a body cap, so a server that never answers fails the test quickly instead
 * of hanging it. The cases cover a plain success, an error status, a timeout, bodies at and past
 * the cap, a server that is gone, and addresses that are not fetchable web addresses. The last
 * test checks that a callback runs exactly once and never after its context object is deleted.
 */
#include "net/HttpGet.h"
#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>
#include <QTest>

using orvane::net::httpGet;
using orvane::net::httpGetAndWait;
using orvane::net::HttpGetOptions;
using orvane::net::HttpGetResult;
using orvane::testing::LoopbackHttpServer;

namespace {

// The default cap of 1024 bytes is above every body these tests serve; only the cap test passes a
// smaller cap of its own.
HttpGetOptions quick(qint64 maxBytes = 1024) {
    HttpGetOptions options;
    options.timeoutMs = 400;
    options.maxBytes = maxBytes;
    return options;
}

}  // namespace

TEST(HttpGet, SuccessGivesTheWholeBody) {
    LoopbackHttpServer server;
    server.serve("/orv.txt", QByteArray("6.03.34\r\n second line "));
    const HttpGetResult r = httpGetAndWait(QUrl(server.base() + "/orv.txt"), quick());
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, QByteArray("6.03.34\r\n second line "));
    EXPECT_TRUE(r.error.isEmpty());
}

TEST(HttpGet, FailureStatusKeepsItsBodyButIsNotOk) {
    LoopbackHttpServer server;
    server.serve("/missing.txt", LoopbackHttpServer::Reply{404, "not here"});
    const HttpGetResult r = httpGetAndWait(QUrl(server.base() + "/missing.txt"), quick());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.body, QByteArray("not here"));
    EXPECT_FALSE(r.error.isEmpty());
}

TEST(HttpGet, SilentServerTimesOut) {
    LoopbackHttpServer server;
    // The test expects the quick() timeout of 400 ms to end this request with status 0 and the
    // exact error text "timed out".
    server.serve("/slow.txt", LoopbackHttpServer::Reply{200, "late", -1, true});
    const HttpGetResult r = httpGetAndWait(QUrl(server.base() + "/slow.txt"), quick());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.error, QStringLiteral("timed out"));
}

TEST(HttpGet, BodyBeyondTheCapFailsAndIsCut) {
    LoopbackHttpServer server;
    // With quick(64), a body of 64 bytes sits exactly on the cap and must pass, and 65 bytes is
    // one byte past it. The 300000-byte reply checks that a far longer body is also cut off and
    // reported, with no more than 64 bytes kept.
    server.serve("/exact.txt", QByteArray(64, 'a'));
    server.serve("/long.txt", QByteArray(65, 'b'));
    server.serve("/huge.txt", LoopbackHttpServer::Reply{200, QByteArray(300000, 'c'), -1, false, 4096, 1});

    const HttpGetResult exact = httpGetAndWait(QUrl(server.base() + "/exact.txt"), quick(64));
    EXPECT_TRUE(exact.ok);
    EXPECT_EQ(exact.body.size(), 64);

    for (const char* path : {"/long.txt", "/huge.txt"}) {
        const HttpGetResult r = httpGetAndWait(QUrl(server.base() + path), quick(64));
        EXPECT_FALSE(r.ok) << path;
        EXPECT_EQ(r.error, QStringLiteral("reply too long")) << path;
        EXPECT_LE(r.body.size(), 64) << path;
    }
}

TEST(HttpGet, ServerDownFailsWithoutStatus) {
    // The server is destroyed when its block ends, so the saved port no longer has a listener and
    // the request fails before any status arrives.
    quint16 port = 0;
    {
        LoopbackHttpServer closed;
        port = closed.serverPort();
    }
    const HttpGetResult r = httpGetAndWait(QUrl(QStringLiteral("http://127.0.0.1:%1/orv.txt").arg(port)), quick());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 0);
}

TEST(HttpGet, OnlyWebSchemesAreFetched) {
    for (const char* address : {"file:///etc/hostname", "ftp://127.0.0.1/x", "data:text/plain,hello", "", "http://"}) {
        const HttpGetResult r = httpGetAndWait(QUrl(QString::fromLatin1(address)), quick());
        EXPECT_FALSE(r.ok) << address;
        EXPECT_TRUE(r.body.isEmpty()) << address;
        EXPECT_EQ(r.status, 0) << address;
    }
}

TEST(HttpGet, DoneRunsOnceAndNotAfterItsContextIsGone) {
    LoopbackHttpServer server;
    server.serve("/a.txt", QByteArray("a"));
    int orphanCalls = 0;
    int keptCalls = 0;
    // context is deleted right after its request starts, so that request's callback must never
    // run. keeper lives to the end of the test, so its callback must run exactly once.
    auto* context = new QObject;
    httpGet(QUrl(server.base() + "/a.txt"), quick(), context, [&](const HttpGetResult&) { ++orphanCalls; });
    delete context;
    QObject keeper;
    httpGet(QUrl(server.base() + "/a.txt"), quick(), &keeper, [&](const HttpGetResult&) { ++keptCalls; });
    // qWaitFor spins the event loop for up to 5000 ms until the kept callback has run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return keptCalls > 0; }, 5000));
    // A whole request and answer later, whatever either request still had queued has run.
    EXPECT_TRUE(httpGetAndWait(QUrl(server.base() + "/a.txt"), quick()).ok);
    EXPECT_EQ(orphanCalls, 0);
    EXPECT_EQ(keptCalls, 1);
}
