#include "services/SystemTools.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace orvane::services {

namespace {

using Candidates = QList<ToolCandidate>;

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

Candidates settings() {
    return {{QStringLiteral("gnome-control-center"), {}},   {QStringLiteral("systemsettings"), {}},
            {QStringLiteral("xfce4-settings-manager"), {}}, {QStringLiteral("mate-control-center"), {}},
            {QStringLiteral("cinnamon-settings"), {}},      {QStringLiteral("lxqt-config"), {}}};
}

Candidates networkConnections(const QString& settingsPage) {
    return {{QStringLiteral("nm-connection-editor"), {}},
            {QStringLiteral("gnome-control-center"), {settingsPage}},
            {QStringLiteral("kcmshell5"), {QStringLiteral("kcm_networkmanagement")}}};
}

Candidates backup() {
    return {{QStringLiteral("deja-dup"), {}}, {QStringLiteral("backintime-qt"), {}}, {QStringLiteral("kbackup"), {}}};
}

struct Mapping {
    const char* commandLine;
    Candidates candidates;
};

const QList<Mapping>& mappings() {
    static const QList<Mapping> table{
        {"C:\\WINDOWS\\system32\\ntbackup.exe", backup()},
        {"C:\\WINDOWS\\system32\\restore\\rstrui.exe", backup()},
        {"explorer.exe  ::{20D04FE0-3AEA-1069-A2D8-08002B30309D}  ", fileManagers(true)},
        {"C:\\WINDOWS\\system32\\control.exe", settings()},
        {"explorer.exe", fileManagers(false)},
        {"C:\\WINDOWS\\system32\\rundll32.exe hnetwiz.dll,HomeNetWizardRunDll",
         networkConnections(QStringLiteral("network"))},
        {"C:\\WINDOWS\\explorer.exe ::{20D04FE0-3AEA-1069-A2D8-08002B30309D}\\::{21EC2020-3AEA-1069-A2DD-08002B30309D}"
         "\\::{7007acc7-3202-11d1-aad2-00805fc1270e}",
         networkConnections(QStringLiteral("network"))},
        {"C:\\WINDOWS\\system32\\rundll32.exe shell32.dll,Control_RunDLL NetSetup.cpl,@0,WNSW",
         networkConnections(QStringLiteral("wifi"))},
        {"C:\\WINDOWS\\system32\\mstsc.exe",
         {{QStringLiteral("remmina"), {}}, {QStringLiteral("krdc"), {}}, {QStringLiteral("vinagre"), {}}}},
        // The disk utility opens on its own overview; it never starts a check or a repair by itself.
        {"chkdsk", {{QStringLiteral("gnome-disks"), {}}}},
        {"C:\\WINDOWS\\system32\\cmd.exe",
         {{QStringLiteral("x-terminal-emulator"), {}},
          {QStringLiteral("gnome-terminal"), {}},
          {QStringLiteral("konsole"), {}},
          {QStringLiteral("xfce4-terminal"), {}},
          {QStringLiteral("mate-terminal"), {}},
          {QStringLiteral("lxterminal"), {}},
          {QStringLiteral("xterm"), {}}}},
        {"C:\\WINDOWS\\system32\\osk.exe",
         {{QStringLiteral("onboard"), {}}, {QStringLiteral("florence"), {}}, {QStringLiteral("xvkbd"), {}}}},
        {"C:\\WINDOWS\\system32\\charmap.exe",
         {{QStringLiteral("gucharmap"), {}},
          {QStringLiteral("gnome-characters"), {}},
          {QStringLiteral("kcharselect"), {}}}},
        {"mspaint.exe",
         {{QStringLiteral("pinta"), {}},
          {QStringLiteral("kolourpaint"), {}},
          {QStringLiteral("drawing"), {}},
          {QStringLiteral("mtpaint"), {}}}},
        {"calc",
         {{QStringLiteral("gnome-calculator"), {}},
          {QStringLiteral("kcalc"), {}},
          {QStringLiteral("mate-calc"), {}},
          {QStringLiteral("galculator"), {}},
          {QStringLiteral("qalculate-gtk"), {}},
          {QStringLiteral("xcalc"), {}}}},
    };
    return table;
}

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
        if (commandLine == QString::fromUtf8(m.commandLine)) return m.candidates;
    }
    return {};
}

DesktopSystemTools::DesktopSystemTools(std::optional<QStringList> searchPath)
    : searchPath_(absoluteFolders(searchPath ? *searchPath : pathFromEnvironment())) {}

QString DesktopSystemTools::resolve(const QString& commandLine, QStringList* arguments) const {
    if (searchPath_.isEmpty()) return {};
    for (const ToolCandidate& candidate : desktopEquivalents(commandLine)) {
        const QString file = QStandardPaths::findExecutable(candidate.program, searchPath_);
        if (file.isEmpty() || !QFileInfo(file).isAbsolute()) continue;
        if (arguments) *arguments = candidate.arguments;
        return file;
    }
    return {};
}

ToolStart DesktopSystemTools::run(const QString& commandLine, std::optional<int> /*showMode*/) {
    if (desktopEquivalents(commandLine).isEmpty()) return ToolStart::NoEquivalent;
    // Every show mode the list uses asks for a normal window, which is how a desktop program opens.
    QStringList arguments;
    const QString program = resolve(commandLine, &arguments);
    if (program.isEmpty()) return ToolStart::NotInstalled;
    return QProcess::startDetached(program, arguments, QDir::homePath()) ? ToolStart::Started : ToolStart::StartFailed;
}

}  // namespace orvane::services
