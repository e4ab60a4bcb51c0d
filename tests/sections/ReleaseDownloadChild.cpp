// Installs the release published in a folder into a program folder, serving it from 127.0.0.1 itself,
// and is killed right after the given step of the install (0: never), as a power cut or a killed
// updater would stop it. Exits 0 when the release is installed, 1 when it was refused.
// Arguments: <program folder> <published folder> <public key, base64> <step>

#include "support/LoopbackHttpServer.h"
#include "updates/ReleaseDownload.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <csignal>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 5) return 2;
    const QString programFolder = QString::fromLocal8Bit(argv[1]);
    const QDir published(QString::fromLocal8Bit(argv[2]));
    const int killAfter = QByteArray(argv[4]).toInt();

    orvane::testing::LoopbackHttpServer server;
    for (const QString& name : published.entryList(QDir::Files)) {
        QFile file(published.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) return 2;
        server.serve(QStringLiteral("/Tollis/Update/orv/") + name, file.readAll());
    }

    orvane::net::Downloader downloader;
    orvane::net::DownloadRequest request;
    orvane::download::ReleaseDownload release(
        downloader, request, orvane::download::UpdateSource::fromSettings(server.base(), QString::fromLatin1(argv[3])),
        programFolder);
    int steps = 0;
    release.setStepObserver([&](orvane::download::ReleaseDownload::Step) {
        if (++steps == killAfter) std::raise(SIGKILL);
    });
    QObject::connect(&release, &orvane::download::ReleaseDownload::finished, &app, [] { QCoreApplication::exit(0); });
    QObject::connect(&release, &orvane::download::ReleaseDownload::failed, &app, [] { QCoreApplication::exit(1); });
    release.start(QStringLiteral("6.03.33"));
    return QCoreApplication::exec();
}
