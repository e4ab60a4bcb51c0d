#pragma once

#include <QString>

namespace orvane::paths {

// The program names its files as a base folder joined to a literal such as "\data\sysdl.dat".
// This maps the literal's backslashes to the native separator and joins it to the base.
QString join(const QString& base, const QString& backslashLiteral);

// Where the program runs from and the folder it was started in. Both are plain values so
// tests can point them at a temporary folder.
struct Folders {
    QString programFolder;  // folder of the executable
    QString currentFolder;  // current directory at start
    QString systemFolder;   // where a bare file name without any folder lands

    static Folders fromRunningProgram();
};

// The folder of the running executable, found without the application object, so that work can
// start before it exists. Empty when the system does not say, or when its name cannot be had (see
// folderOfExecutable).
QString executableFolder();

// The folder of the executable at this path, given as the system's bytes. Empty when the bytes
// name no folder as text that leads back to the same bytes: a folder named in GBK on a UTF-8
// system would otherwise become another folder (or none, and with it the file system's root).
QString folderOfExecutable(const QByteArray& executable);
// The folder of that executable as a user recognises its name, also when folderOfExecutable cannot
// have it: bytes that are no UTF-8 are shown as GBK, the encoding of archives made on Chinese Windows.
QString shownFolderOfExecutable(const QByteArray& executable);
// The running executable's path as the system gives it; empty when it does not.
QByteArray executablePath();

// Makes the folder of the executable the current directory, so that every file the program names
// from its current folder lands beside it wherever it was started from. Called first thing by
// both programs; false when that folder cannot be had or entered (the current directory then stays).
bool enterProgramFolder();

}  // namespace orvane::paths
