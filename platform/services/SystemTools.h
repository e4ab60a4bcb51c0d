#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace orvane::services {

enum class ToolStart {
    Started,
    NoEquivalent,  // this kind of system has nothing that does what the tool does
    NotInstalled,  // it has, but none of those programs is installed
    StartFailed,   // the program was found but did not start
};

// Starts the system tools of the tools list. Each tool is named by its Windows command line,
// which stays the tool's identity; a desktop without that command starts its own equivalent
// where one exists.
class SystemTools {
public:
    virtual ~SystemTools() = default;
    // Starts the tool without waiting. The show mode is the one the command line was given with,
    // if any.
    virtual ToolStart run(const QString& commandLine, std::optional<int> showMode) = 0;
};

// One program that can stand in for a command line, with its arguments.
struct ToolCandidate {
    QString program;  // a bare name, looked up on the search path only
    QStringList arguments;
};

// The desktop programs that stand in for a Windows command line, best first; empty when this
// desktop has no equivalent (disk checks and repairs never get one).
QList<ToolCandidate> desktopEquivalents(const QString& commandLine);

// The tools of a freedesktop system: the first candidate found on the search path starts
// directly with its argument list, never through a shell. Only absolute folders of the search
// path are searched, so a bare name never resolves in the current folder.
class DesktopSystemTools : public SystemTools {
public:
    // The search path: the folders of PATH unless given.
    explicit DesktopSystemTools(std::optional<QStringList> searchPath = std::nullopt);
    ToolStart run(const QString& commandLine, std::optional<int> showMode) override;
    // The program the command line would start, as an absolute path; empty when none.
    QString resolve(const QString& commandLine, QStringList* arguments = nullptr) const;

private:
    QStringList searchPath_;
};

}  // namespace orvane::services
