// orvane-ini: reads and sets values of the program's settings files for the scripts, with the
// program's own settings-file engine, so that a script never edits one by hand.
//   orvane-ini get FILE SECTION KEY                 prints the value (nothing when it is missing)
//   orvane-ini set FILE SECTION KEY VALUE [KEY VALUE]...
//                                                    sets the keys of one section in one write
// Arguments and output are UTF-8; the file keeps its own encoding. A file the set creates gets
// the mode the umask allows. Exit status: 0 done, 1 the set failed, 2 wrong arguments.

#include "ini/IniFile.h"

#include <QList>
#include <QString>
#include <cstdio>
#include <utility>

namespace {

int usage() {
    std::fputs(
        "usage: orvane-ini get FILE SECTION KEY\n"
        "       orvane-ini set FILE SECTION KEY VALUE [KEY VALUE]...\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    QList<QString> args;
    for (int i = 1; i < argc; ++i) args.append(QString::fromUtf8(argv[i]));
    if (args.size() == 4 && args[0] == QLatin1String("get")) {
        const QByteArray value = orvane::ini::readValue(args[1], args[2], args[3]).toUtf8() + '\n';
        std::fwrite(value.constData(), 1, value.size(), stdout);
        return 0;
    }
    if (args.size() >= 5 && args.size() % 2 == 1 && args[0] == QLatin1String("set")) {
        QList<std::pair<QString, QString>> values;
        for (qsizetype i = 3; i < args.size(); i += 2) values.append({args[i], args[i + 1]});
        if (orvane::ini::writeValues(args[1], args[2], values)) return 0;
        std::fprintf(stderr, "orvane-ini: could not set the values in [%s] of %s\n", argv[3], argv[2]);
        return 1;
    }
    return usage();
}
