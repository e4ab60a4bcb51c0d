// Writers that tests start as programs of their own, to run beside them or to be killed at chosen
// moments of their writing:
//   ini-keys FILE PREFIX     stores the keys PREFIX0..PREFIX39 in [Keys] of FILE, one write each
//   rewrite ini|save FILE    writes FILE whole over and over; says "writing" after the first write
//   stop-inside ini|save FILE BYTES
//                            writes FILE whole once, then starts the next write as rewrite does
//                            (the lock of an ini write, then the temporary file), stops once BYTES
//                            of it are on disk, says "inside" and waits to be killed
//   hold-lock FILE           takes FILE's lock, says "held" and keeps it
//   search-state FOLDER      stores two search choices in turn in the program folder given
//   my-pages FOLDER          stores two pages in slot 7 in turn in the program folder given
// The last two leave FOLDER/writer-started after their first write. All but ini-keys run until
// they are killed; a failed write ends the program with 1.
#include "files/FileLock.h"
#include "files/FileReplacement.h"
#include "files/TemporaryFiles.h"
#include "ini/IniFile.h"
#include "mypages/WebPagesIni.h"
#include "search/SearchStateIni.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QThread>
#include <cstdio>
#include <optional>

namespace {

using namespace orvane;

void say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

int iniKeys(const QString& file, const QString& prefix) {
    for (int i = 0; i < 40; ++i) {
        if (!ini::writeValue(file, QStringLiteral("Keys"), prefix + QString::number(i), QString::number(i))) return 1;
    }
    return 0;
}

// Each write is whole content that tells by itself whether it is whole: one letter repeated.
QByteArray fillerOfRound(int round) { return QByteArray(64 * 1024, char('a' + round % 26)); }

bool writeWhole(const QString& way, const QString& file, int round) {
    const QByteArray filler = fillerOfRound(round);
    return way == QLatin1String("ini")
               ? ini::writeValue(file, QStringLiteral("Main"), QStringLiteral("Filler"), QString::fromLatin1(filler))
               : files::saveAtomically(file, filler);
}

int rewrite(const QString& way, const QString& file) {
    for (int i = 0;; ++i) {
        if (!writeWhole(way, file, i)) return 1;
        // Once the first write (which loads the converters) is done, the writes follow one another.
        if (i == 0) say("writing");
    }
}

int stopInside(const QString& way, const QString& file, qint64 bytes) {
    if (!writeWhole(way, file, 0)) return 1;
    std::optional<files::FileLock> lock;
    if (way == QLatin1String("ini") && !lock.emplace(file).acquire()) return 1;
    files::TemporaryFile next(file);
    if (!next.open() || !next.write(fillerOfRound(1).left(bytes))) return 1;
    say("inside");
    for (;;) QThread::sleep(60);
}

int holdLock(const QString& file) {
    files::FileLock lock(file);
    if (!lock.acquire()) return 1;
    say("held");
    for (;;) QThread::sleep(60);
}

void markStarted(const QString& folder) {
    QFile marker(folder + QStringLiteral("/writer-started"));
    marker.open(QIODevice::WriteOnly);
}

int searchState(const QString& folder) {
    const web::search::SearchStateIni state(paths::Folders{folder, folder, {}});
    for (long i = 0;; ++i) {
        const bool written =
            (i % 2 ? state.write(QStringLiteral("sogou_Web"), QStringLiteral("搜狗"))
                   : state.write(QStringLiteral("Google_Map"), QStringLiteral("谷歌"))) == ini::Stored::Done;
        if (!written) return 1;
        if (i == 0) markStarted(folder);
    }
}

int myPages(const QString& folder) {
    const webpages::WebPagesIni pages(paths::Folders{folder, folder, {}});
    for (long i = 0;; ++i) {
        const bool written =
            (i % 2 ? pages.setSlot(7, QStringLiteral("http://b.example/"), QStringLiteral("乙"))
                   : pages.setSlot(7, QStringLiteral("http://a.example/"), QStringLiteral("甲"))) == ini::Stored::Done;
        if (!written) return 1;
        if (i == 0) markStarted(folder);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString command = args.value(0);
    if (command == QLatin1String("ini-keys") && args.size() == 3) return iniKeys(args[1], args[2]);
    if (command == QLatin1String("rewrite") && args.size() == 3) return rewrite(args[1], args[2]);
    if (command == QLatin1String("stop-inside") && args.size() == 4)
        return stopInside(args[1], args[2], args[3].toLongLong());
    if (command == QLatin1String("hold-lock") && args.size() == 2) return holdLock(args[1]);
    if (command == QLatin1String("search-state") && args.size() == 2) return searchState(args[1]);
    if (command == QLatin1String("my-pages") && args.size() == 2) return myPages(args[1]);
    std::fprintf(stderr, "usage: %s ini-keys|rewrite|stop-inside|hold-lock|search-state|my-pages ...\n", argv[0]);
    return 2;
}
