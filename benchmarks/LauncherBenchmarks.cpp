// Measures the program launcher against its budgets and prints one line per budget, beside a bare
// window shown in the same run. Without arguments it runs itself twice: under Xvfb with the real X
// platform (what a user sees: icon theme, fonts) and offscreen.
//   build/benchmarks/orvane_launcher_benchmarks

#include "StoreLayout.h"
#include "icons/IconFiles.h"
#include "launcher/LauncherTables.h"
#include "launcher/ProgramsPanel.h"
#include "paths/Paths.h"
#include "program/ProgramState.h"
#include "records/RecordTableEngine.h"
#include "testing/FakeServices.h"
#include "testing/PlantedIcons.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using orvane::core::ProgramsPanel;
namespace core = orvane::core;

// Each timed case runs this many times and is reported as a median. With 3 values, median()
// returns the second smallest.
constexpr int Rounds = 3;

// The category that fill() writes the list entries under, and that
// ProgramsCommonSoftwareRadioClick lists. Documents is the category the purge case fills and
// selects.
const QString Common = QStringLiteral("常用软件");
const QString Documents = QStringLiteral("文档");

// Returns the path whether or not the open or write succeeded, so callers always get one path per
// call. The execute bit for the owner is added on top of the permissions the file already has.
QString writeFile(const QString& path, const QByteArray& content, bool executable) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(content);
    if (executable) file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

// Many kinds of entries with distinct paths: documents of many types, programs, scripts,
// desktop entries, folders, documents with an execute bit, and files that are gone.
QStringList makeEntryPaths(const QString& root, int count, const QString& tag, int firstProgram) {
    // Forty extensions, picked by i % 40 for the missing files and for the default documents.
    static const char* extensions[] = {"txt",  "pdf", "doc",  "docx", "xls",  "xlsx", "odt",  "ods", "odp", "ppt",
                                       "png",  "jpg", "svg",  "gif",  "mp3",  "ogg",  "wav",  "mp4", "mkv", "zip",
                                       "gz",   "7z",  "html", "xml",  "json", "c",    "cpp",  "h",   "py",  "rs",
                                       "java", "md",  "csv",  "iso",  "deb",  "ttf",  "epub", "tex", "rtf", "exe"};
    QStringList programs;
    // Takes the executables of /usr/bin, or of /bin if /usr/bin has none, and stops at the first
    // folder that has any. entryList gives bare names, so each one is prefixed with its folder.
    for (const QString& folder : {QStringLiteral("/usr/bin"), QStringLiteral("/bin")}) {
        programs += QDir(folder).entryList(QDir::Files | QDir::Executable, QDir::Name);
        if (!programs.isEmpty()) {
            for (QString& program : programs) program = folder + QLatin1Char('/') + program;
            break;
        }
    }
    const QString base = root + QLatin1Char('/') + tag;
    QDir().mkpath(base);
    QStringList paths;
    // Every value of i appends exactly one path, because case 0 falls through when there are no
    // programs. So the ten kinds repeat in turn: a count of 1000 gives 100 each of cases 0 to 5
    // and 400 plain documents.
    for (int i = 0; paths.size() < count; ++i) {
        const QString stem = base + QStringLiteral("/file%1").arg(i);
        switch (i % 10) {
            case 0:
                if (!programs.isEmpty()) {
                    // Program entries take consecutive programs, starting at firstProgram. The
                    // 1000-entry list uses indices 0 to 99, and the 500-entry drop with
                    // firstProgram 100 uses 100 to 149, so the two share no program when at least
                    // 150 exist.
                    paths.append(programs[(firstProgram + i / 10) % programs.size()]);
                    break;
                }
                // With no programs found, the program slot becomes another shell script.
                [[fallthrough]];
            case 1:
                // A script with the owner's execute bit that exits at once.
                paths.append(writeFile(stem + QStringLiteral(".sh"), "#!/bin/sh\nexit 0\n", true));
                break;
            case 2: {
                static const char* icons[] = {"accessories-text-editor", "utilities-terminal", "web-browser",
                                              "accessories-calculator", "system-file-manager"};
                paths.append(
                    writeFile(stem + QStringLiteral(".desktop"),
                              QStringLiteral("[Desktop Entry]\nType=Application\nName=条目%1\nExec=true\nIcon=%2\n")
                                  .arg(i)
                                  .arg(QString::fromLatin1(icons[i % 5]))
                                  .toUtf8(),
                              false));
                break;
            }
            case 3:
                // A folder entry: the directory is created, and its path is listed.
                QDir().mkpath(stem);
                paths.append(stem);
                break;
            case 4:
                // The path is never created, so it stands for a file that is gone, with one of the
                // forty extensions.
                paths.append(stem + QStringLiteral(".missing.") + QString::fromLatin1(extensions[i % 40]));
                break;
            case 5:
                // A plain text document carrying an execute bit.
                paths.append(writeFile(stem + QStringLiteral(".txt"),
                                       "a document on a mount that marks everything executable\n", true));
                break;
            default:
                // A one-byte document of one of the forty types.
                paths.append(writeFile(stem + QLatin1Char('.') + QString::fromLatin1(extensions[i % 40]), "x", false));
        }
    }
    return paths;
}

// Sorts its own copy and takes the element at size / 2, the upper middle for even sizes. The
// vector must not be empty.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Appends OVER BUDGET only when the value exceeds the budget; a value equal to the budget passes.
void report(const char* what, double value, double budget) {
    std::printf("  %-66s %8.1f ms  (budget %g ms)%s\n", what, value, budget, value <= budget ? "" : "  OVER BUDGET");
}

// A fresh program folder with a launcher panel on a shown stand-in main window.
class Launcher {
public:
    // Lays out a fresh program folder in the temporary directory and uses it as all three folders
    // of the state. It opens both record tables and selects the shortcut table, so that fill()
    // appends there. Only then does it create the panel inside a host window of the launcher's
    // size, wait for that window to be shown, and switch to the My Programs view.
    Launcher() {
        orvane::stores::layOutProgramFolder(folder_.path());
        state_ = std::make_unique<core::ProgramState>(
            orvane::paths::Folders{folder_.path(), folder_.path(), folder_.path()}, fakes_.make());
        state_->InitGlobals();
        orvane::records::RecordTableEngine& tables = state_->recordTables();
        tables.open(orvane::paths::join(folder_.path(), core::ShortcutTableFile), core::ShortcutTableAlias);
        tables.open(orvane::paths::join(folder_.path(), core::HotkeyTableFile), core::HotkeyTableAlias);
        tables.select(core::ShortcutTableAlias);
        host_.resize(389, 538);
        panel_ = new ProgramsPanel(*state_, &host_);
        host_.show();
        if (!QTest::qWaitForWindowExposed(&host_)) std::printf("  the launcher window was not exposed\n");
        panel_->MainMenuMyProgramsButtonClick();
    }

    // One Batch spans all the appends, and each record is {category, numbered name, path, 0}.
    void fill(const QString& category, const QStringList& paths) {
        orvane::records::RecordTableEngine& tables = state_->recordTables();
        const orvane::records::RecordTableEngine::Batch batch(tables);
        for (int i = 0; i < paths.size(); ++i) tables.append({category, QStringLiteral("条目%1").arg(i), paths[i], 0});
    }

    // Milliseconds for the action and for painting what it changed.
    double time(const std::function<void()>& action) {
        // The forced repaint of the list's viewport runs inside the timing, so the figure covers
        // painting as well as the action.
        QElapsedTimer timer;
        timer.start();
        action();
        panel_->programList()->viewport()->repaint();
        return timer.nsecsElapsed() / 1e6;
    }

    ProgramsPanel& panel() { return *panel_; }
    QString folder() const { return folder_.path(); }

private:
    // Members are destroyed in reverse order. host_ goes first and takes panel_ with it as a
    // child, then state_, and the temporary folder last, so nothing outlives the state or the
    // files it uses.
    QTemporaryDir folder_;
    orvane::testing::FakeServices fakes_;
    std::unique_ptr<core::ProgramState> state_;
    QWidget host_;
    // Owned by host_ through its parent, and never deleted here.
    ProgramsPanel* panel_ = nullptr;
};

// The process's resident and peak memory in kB; the peak restarts from the resident size.
long memoryKb(const char* field) {
    // Returns 0 when the status file can't be read or the field is absent. A line "VmRSS:   52340
    // kB" becomes 52340: the name is cut off, the rest trimmed, and the first space-separated
    // token parsed.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field)) return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}
void restartPeak() {
    // Writing 5 to clear_refs makes Linux reset the peak resident size (VmHWM) to the current
    // resident size.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

// Milliseconds and the peak memory growth in MB of the action.
std::pair<double, double> timeAndPeak(const std::function<void()>& action) {
    // The peak is reset before the resident size is read, so the later peak counts only growth
    // from this baseline.
    restartPeak();
    const long before = memoryKb("VmRSS:");
    QElapsedTimer timer;
    timer.start();
    action();
    const double ms = timer.nsecsElapsed() / 1e6;
    // The difference is in kB and is divided by 1024: a peak 65536 kB above the baseline reports
    // 64 MB.
    return {ms, (memoryKb("VmHWM:") - before) / 1024.0};
}

void reportIcon(const char* what, std::pair<double, double> figures, double budgetMs, double budgetMb) {
    // A case is within budget only when both the time and the memory are.
    const bool within = figures.first <= budgetMs && figures.second <= budgetMb;
    std::printf("  %-58s %8.1f ms %7.1f MB  (budget %g ms, %g MB)%s\n", what, figures.first, figures.second, budgetMs,
                budgetMb, within ? "" : "  OVER BUDGET");
}

// Icon files planted to freeze the list: one decoded on its own, and one shown by many entries,
// as a launcher entry and as the Icon of desktop entries.
void measureIcons() {
    QTemporaryDir files;
    const auto plant = [&](const char* name, const QByteArray& bytes) {
        return writeFile(files.path() + QLatin1Char('/') + QString::fromLatin1(name), bytes, false);
    };
    using namespace orvane::testing;
    // One 4000 x 4000 image is reused by several icon files and by the launcher cases below.
    const QByteArray large = pngOf(QSize(4000, 4000), Qt::darkCyan);
    std::printf("  (a 4000 x 4000 PNG is %lld bytes)\n", static_cast<long long>(large.size()));
    const struct {
        const char* what;
        const char* name;
        QByteArray bytes;
    } planted[] = {
        {"icon file: a 4000 x 4000 PNG", "large.ico", large},
        {"icon file: a PNG declaring 40000 x 40000", "declared.ico", pngDeclaring(QSize(40000, 40000))},
        {"icon file: a 1024 x 1024 PNG, the largest decoded", "largest.ico", pngOf(QSize(1024, 1024), Qt::darkCyan)},
        {"icon file: 1,000 entries of one 1024 x 1024 PNG", "manylargest.ico",
         icoOf(QList<QByteArray>(1000, pngOf(QSize(1024, 1024), Qt::darkCyan)))},
        {"icon file: 1,000 entries of one 256 x 256 PNG", "many.ico",
         icoOf(QList<QByteArray>(1000, pngOf(QSize(256, 256), Qt::darkCyan)))},
        {"icon file: 200 entries of one 4000 x 4000 PNG", "manylarge.ico", icoOf(QList<QByteArray>(200, large))},
    };
    // The process's first decode loads and sets up the decoder, whatever the file: that is paid once
    // at start, not per icon.
    orvane::icons::iconOfImageFile(plant("warm.png", pngOf(QSize(32, 32), Qt::darkCyan)), QSize(32, 32));
    // Each planted file is decoded alone at a requested size of 32 x 32, against 100 ms and 64 MB.
    for (const auto& icon : planted) {
        const QString path = plant(icon.name, icon.bytes);
        reportIcon(icon.what, timeAndPeak([&] { orvane::icons::iconOfImageFile(path, QSize(32, 32)); }), 100, 64);
    }

    // Four launcher cases: 30 and 200 entries, each either naming the icon file directly or
    // through desktop entries with an Icon= line.
    for (const int entries : {30, 200}) {
        for (const bool desktopEntries : {false, true}) {
            Launcher launcher;
            // Every case plants into the same directory, and both kinds of case plant the same
            // name twice, so a later case overwrites the file an earlier one used.
            const QString icon = plant(desktopEntries ? "shared.png" : "shared.ico", large);
            QStringList paths;
            for (int i = 0; i < entries; ++i) {
                // Each desktop entry is written in this launcher's folder and names the shared
                // icon's full path.
                paths.append(desktopEntries ? writeFile(launcher.folder() + QStringLiteral("/entry%1.desktop").arg(i),
                                                        "[Desktop Entry]\nType=Application\nName=E\nExec=true\nIcon=" +
                                                            icon.toUtf8() + "\n",
                                                        false)
                                            : icon);
            }
            launcher.fill(Common, paths);
            const QByteArray what =
                QStringLiteral("%1 %2 one 4000 x 4000 PNG, first listing")
                    .arg(entries)
                    .arg(desktopEntries ? QStringLiteral("desktop entries with Icon=") : QStringLiteral("entries of"))
                    .toUtf8();
            // timeAndPeak wraps launcher.time, so the reported milliseconds include the repaint
            // and the memory figure covers the whole listing.
            reportIcon(what.constData(), timeAndPeak([&] {
                           launcher.time([&] { launcher.panel().ProgramsCommonSoftwareRadioClick(); });
                       }),
                       300, 64);
            const QByteArray again = QStringLiteral("%1 entries, listed again").arg(entries).toUtf8();
            // Only the direct-icon cases are listed a second time.
            if (!desktopEntries)
                reportIcon(again.constData(), timeAndPeak([&] {
                               launcher.time([&] { launcher.panel().ProgramsCommonSoftwareRadioClick(); });
                           }),
                           300, 64);
        }
    }
}

// The baseline: the time to construct one label, show it and wait for it to be exposed.
double bareWindow() {
    QElapsedTimer timer;
    timer.start();
    QLabel label(QStringLiteral("一个标签"));
    label.show();
    if (!QTest::qWaitForWindowExposed(&label)) std::printf("  the bare window was not exposed\n");
    return timer.nsecsElapsed() / 1e6;
}

int measure() {
    std::printf("  %-66s %8.1f ms\n", "bare window with one label shown (baseline)", bareWindow());
    QTemporaryDir files;

    std::vector<double> firstLoad, reload, drop, purge, altPress;
    for (int round = 0; round < Rounds; ++round) {
        // Each round gets its own subfolder tag, so the rounds don't overwrite each other's files.
        const QStringList thousand = makeEntryPaths(files.path(), 1000, QStringLiteral("list%1").arg(round), 0);
        Launcher launcher;
        launcher.fill(Common, thousand);
        const double load = launcher.time([&] { launcher.panel().ProgramsCommonSoftwareRadioClick(); });
        // Only round 0's first listing is recorded, so firstLoad holds one value and its median is
        // that value. Later rounds time the first listing but discard it.
        if (round == 0) firstLoad.push_back(load);
        // A second click on the same category, timed as the reload.
        reload.push_back(launcher.time([&] { launcher.panel().ProgramsCommonSoftwareRadioClick(); }));
        if (launcher.panel().programList()->count() != 1000) std::printf("  the list does not show 1,000 rows\n");

        // Row 500 is made current before the Alt press is timed.
        launcher.panel().programList()->setCurrentRow(500);
        altPress.push_back(launcher.time([&] { launcher.panel().ProgramsListKeyDown(QKeyCombination(Qt::Key_Alt)); }));
        // The key release falls outside the timing and returns the panel to its state before the
        // press.
        launcher.panel().ProgramsListKeyUp(QKeyCombination(Qt::Key_Alt));

        // firstProgram is 100, so the dropped programs follow on from those in the list.
        const QStringList dropped = makeEntryPaths(files.path(), 500, QStringLiteral("drop%1").arg(round), 100);
        drop.push_back(launcher.time([&] { launcher.panel().ProgramsDropTargetFilesDropped(dropped); }));
        // 1000 listed entries plus 500 dropped ones should give 1500 rows.
        if (launcher.panel().programList()->count() != 1500) std::printf("  the drop did not add 500 rows\n");
    }
    for (int round = 0; round < Rounds; ++round) {
        Launcher launcher;
        QStringList gone;
        // Nothing is created under gone, so every one of the 1000 entries is a missing file for
        // the purge to remove.
        for (int i = 0; i < 1000; ++i) gone.append(launcher.folder() + QStringLiteral("/gone/file%1.txt").arg(i));
        launcher.fill(Documents, gone);
        // The Documents view must be showing before the purge is clicked.
        launcher.panel().ProgramsDocumentsRadioClick();
        purge.push_back(launcher.time([&] { launcher.panel().ProgramsPurgeOkButtonClick(); }));
        // After the purge the list must be empty.
        if (launcher.panel().programList()->count() != 0) std::printf("  the purge left rows\n");
    }

    report("launcher list with 1,000 entries of many types, icons looked up", median(firstLoad), 300);
    report("launcher list with 1,000 entries, icons known (median)", median(reload), 300);
    report("drop 500 files into a category of 1,000 (list reloaded)", median(drop), 300);
    report("purge 1,000 entries (list reloaded)", median(purge), 300);
    // The Alt press has a budget of 20 ms, a tighter one than the 300 ms of the list operations.
    report("an Alt press in the hotkey view of 1,000", median(altPress), 20);
    measureIcons();
    return 0;
}

int runChild(const QString& self, const QString& platform) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The variable tells the child to measure rather than start children of its own.
    environment.insert(QStringLiteral("ORVANE_BENCHMARK_CHILD"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    child.setProcessEnvironment(environment);
    // The child writes straight to this process's output, so its lines follow the heading printed
    // before it.
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    if (platform == QLatin1String("xcb")) {
        const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
        if (xvfbRun.isEmpty()) {
            std::printf("xvfb-run is not installed: no figures for the real X platform\n");
            return 1;
        }
        // xvfb-run -a picks a free display number and gives the server a 1280x1024 screen at
        // 24-bit depth.
        child.start(xvfbRun,
                    {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x1024x24"), self});
    } else {
        child.start(self, {});
    }
    // There is no timeout: a hung child hangs the run.
    child.waitForFinished(-1);
    return child.exitCode();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("ORVANE_BENCHMARK_CHILD")) {
        const QString self = QString::fromLocal8Bit(argv[0]);
        std::printf("Launcher under Xvfb with the real X platform (xcb):\n");
        // Flushed before the child starts, so the heading appears above the child's lines.
        std::fflush(stdout);
        const int x = runChild(self, QStringLiteral("xcb"));
        std::printf("Launcher offscreen:\n");
        std::fflush(stdout);
        const int offscreen = runChild(self, QStringLiteral("offscreen"));
        // Exits 0 only when both runs exit 0.
        return x == 0 && offscreen == 0 ? 0 : 1;
    }
    QApplication app(argc, argv);
    const int result = measure();
    std::fflush(stdout);
    return result;
}
