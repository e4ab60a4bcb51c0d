// Installs a downloaded program over an installed one and is killed right after the given step
// (0: never), as a power cut or a killed updater would stop it.
// Arguments: <downloaded file> <installed program> <statement file> <step>

#include "signing/ReleaseSignature.h"

#include <QFile>
#include <csignal>

int main(int argc, char** argv) {
    if (argc != 5) return 2;
    QFile statement(QString::fromLocal8Bit(argv[3]));
    if (!statement.open(QIODevice::ReadOnly)) return 2;
    const int killAfter = QByteArray(argv[4]).toInt();
    const bool installed = orvane::signing::installRelease(
        QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), statement.readAll(), [killAfter](int step) {
            if (step == killAfter) std::raise(SIGKILL);
        });
    return installed ? 0 : 1;
}
