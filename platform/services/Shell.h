#pragma once

#include <QString>
#include <QStringList>

namespace orvane::services {

// Hands addresses, documents, folders and programs to the desktop. Nothing passes through a
// shell command line.
class Shell {
public:
    virtual ~Shell() = default;
    // A web address in the default browser.
    virtual bool openUrl(const QString& url) = 0;
    // The open action on a path: a program starts, a document opens in its program, a folder in
    // the file manager. The working folder applies to programs.
    virtual bool openPath(const QString& path, const QString& workingFolder = {}) = 0;
    // Starts a program without waiting. A bare name resolves against the current folder first.
    virtual bool startProgram(const QString& program, const QStringList& arguments = {},
                              const QString& workingFolder = {}) = 0;
};

}  // namespace orvane::services
