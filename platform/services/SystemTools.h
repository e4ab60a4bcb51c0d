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

// The Windows command lines of the tools list: the tools list starts them and the desktop's
// equivalents are found by them.
namespace ToolCommand {
inline constexpr char Backup[] = "C:\\WINDOWS\\system32\\ntbackup.exe";
inline constexpr char SystemRestore[] = "C:\\WINDOWS\\system32\\restore\\rstrui.exe";
inline constexpr char MyComputer[] = "explorer.exe  ::{20D04FE0-3AEA-1069-A2D8-08002B30309D}  ";
inline constexpr char ControlPanel[] = "C:\\WINDOWS\\system32\\control.exe";
inline constexpr char SystemConfiguration[] = "C:\\WINDOWS\\pchealth\\helpctr\\binaries\\msconfig.exe";
inline constexpr char Explorer[] = "explorer.exe";
inline constexpr char Registry[] = "C:\\WINDOWS\\regedit.exe";
inline constexpr char GroupPolicy[] = "C:\\WINDOWS\\system32\\mmc.exe C:\\WINDOWS\\system32\\gpedit.msc";
inline constexpr char NetworkWizard[] = "C:\\WINDOWS\\system32\\rundll32.exe hnetwiz.dll,HomeNetWizardRunDll";
inline constexpr char NetworkConnections[] =
    "C:\\WINDOWS\\explorer.exe ::{20D04FE0-3AEA-1069-A2D8-08002B30309D}\\::{21EC2020-3AEA-1069-A2DD-08002B30309D}"
    "\\::{7007acc7-3202-11d1-aad2-00805fc1270e}";
inline constexpr char WirelessWizard[] =
    "C:\\WINDOWS\\system32\\rundll32.exe shell32.dll,Control_RunDLL NetSetup.cpl,@0,WNSW";
inline constexpr char RemoteDesktop[] = "C:\\WINDOWS\\system32\\mstsc.exe";
inline constexpr char SystemDoctor[] = "drwtsn32";
inline constexpr char DiskCheck[] = "chkdsk";
inline constexpr char CommandPrompt[] = "C:\\WINDOWS\\system32\\cmd.exe";
inline constexpr char ScreenKeyboard[] = "C:\\WINDOWS\\system32\\osk.exe";
inline constexpr char CharacterMap[] = "C:\\WINDOWS\\system32\\charmap.exe";
inline constexpr char Paint[] = "mspaint.exe";
inline constexpr char Calculator[] = "calc";
}  // namespace ToolCommand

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
