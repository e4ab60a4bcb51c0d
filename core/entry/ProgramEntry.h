#pragma once

#include "program/SectionList.h"
#include "services/ProgramEnd.h"

#include <QByteArray>
#include <QString>

class QTranslator;

namespace orvane::core {

// Ends the message loop; when the loop is not running yet, the entry sees the request and does
// not start it.
class MessageLoopEnd : public services::ProgramEnd {
public:
    void end(int exitCode) override;
};

// Loads Qt's own Chinese texts (file and folder choosers, standard buttons) into the translator;
// false when they are not installed.
bool loadQtChineseTranslations(QTranslator& translator);

// What the start says when the program's own folder cannot be had or entered.
QString programFolderRefusedText(const QString& folder);

// Why the program at this path (as the system's bytes) cannot start, told before anything is read
// or written: its folder's name cannot be had, or the installation's settings are over the size
// limit. Empty when it can start.
QString startRefusal(const QByteArray& executable);

// The main program: globals, the exit routine, the login window, the message loop; returns the
// process's exit code. The sections are installed into the main window once it is loaded.
int ProgramEntry(int argc, char** argv, MainWindowSections sections = {});

}  // namespace orvane::core
