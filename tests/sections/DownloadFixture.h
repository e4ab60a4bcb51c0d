#pragma once

#include "signing/ReleaseSignature.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempFolder.h"
#include "testing/FakeServices.h"
#include "updates/DownloadWindow.h"

#include <QAbstractButton>
#include <QLabel>
#include <chrono>
#include <memory>

namespace orvane::testing {

// A loopback update server with signed programs, a current folder and a release key.
class DownloadFixture {
public:
    static inline const QString BuildVersion = modules::buildVersion();
    static inline const QString NewerVersion = QStringLiteral("6.3.34");

    // Publishes the modules of the main program's release, each signed for NewerVersion.
    DownloadFixture();
    // The content the fixture publishes for a module: of the build mark given, else of the build
    // that the fixture publishes as NewerVersion.
    static QByteArray moduleBytes(const QString& serverName,
                                  const QString& buildMark = NewerVersion + QStringLiteral("+fixture"));
    // Serves only the statement of a program, signed for the content.
    void publishStatement(const QString& serverName, const QByteArray& content);
    // Serves a program under its server name with a statement signed by the release key for that
    // name and NewerVersion (or the given statement bytes).
    void publish(const QString& serverName, const QByteArray& content);
    void publish(const QString& serverName, const QByteArray& content, const QByteArray& statement);
    // A statement of the content signed by the release key.
    QByteArray statement(const QString& signedName, const QByteArray& content,
                         const QString& version = NewerVersion) const;
    void publishReply(const QString& serverName, const LoopbackHttpServer::Reply& reply);
    // Signs a local file with the release key, as an installed program is.
    void signLocal(const QString& platformName, const QString& serverName, const QString& version = BuildVersion);
    download::UpdateSource source(bool withKey = true) const;

    std::unique_ptr<download::DownloadWindow> window(const download::DownloadWindowParameters& parameters,
                                                     bool withKey = true);
    // Next, download, then waits until the window is done or has failed.
    static bool runDownload(download::DownloadWindow& window);
    static bool finished(download::DownloadWindow& window);
    static QString labelText(QWidget& window, const char* name);
    static QAbstractButton* button(QWidget& window, const char* name);

    TempFolder folder;
    LoopbackHttpServer server;
    QString serverAddress;  // the configured ServerAddress; the loopback server's when empty
    signing::KeyPair keys;
    FakeShell shell;
    int ends = 0;
    // A shorter stall window for the windows made from now on (zero: the engine's own).
    std::chrono::milliseconds stallWindow{0};
};

}  // namespace orvane::testing
