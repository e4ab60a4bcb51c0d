#include "ProbeFolder.h"

#include "StoreLayout.h"
#include "text/Gbk.h"

#include <QDir>
#include <QFile>

namespace orvane::benchmarks {

QString layOutProbeFolder(const QString& folder, const QString& probe, const QByteArray& settings) {
    const QDir dir(folder);
    stores::layOutProgramFolder(folder);
    const QString password = QStringLiteral("bench-start");
    QFile conf(dir.filePath(QStringLiteral("orvane.conf")));
    conf.open(QIODevice::WriteOnly);
    // Both accounts have chosen passwords, so the first start asks for none.
    conf.write(QStringLiteral("[Account]\r\nAdministratorDigest=%1\r\nUserDigest=%2\r\n")
                   .arg(text::md5Hex(password), text::md5Hex(QStringLiteral("bench-user")))
                   .toUtf8() +
               settings);
    conf.close();
    const QString program = dir.filePath(QStringLiteral("Orvane"));
    QFile::copy(probe, program);
    qputenv("ORVANE_PROBE_PASSWORD", password.toUtf8());
    // The program puts its shortcut on the desktop, making the desktop folder when it is missing:
    // the children get a home of their own whose desktop is switched off, as a user's folder
    // settings can, so that no start makes one.
    dir.mkpath(QStringLiteral("home/.config"));
    QFile userDirs(dir.filePath(QStringLiteral("home/.config/user-dirs.dirs")));
    userDirs.open(QIODevice::WriteOnly);
    userDirs.write("XDG_DESKTOP_DIR=\"$HOME/\"\n");
    userDirs.close();
    qputenv("HOME", dir.filePath(QStringLiteral("home")).toUtf8());
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("home/.config")).toUtf8());
    return program;
}

}  // namespace orvane::benchmarks
