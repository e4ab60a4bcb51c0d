// The real program's entry with its real services, ending when a window is exposed: with the
// argument "login" when the login window is, with "main" when the main window is, after a
// scripted login with the password in ORVANE_PROBE_PASSWORD. It runs from a program folder the
// benchmark laid out, as the program itself would.

#include "AllSections.h"
#include "ExitWhenExposed.h"
#include "program/ProgramEntry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <cstring>

namespace {

bool waitForMain = false;
bool loggingIn = false;

void scriptTheStart() {
    orvane::benchmarks::onWindowExposed([](QWidget* window) {
        if (window->objectName() == QLatin1String("MainWindow")) orvane::benchmarks::exitNow();
        if (window->objectName() != QLatin1String("LoginWindow")) return;
        if (!waitForMain) orvane::benchmarks::exitNow();
        if (loggingIn) return;
        loggingIn = true;
        QTimer::singleShot(0, window, [window] {
            window->findChild<QLineEdit*>(QStringLiteral("口令编辑框"))
                ->setText(qEnvironmentVariable("ORVANE_PROBE_PASSWORD"));
            window->findChild<QAbstractButton*>(QStringLiteral("登录按钮"))->click();
        });
    });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(scriptTheStart)

int main(int argc, char** argv) {
    waitForMain = argc > 1 && std::strcmp(argv[1], "main") == 0;
    return orvane::core::ProgramEntry(argc, argv, orvane::app::allSections());
}
