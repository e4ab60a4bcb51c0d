// The real program's entry with its real services, ending when a window is exposed: with the
// argument "login" when the login window is, with "main" when the main window is, after a
// scripted login with the password in ORVANE_PROBE_PASSWORD. It runs from a program folder the
// benchmark laid out, as the program itself would.

#include "AllSections.h"
#include "ExitWhenExposed.h"
#include "entry/ProgramEntry.h"

#include <QCoreApplication>
#include <QWidget>
#include <cstring>

namespace {

bool waitForMain = false;

void scriptTheStart() {
    if (waitForMain) {
        orvane::benchmarks::logInThen([](QWidget*) { orvane::benchmarks::exitNow(); });
        return;
    }
    orvane::benchmarks::onWindowExposed([](QWidget* window) {
        if (window->objectName() == QLatin1String("LoginWindow")) orvane::benchmarks::exitNow();
    });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(scriptTheStart)

int main(int argc, char** argv) {
    waitForMain = argc > 1 && std::strcmp(argv[1], "main") == 0;
    return orvane::core::ProgramEntry(argc, argv, orvane::app::allSections());
}
