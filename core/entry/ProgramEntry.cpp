#include "entry/ProgramEntry.h"

#include "ini/IniFile.h"
#include "login/LoginWindow.h"
#include "mainwindow/MainWindow.h"
#include "paths/Paths.h"
#include "program/InterruptedWrites.h"
#include "program/ProgramState.h"
#include "program/SettingsFiles.h"
#include "program/WriteFailure.h"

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

QString programFolderRefusedText(const QString& folder) {
    return QStringLiteral(
               "无法使用程序所在的文件夹“%1”，程序无法启动。\n请把程序放到名称只含常用字符的文件夹中再运行。")
        .arg(folder);
}

QString startRefusal(const QByteArray& executable) {
    const QString folder = paths::folderOfExecutable(executable);
    if (folder.isEmpty()) return programFolderRefusedText(paths::shownFolderOfExecutable(executable));
    // Over the size limit, the installation's settings would give way to the shipped ones: another
    // account-file password among them, and with it a good account file taken for a damaged one.
    const QString deployment = deploymentSettingsFile(folder);
    if (ini::isTooLarge(deployment)) return settingsFileTooLargeText(deployment);
    return {};
}

int ProgramEntry(int argc, char** argv, MainWindowSections sections) {
    // Every file of the program lies in its folder: without it, nothing is read or written.
    const QByteArray executable = paths::executablePath();
    QString refusal = startRefusal(executable);
    if (refusal.isEmpty() && !paths::enterProgramFolder())
        refusal = programFolderRefusedText(paths::shownFolderOfExecutable(executable));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvane"));
    // The program speaks Chinese whatever the system's language, and so do Qt's own dialogs.
    QTranslator qtTexts;
    if (loadQtChineseTranslations(qtTexts)) QApplication::installTranslator(&qtTexts);

    services::Services services = services::Services::forThisDesktop();
    if (!refusal.isEmpty()) {
        WriteFailure().show(*services.messageBoxes, nullptr, refusal);
        return 0;
    }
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
