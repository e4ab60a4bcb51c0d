/*
 * Sets up a download-window test around a loopback HTTP server that serves files under
 * "/Tollis/Update/orv/", a temporary current folder, a fresh key pair and a fake shell. Each
 * served file normally has a ".sig" statement beside it, signed with the fixture's secret key.
 * window() builds a DownloadEnvironment that points at that server, folder, shell and public key,
 * so a window made after publishing sees what was published. The static helpers find widgets by
 * object name and drive a download until it finishes or fails.
 */
#include "sections/DownloadFixture.h"

#include "modules/ProgramModules.h"
#include "ui/GraphicButton.h"

#include <QTest>

namespace orvane::testing {

// keys is set in the initialiser list, and every member exists before the body runs. Every release
// module is published signed for NewerVersion, so updater tests only need to publish the program
// itself.
DownloadFixture::DownloadFixture() : keys(signing::makeKeyPair()) {
    for (const QString& module : modules::releaseModuleFiles()) publish(module, moduleBytes(module));
}

QByteArray DownloadFixture::moduleBytes(const QString& serverName, const QString& buildMark) {
    // The size depends on the name, so the modules differ in content and size. For example,
    // "orvane_mail.so" has 14 characters and is repeated 1014 times, giving 14196 bytes, followed
    // by the build-mark record.
    return serverName.toUtf8().repeated(1000 + serverName.size()) + modules::buildMarkRecord(buildMark);
}

void DownloadFixture::publishStatement(const QString& serverName, const QByteArray& content) {
    // Nothing is served at the program path itself, so a test can serve any reply there.
    server.serve(QStringLiteral("/Tollis/Update/orv/") + serverName + QStringLiteral(".sig"),
                 statement(serverName, content));
}

void DownloadFixture::publish(const QString& serverName, const QByteArray& content) {
    publish(serverName, content, statement(serverName, content));
}

QByteArray DownloadFixture::statement(const QString& signedName, const QByteArray& content,
                                      const QString& version) const {
    // The failure tests vary the signed name, the version or the content passed here to produce
    // each kind of refusal.
    return signing::signStatement(signing::describe(signedName, version, content), keys.secretKey);
}

void DownloadFixture::publish(const QString& serverName, const QByteArray& content, const QByteArray& signature) {
    server.serve(QStringLiteral("/Tollis/Update/orv/") + serverName, content);
    server.serve(QStringLiteral("/Tollis/Update/orv/") + serverName + QStringLiteral(".sig"), signature);
}

void DownloadFixture::publishReply(const QString& serverName, const LoopbackHttpServer::Reply& reply) {
    server.serve(QStringLiteral("/Tollis/Update/orv/") + serverName, reply);
}

void DownloadFixture::signLocal(const QString& platformName, const QString& serverName, const QString& version) {
    // The local file is read under its platform name but signed under the server name, for example
    // "Orvane" signed as "Orvane.exe", as the installed program's statement is.
    folder.write(platformName + QStringLiteral(".sig"), statement(serverName, folder.read(platformName), version));
}

download::UpdateSource DownloadFixture::source(bool withKey) const {
    // An empty serverAddress falls back to the loopback base. withKey false passes an empty key
    // string, which the NoKeyConfigured case relies on.
    return download::UpdateSource::fromSettings(serverAddress.isEmpty() ? server.base() : serverAddress,
                                                withKey ? QString::fromLatin1(keys.publicKey.toBase64()) : QString());
}

std::unique_ptr<download::DownloadWindow> DownloadFixture::window(const download::DownloadWindowParameters& parameters,
                                                                  bool withKey) {
    download::DownloadEnvironment environment;
    environment.shell = &shell;
    environment.currentFolder = folder.path();
    environment.source = source(withKey);
    // Ending the program only counts the call in ends, so tests can check whether, and how often,
    // the window asked to end.
    environment.endProgram = [this] { ++ends; };
    auto w = std::make_unique<download::DownloadWindow>(parameters, std::move(environment));
    // Zero keeps the engine's own stall window. The value is applied only here, so it must be set
    // before window() is called.
    if (stallWindow.count() > 0) w->downloadRequest().limits.stallWindow = stallWindow;
    w->show();
    return w;
}

bool DownloadFixture::finished(download::DownloadWindow& window) {
    // The window counts as done when the "更新中按钮" button is enabled (success) or when the progress
    // label reads "下载失败" (failure).
    return button(window, "更新中按钮")->isEnabled() || labelText(window, "标签进度") == QStringLiteral("下载失败");
}

bool DownloadFixture::runDownload(download::DownloadWindow& window) {
    button(window, "删除按钮")->click();
    button(window, "下载按钮")->click();
    // Order matters: "下载按钮" only becomes visible after "删除按钮" is clicked. The result is true for
    // success and for failure alike, and false only when neither state is reached within 20 s.
    return QTest::qWaitFor([&] { return finished(window); }, 20000);
}

QString DownloadFixture::labelText(QWidget& window, const char* name) {
    const QString unit = QString::fromUtf8(name);
    if (auto* l = window.findChild<QLabel*>(unit)) return l->text();
    if (auto* t = window.findChild<ui::TransparentLabel*>(unit)) return t->text();
    // A missing widget yields a marker text rather than an empty string, because some expectations
    // compare against an empty QString and would otherwise pass.
    return QStringLiteral("<no unit %1>").arg(unit);
}

QAbstractButton* DownloadFixture::button(QWidget& window, const char* name) {
    return window.findChild<QAbstractButton*>(QString::fromUtf8(name));
}

}  // namespace orvane::testing
