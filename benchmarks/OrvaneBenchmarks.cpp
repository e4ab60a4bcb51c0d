// Measures the program against its speed and memory budgets and prints one line per budget.
// Run on an idle machine: build/benchmarks/orvane_benchmarks (offscreen unless a display is set).
// The start-up figure includes laying out a temporary program folder, so it errs on the slow side.

#include "StoreLayout.h"
#include "WebPagesSections.h"
#include "account/AccountFile.h"
#include "files/WholeFile.h"
#include "launcher/ProgramsPanel.h"
#include "login/LoginWindow.h"
#include "mainwindow/MainWindow.h"
#include "paths/Paths.h"
#include "program/ProgramState.h"
#include "program/SettingsFiles.h"
#include "protectedfile/ProtectedFile.h"
#include "records/BusinessStore.h"
#include "records/RecordsWindow.h"
#include "testing/FakeServices.h"
#include "text/Gbk.h"
#include "users/UserInfoBackup.h"

#include <unistd.h>
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <cstdio>
#include <ctime>

namespace {

// Milliseconds since this process started, from the kernel's record of its start.
double millisecondsSinceProcessStart() {
    // The command name in /proc/self/stat is in parentheses and may contain spaces, so the fields
    // are split after the last ')' and the space that follows it. Splitting there makes the list
    // start at overall field 3, so index 19 is field 22, the start time in clock ticks since boot.
    QFile stat(QStringLiteral("/proc/self/stat"));
    // Returns -1 when the stat file can't be read.
    if (!stat.open(QIODevice::ReadOnly)) return -1;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double startTicks = fields.value(19).toDouble();  // field 22 overall
    timespec uptime{};
    // CLOCK_BOOTTIME counts from boot, as the start ticks do, so the two can be subtracted.
    clock_gettime(CLOCK_BOOTTIME, &uptime);
    const double nowMs = uptime.tv_sec * 1000.0 + uptime.tv_nsec / 1e6;
    // Ticks are converted to ms: at 100 ticks a second, a start at tick 5000 is 50000 ms after
    // boot.
    return nowMs - startTicks * 1000.0 / sysconf(_SC_CLK_TCK);
}

// Reads VmRSS in kB and divides it by 1024 for MB. Returns -1 if the file or the field is missing.
double residentMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

// A launcher category of this many entries: programs, documents of several types and missing files.
void fillLauncher(const QString& programFolder, int entries) {
    // Writes the shortcut table's database file directly through its own named connection. A
    // single transaction makes the 1000 inserts commit once.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("benchmark-fill"));
    db.setDatabaseName(programFolder + QStringLiteral("/data/Shortcut Path.dat"));
    db.open();
    db.transaction();
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO records (\"标签\", \"名称\", \"路径\", \"热键\") VALUES (?, ?, ?, 0)"));
    const QStringList paths = {QStringLiteral("/usr/bin/cmake"),
                               QStringLiteral("/etc/os-release"),
                               QStringLiteral("/usr/share/doc/README.pdf"),
                               QStringLiteral("/tmp/missing.txt"),
                               QStringLiteral("/usr/share/icons/hicolor/index.theme"),
                               QStringLiteral("/bin")};
    // Bound values fill the three placeholders in order. Entry i takes paths[i % 6], so the six
    // kinds repeat evenly.
    for (int i = 0; i < entries; ++i) {
        insert.addBindValue(QStringLiteral("常用软件"));
        insert.addBindValue(QStringLiteral("条目 %1").arg(i));
        insert.addBindValue(paths[i % paths.size()]);
        insert.exec();
    }
    db.commit();
    db.close();
}

// Business records of four types, a quarter of them repair shops.
void fillBusinessRecords(const QString& programFolder, int records) {
    {
        // The inner scope destroys the database handle and the query before removeDatabase, which
        // Qt requires for the connection to be removed without it still being in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("benchmark-business"));
        db.setDatabaseName(programFolder + QStringLiteral("/data/Business.dat"));
        db.open();
        db.transaction();
        QSqlQuery insert(db);
        insert.prepare(
            QStringLiteral("INSERT INTO Business (姓名, 职务, 类型, 单位名称, 地址, 电话, 传真, 手机, QQ, 网址, "
                           "开户行, 帐户, 帐号, 备注, 邮箱) VALUES (?, '经理', ?, '某某有限公司', '某市某区某路', "
                           "'02158881234', '-', '13812345678', '-', '-', '-', '-', '-', '经营范围', '-')"));
        // Type i % 4: the second type falls on i % 4 == 1, which gives 2500 of 10,000 records, the
        // count the filter check at the end expects.
        const QStringList types = {QStringLiteral("朋友"), QStringLiteral("维修商"), QStringLiteral("银行"),
                                   QStringLiteral("同事")};
        for (int i = 0; i < records; ++i) {
            insert.addBindValue(QStringLiteral("联系人 %1").arg(i));
            insert.addBindValue(types[i % types.size()]);
            insert.exec();
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("benchmark-business"));
}

// Fills a settings file to a few kilobytes under the size limit with lines of keys the program does
// not use, as a file kept for years by other tools would be; a file already that full stays.
void fillToNearTheLimit(const QString& file) {
    QFile out(file);
    if (!out.open(QIODevice::Append)) return;
    // A line break is added first only when the file already has content, so the padding section
    // starts on a line of its own.
    QByteArray lines = out.size() == 0 ? QByteArray() : QByteArray("\r\n");
    lines += "[Padding]\r\n";
    // Room is whatever keeps the file 4096 bytes under the limit. If the file is already within
    // 4096 bytes of the limit, room is zero or less and nothing is written.
    const qint64 room = orvane::files::SettingsFileLimit - 4096 - out.size();
    for (int n = 0; lines.size() < room; ++n)
        lines += orvane::text::toGbk(QStringLiteral("旧键%1=以前的值 http://example.com/%1\r\n").arg(n));
    // The padding is cut to exactly room bytes, so the file ends 4096 bytes under the limit.
    if (room > 0) out.write(lines.left(room));
}

// With ORVANE_BENCH_FULL_SETTINGS set, every settings file of the program folder starts near the limit.
void fillEverySettingsFile(const QString& programFolder) {
    const orvane::paths::Folders folders{programFolder, programFolder, programFolder};
    // Walks the enum by index from 0 to SettingsFileCount - 1, with every folder set to the
    // program folder.
    for (int file = 0; file < orvane::core::SettingsFileCount; ++file)
        fillToNearTheLimit(orvane::core::settingsFile(static_cast<orvane::core::SettingsFile>(file), folders));
}

void report(const char* what, double value, double budget, const char* unit) {
    std::printf("%-48s %9.2f %s  (budget %g %s)%s\n", what, value, unit, budget, unit,
                value <= budget ? "" : "  OVER BUDGET");
}

// A backup of this many users, the last of them the only one with the right: the check of a restore
// goes through all of them. About 4 MB, the most a restore reads.
QString writeLargeBackup(const QString& folder, const QString& password, int users) {
    QByteArray plain = orvane::text::toGbk(QStringLiteral("[分类信息]\r\n管理员=真\r\n用户=假\r\n"));
    // Every user gets the same digest; only the category sets the last user apart.
    const QString digest = orvane::text::md5Hex(QStringLiteral("x"));
    for (int i = 1; i <= users; ++i) {
        const QString category = i == users ? QStringLiteral("管理员") : QStringLiteral("用户");
        plain += orvane::text::toGbk(
            QStringLiteral("[用户%1]\r\n口令=%2\r\n所属分类=%3\r\n").arg(QString::number(i), digest, category));
    }
    const QString path = folder + QStringLiteral("/large.usb");
    // The path is returned even when the write failed, after a printed notice.
    if (!orvane::protectedfile::write(path, password, plain)) std::printf("the large backup was not written\n");
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    // Offscreen is chosen only when no platform is set and there is no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir folder;
    // The main window's start puts an entry on the desktop: the benchmark's own, not the user's.
    qputenv("HOME", folder.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (folder.path() + QStringLiteral("/.config")).toLocal8Bit());
    orvane::stores::layOutProgramFolder(folder.path());
    fillLauncher(folder.path(), 1000);
    QFile conf(folder.filePath(QStringLiteral("orvane.conf")));
    conf.open(QIODevice::WriteOnly);
    // Stores the digests of the administrator password bench and of the user password bench-user;
    // the login below types bench.
    conf.write(
        QStringLiteral("[Account]\r\nAdministratorDigest=%1\r\nUserDigest=%2\r\n")
            .arg(orvane::text::md5Hex(QStringLiteral("bench")), orvane::text::md5Hex(QStringLiteral("bench-user")))
            .toUtf8());
    conf.close();

    const bool fullSettings = !qEnvironmentVariableIsEmpty("ORVANE_BENCH_FULL_SETTINGS");
    if (fullSettings) fillEverySettingsFile(folder.path());

    orvane::testing::FakeServices fakes;
    orvane::core::ProgramState state({folder.path(), folder.path(), folder.path()}, fakes.make());
    // The factory and the preparation let a successful login build the main window. static_cast to
    // MainWindow below relies on this factory.
    state.mainWindowFactory = [](orvane::core::ProgramState& s) -> QWidget* {
        return orvane::core::MainWindow::load(s);
    };
    state.mainWindowPreparation = &orvane::core::MainWindow::prepare;
    state.InitGlobals();
    // Only the web-pages sections are installed for this run.
    state.sections = orvane::webpages::webPagesSections();

    auto* login = orvane::core::LoginWindow::load(state);
    if (!QTest::qWaitForWindowExposed(login)) std::printf("login window not exposed\n");
    // Measured from the process's start, so the layout of the folder and the filling of 1000
    // entries count too.
    report("process start to login window shown", millisecondsSinceProcessStart(), 300, "ms");

    {
        orvane::core::AccountFile accounts(state);
        // Readings are timed only after the first call has cached the key.
        accounts.ReadStoredPasswordDigest(QStringLiteral("管理员"));  // the derived key is cached from here on
        constexpr int Rounds = 200;
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < Rounds; ++i) accounts.ReadStoredPasswordDigest(QStringLiteral("管理员"));
        // The figure is the mean of 200 reads.
        report("one account-file read", timer.nsecsElapsed() / 1e6 / Rounds, 2, "ms");
    }

    login->findChild<QLineEdit*>(QStringLiteral("口令编辑框"))->setText(QStringLiteral("bench"));
    QElapsedTimer toMain;
    // The timer starts before the click, so it covers the login and the building of the main
    // window.
    toMain.start();
    login->findChild<QPushButton*>(QStringLiteral("登录按钮"))->click();
    // Null when the login did not produce a main window.
    QWidget* main = state.mainWindow();
    if (!main) {
        std::printf("login failed\n");
        return 1;
    }
    if (!QTest::qWaitForWindowExposed(main)) std::printf("main window not exposed\n");
    report(fullSettings ? "login to main window shown, settings files near 4 MB" : "login to main window shown",
           toMain.nsecsElapsed() / 1e6, 200, "ms");
    // The wait lets the shown window settle before memory is read.
    QTest::qWait(200);
    report("resident memory with the main window shown", residentMegabytes(), 80, "MB");

    auto* launcher = static_cast<orvane::core::MainWindow*>(main)->programsPanel();
    QElapsedTimer load;
    load.start();
    launcher->ProgramsCommonSoftwareRadioClick();
    const double elapsed = load.nsecsElapsed() / 1e6;
    const int rows = main->findChild<QListWidget*>(QStringLiteral("超级列表框1"))->count();
    // The count is a check only: a mismatch is printed, and the time is still reported.
    if (rows != 1000) std::printf("the launcher list shows %d rows, not 1000\n", rows);
    report("launcher list with 1,000 entries (icons included)", elapsed, 300, "ms");

    QAbstractButton* myPagesButton =
        static_cast<orvane::core::MainWindow*>(main)->menuButton(orvane::core::MenuButton::MyPages);
    QElapsedTimer pages;
    pages.start();
    myPagesButton->click();
    report("opening the web-pages panel (56 file reads)", pages.nsecsElapsed() / 1e6, 20, "ms");
    // The web-pages settings file is padded near the limit, then the panel is left and reopened,
    // so the second figure reads the full file.
    fillToNearTheLimit(orvane::core::settingsFile(orvane::core::SettingsFile::WebPages, state.folders()));
    static_cast<orvane::core::MainWindow*>(main)->mainMenuButton()->click();
    QElapsedTimer fullPages;
    fullPages.start();
    myPagesButton->click();
    report("the same with TJ.dll near 4 MB", fullPages.nsecsElapsed() / 1e6, 20, "ms");
    // The 10,000 records are written only now, and the timing includes opening the store.
    fillBusinessRecords(folder.path(), 10000);
    auto* mainWindow = static_cast<orvane::core::MainWindow*>(main);
    QElapsedTimer listing;
    listing.start();
    // Parented to the main window, which owns and deletes it.
    auto* store = new orvane::desk::BusinessStore(mainWindow);
    if (!store->open(state.folders()).isEmpty()) std::printf("the business store does not open\n");
    auto* records = orvane::desk::RecordsWindow::MainMenuPhoneBookButtonClick(*mainWindow, *store);
    report("records window: list 10,000 records", listing.nsecsElapsed() / 1e6, 300, "ms");
    auto* recordsList = records->findChild<QTreeWidget*>(QStringLiteral("超级列表框1"));
    if (recordsList->topLevelItemCount() != 10000)
        std::printf("the records list shows %d rows, not 10000\n", recordsList->topLevelItemCount());
    QElapsedTimer filtering;
    filtering.start();
    // Setting the text is expected to filter at once, since the row count is checked right after.
    records->findChild<QLineEdit*>(QStringLiteral("类型编辑框"))->setText(QStringLiteral("维修"));
    report("records window: filter 10,000 records once", filtering.nsecsElapsed() / 1e6, 100, "ms");
    if (recordsList->topLevelItemCount() != 2500)
        std::printf("the filter lists %d rows, not 2500\n", recordsList->topLevelItemCount());

    // Last: a restore ends the program.
    const QString backup = writeLargeBackup(folder.path(), state.deployment().accountFilePassword, 50001);
    // The fakes are primed before the restore: its question is answered Yes, and its file dialog
    // returns the backup's path.
    fakes.messageBoxes->setNextAnswer(orvane::services::MessageAnswer::Yes);
    fakes.fileDialogs->setNextFileName(backup);
    QElapsedTimer restoring;
    restoring.start();
    orvane::core::restoreUserInfo(state, main);
    report("restore of a backup of 50,001 users (4 MB)", restoring.nsecsElapsed() / 1e6, 1000, "ms");
    // Only the last message box shown is compared with the success message; any other text is
    // printed as a refusal.
    if (fakes.messageBoxes->shown.last().text != QStringLiteral("用户信息还原完成！请重新运行本程序。"))
        std::printf("the restore was refused: %s\n", qPrintable(fakes.messageBoxes->shown.last().text));
    return 0;
}
