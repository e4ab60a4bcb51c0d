/*
 * Maps the Windows tool command lines the program knows to desktop programs that do the same job,
 * and starts the first of those that is installed. desktopEquivalents finds a command's candidates
 * in a fixed table. resolve looks each candidate up, in order, in the search path fixed at
 * construction. run tells apart three failures: a command with no equivalent, one whose candidates
 * are all missing, and a start that failed. The table and its lists are built once and then
 * shared.
 */
#include "services/SystemTools.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace orvane::services {

namespace {

using Candidates = QList<ToolCandidate>;

// Both lists name the same programs in the same order, so the same file manager is chosen for
// either command; only the root argument differs.
const Candidates& fileManagers(bool computer) {
    // "My Computer" is the machine's root; the explorer alone opens the file manager's default.
    static const Candidates atRoot{
        {QStringLiteral("nautilus"), {QStringLiteral("/")}}, {QStringLiteral("nemo"), {QStringLiteral("/")}},
        {QStringLiteral("caja"), {QStringLiteral("/")}},     {QStringLiteral("thunar"), {QStringLiteral("/")}},
        {QStringLiteral("dolphin"), {QStringLiteral("/")}},  {QStringLiteral("pcmanfm-qt"), {QStringLiteral("/")}},
        {QStringLiteral("pcmanfm"), {QStringLiteral("/")}}};
    static const Candidates plain{{QStringLiteral("nautilus"), {}}, {QStringLiteral("nemo"), {}},
                                  {QStringLiteral("caja"), {}},     {QStringLiteral("thunar"), {}},
                                  {QStringLiteral("dolphin"), {}},  {QStringLiteral("pcmanfm-qt"), {}},
                                  {QStringLiteral("pcmanfm"), {}}};
    return computer ? atRoot : plain;
}

// Settings programs are tried in this order and the first one found wins, so on a machine with
// several desktops installed the earlier names take precedence.
Candidates settings() {
    return {{QStringLiteral("gnome-control-center"), {}},   {QStringLiteral("systemsettings"), {}},
            {QStringLiteral("xfce4-settings-manager"), {}}, {QStringLiteral("mate-control-center"), {}},
            {QStringLiteral("cinnamon-settings"), {}},      {QStringLiteral("lxqt-config"), {}}};
}

// Only the GNOME settings program is given the page; the connection editor opens on its own list,
// and the KDE module is always the network one.
Candidates networkConnections(const QString& settingsPage) {
    return {{QStringLiteral("nm-connection-editor"), {}},
            {QStringLiteral("gnome-control-center"), {settingsPage}},
            {QStringLiteral("kcmshell5"), {QStringLiteral("kcm_networkmanagement")}}};
}

Candidates backup() {
    return {{QStringLiteral("deja-dup"), {}}, {QStringLiteral("backintime-qt"), {}}, {QStringLiteral("kbackup"), {}}};
}

// One table row: the command line as a UTF-8 text compared whole, and the programs to try for it.
struct Mapping {
    const char* commandLine;
    Candidates candidates;
};

// Built on first use and kept for the program's life. Several commands share a list, such as
// Backup with SystemRestore, and the two network commands that open the same settings page.
const QList<Mapping>& mappings() {
    static const QList<Mapping> table{
        {ToolCommand::Backup, backup()},
        {ToolCommand::SystemRestore, backup()},
        {ToolCommand::MyComputer, fileManagers(true)},
        {ToolCommand::ControlPanel, settings()},
        {ToolCommand::Explorer, fileManagers(false)},
        {ToolCommand::NetworkWizard, networkConnections(QStringLiteral("network"))},
        {ToolCommand::NetworkConnections, networkConnections(QStringLiteral("network"))},
        {ToolCommand::WirelessWizard, networkConnections(QStringLiteral("wifi"))},
        {ToolCommand::RemoteDesktop,
         {{QStringLiteral("remmina"), {}}, {QStringLiteral("krdc"), {}}, {QStringLiteral("vinagre"), {}}}},
        // The disk utility opens on its own overview; it never starts a check or a repair by itself.
        {ToolCommand::DiskCheck, {{QStringLiteral("gnome-disks"), {}}}},
        {ToolCommand::CommandPrompt,
         {{QStringLiteral("x-terminal-emulator"), {}},
          {QStringLiteral("gnome-terminal"), {}},
          {QStringLiteral("konsole"), {}},
          {QStringLiteral("xfce4-terminal"), {}},
          {QStringLiteral("mate-terminal"), {}},
          {QStringLiteral("lxterminal"), {}},
          {QStringLiteral("xterm"), {}}}},
        {ToolCommand::ScreenKeyboard,
         {{QStringLiteral("onboard"), {}}, {QStringLiteral("florence"), {}}, {QStringLiteral("xvkbd"), {}}}},
        {ToolCommand::CharacterMap,
         {{QStringLiteral("gucharmap"), {}},
          {QStringLiteral("gnome-characters"), {}},
          {QStringLiteral("kcharselect"), {}}}},
        {ToolCommand::Paint,
         {{QStringLiteral("pinta"), {}},
          {QStringLiteral("kolourpaint"), {}},
          {QStringLiteral("drawing"), {}},
          {QStringLiteral("mtpaint"), {}}}},
        {ToolCommand::Calculator,
         {{QStringLiteral("gnome-calculator"), {}},
          {QStringLiteral("kcalc"), {}},
          {QStringLiteral("mate-calc"), {}},
          {QStringLiteral("galculator"), {}},
          {QStringLiteral("qalculate-gtk"), {}},
          {QStringLiteral("xcalc"), {}}}},
    };
    return table;
}

// Empty and relative entries are dropped, so a tool is never looked up relative to the current
// folder.
QStringList absoluteFolders(const QStringList& folders) {
    QStringList absolute;
    for (const QString& folder : folders) {
        if (!folder.isEmpty() && QDir::isAbsolutePath(folder)) absolute.append(folder);
    }
    return absolute;
}

QStringList pathFromEnvironment() {
    return qEnvironmentVariable("PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
}

}  // namespace

QList<ToolCandidate> desktopEquivalents(const QString& commandLine) {
    for (const Mapping& m : mappings()) {
        // An exact, case-sensitive match; an unknown command yields an empty list, not an error.
        if (commandLine == QString::fromUtf8(m.commandLine)) return m.candidates;
    }
    return {};
}

// A given list, even an empty one, replaces PATH entirely. An empty result makes resolve find
// nothing.
DesktopSystemTools::DesktopSystemTools(std::optional<QStringList> searchPath)
    : searchPath_(absoluteFolders(searchPath ? *searchPath : pathFromEnvironment())) {}

QString DesktopSystemTools::resolve(const QString& commandLine, QStringList* arguments) const {
    if (searchPath_.isEmpty()) return {};
    for (const ToolCandidate& candidate : desktopEquivalents(commandLine)) {
        const QString file = QStandardPaths::findExecutable(candidate.program, searchPath_);
        // A relative result is never started, whatever findExecutable returned.
        if (file.isEmpty() || !QFileInfo(file).isAbsolute()) continue;
        // The arguments are set only on success, so the caller's list stays untouched when nothing
        // is found.
        if (arguments) *arguments = candidate.arguments;
        return file;
    }
    return {};
}

ToolStart DesktopSystemTools::run(const QString& commandLine, std::optional<int> /*showMode*/) {
    // Checked before resolving, so a command the table lacks reads as NoEquivalent rather than
    // NotInstalled.
    if (desktopEquivalents(commandLine).isEmpty()) return ToolStart::NoEquivalent;
    // Every show mode the list uses asks for a normal window, which is how a desktop program opens.
    QStringList arguments;
    const QString program = resolve(commandLine, &arguments);
    if (program.isEmpty()) return ToolStart::NotInstalled;
    // The tool starts detached, in the home folder rather than this program's working folder.
    return QProcess::startDetached(program, arguments, QDir::homePath()) ? ToolStart::Started : ToolStart::StartFailed;
}

}  // namespace orvane::services
