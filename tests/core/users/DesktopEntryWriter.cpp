// A program start's desktop shortcut, made again and again in a process of its own, for the test
// that kills it at swept moments. Each round removes the entry and the icon and makes both anew;
// "ready" on standard output says the rounds begin. Rounds 0: until killed.
//   desktop_entry_writer <program folder> <desktop folder> <rounds>

#include "paths/Paths.h"
#include "program/ProgramState.h"
#include "shortcut/DesktopShortcut.h"
#include "testing/FakeServices.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

using namespace orvane;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() != 3) return 2;
    testing::FakeServices fakes;
    services::Services services = fakes.make();
    fakes.desktop->desktop = args[1];
    core::ProgramState state(paths::Folders{args[0], args[0], args[0]}, std::move(services));
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    const int rounds = args[2].toInt();
    for (int round = 0; rounds == 0 || round < rounds; ++round) {
        QFile::remove(args[1] + QStringLiteral("/Orvane.desktop"));
        QFile::remove(paths::join(args[0], QStringLiteral("\\logo\\orvane.svg")));
        core::placeDesktopShortcut(state);
    }
    return 0;
}
