#include "entry/ProgramEntry.h"

#include "login/LoginWindow.h"
#include "mainwindow/MainWindow.h"
#include "paths/Paths.h"
#include "program/InterruptedWrites.h"
#include "program/ProgramState.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace orvane::core {

void MessageLoopEnd::end(int exitCode) {
    // Every nested loop (a message box, a modal window) ends too.
    QCoreApplication::exit(exitCode);
}

bool loadQtChineseTranslations(QTranslator& translator) {
    return translator.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qt"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

int ProgramEntry(int argc, char** argv, MainWindowSections sections) {
    paths::enterProgramFolder();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvane"));
    // The program speaks Chinese whatever the system's language, and so do Qt's own dialogs.
    QTranslator qtTexts;
    if (loadQtChineseTranslations(qtTexts)) QApplication::installTranslator(&qtTexts);

    services::Services services = services::Services::forThisDesktop();
    services.programEnd = std::make_unique<MessageLoopEnd>();
    ProgramState state(paths::Folders::fromRunningProgram(), std::move(services));
    state.mainWindowFactory = [](ProgramState& s) -> QWidget* { return MainWindow::load(s); };
    state.mainWindowPreparation = &MainWindow::prepare;
    state.sections = std::move(sections);

    state.InitGlobals();
    removeInterruptedWrites(state.folders().programFolder);
    // The exit routine runs once on every way out: through endProgram or when the loop returns.
    LoginWindow::load(state);
    if (!state.ending()) QApplication::exec();
    state.FreeGlobals();
    return 0;
}

}  // namespace orvane::core
