#pragma once

#include <QString>

class QWidget;

namespace orvane::core {

class ProgramState;

// The desktop entry's text for a program and its working folder, escaped as desktop entries
// require (blanks, quotes, "%" and backslashes in paths included).
QString desktopEntryText(const QString& program, const QString& workingFolder, const QString& icon);

// Puts the program's entry "Orvane.desktop" into the user's desktop folder when no file of that
// name is there, and then says "数据加载完毕". An existing file of that name is never replaced;
// without a desktop folder nothing happens.
void CreateDesktopShortcut(ProgramState& state, QWidget* parent);

}  // namespace orvane::core
