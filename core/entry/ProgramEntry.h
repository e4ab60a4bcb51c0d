#pragma once

#include "program/SectionList.h"
#include "services/ProgramEnd.h"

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

// The main program: globals, the exit routine, the login window, the message loop; returns the
// process's exit code. The sections are installed into the main window once it is loaded.
int ProgramEntry(int argc, char** argv, MainWindowSections sections = {});

}  // namespace orvane::core
