/*
 * Exercises the Linux desktop services through real Qt objects and a Qt event loop. Message boxes
 * are checked as a pure mapping from MessageStyle to icon, buttons, default and escape answer, and
 * as real modal boxes answered by key presses that a timer delivers while the box runs its own
 * loop. DesktopShell is driven with QDesktopServices' handlers redirected to a UrlCatcher, and
 * with small shell probes that write marker files when they are started. The folder dialog, both
 * desktops, X11 hotkeys on the offscreen platform and the Services factory follow. The shell
 * fixture saves and restores the process-wide current folder, PATH and URL handlers around each
 * test.
 */
#include "services/Services.h"
#include "services/TypedWebAddress.h"
#include "services/linux/DesktopShell.h"
#include "services/linux/QtDesktop.h"
#include "services/linux/QtMessageBoxes.h"
#include "services/linux/X11Hotkeys.h"
#include "support/TempFolder.h"
#include "testing/FakeServices.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>

namespace orvane::services {
namespace {

using testing::TempFolder;

// ---- Message boxes ----

using I = MessageIcon;
using B = MessageButtons;
using A = MessageAnswer;

// Prints the three enum values as plain integers, so a failing parameter row is named by numbers
// rather than by raw bytes.
void PrintTo(const MessageStyle& style, std::ostream* out) {
    *out << "icon " << int(style.icon) << " buttons " << int(style.buttons) << " default " << int(style.defaultButton);
}

// One row: the style given to messageBoxLayout, then the Qt icon, the ordered answers, and the
// default and escape answers it must produce.
struct LayoutCase {
    MessageStyle style;
    QMessageBox::Icon icon;
    std::vector<A> answers;
    A defaultAnswer;
    A escapeAnswer;
};

void PrintTo(const LayoutCase& c, std::ostream* out) { PrintTo(c.style, out); }

class MessageBoxLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(MessageBoxLayoutTest, StyleGivesIconButtonsDefaultAndEscape) {
    const LayoutCase& c = GetParam();
    const MessageBoxLayout layout = messageBoxLayout(c.style);
    EXPECT_EQ(layout.icon, c.icon);
    EXPECT_EQ(layout.answers, c.answers);
    EXPECT_EQ(layout.defaultAnswer, c.defaultAnswer);
    EXPECT_EQ(layout.escapeAnswer, c.escapeAnswer);
}

// Shorthand for the rows below. A style given only an icon, as in I::Stop, gets a lone Ok that is
// both default and escape. With Second the default moves to the second answer: Warning, OkCancel,
// Second gives default Cancel. The escape answer is Cancel, No or Ok whatever the default is.
constexpr MessageDefault Second = MessageDefault::Second;

// A box with one button keeps it as the default when the second is asked for.
INSTANTIATE_TEST_SUITE_P(
    Styles, MessageBoxLayoutTest,
    ::testing::Values(
        LayoutCase{I::None, QMessageBox::NoIcon, {A::Ok}, A::Ok, A::Ok},
        LayoutCase{{I::None, B::OkCancel}, QMessageBox::NoIcon, {A::Ok, A::Cancel}, A::Ok, A::Cancel},
        LayoutCase{{I::None, B::YesNo}, QMessageBox::NoIcon, {A::Yes, A::No}, A::Yes, A::No},
        LayoutCase{I::Stop, QMessageBox::Critical, {A::Ok}, A::Ok, A::Ok},
        LayoutCase{{I::Question, B::YesNo}, QMessageBox::Question, {A::Yes, A::No}, A::Yes, A::No},
        LayoutCase{{I::Warning, B::OkCancel, Second}, QMessageBox::Warning, {A::Ok, A::Cancel}, A::Cancel, A::Cancel},
        LayoutCase{{I::Information, B::YesNo, Second}, QMessageBox::Information, {A::Yes, A::No}, A::No, A::No},
        LayoutCase{{I::Stop, B::Ok, Second}, QMessageBox::Critical, {A::Ok}, A::Ok, A::Ok},
        LayoutCase{{I::Question, B::OkCancel}, QMessageBox::Question, {A::Ok, A::Cancel}, A::Ok, A::Cancel},
        LayoutCase{{I::Question, B::SaveDiscardCancel},
                   QMessageBox::Question,
                   {A::Save, A::Discard, A::Cancel},
                   A::Save,
                   A::Cancel}));

// Pairs a Qt standard button with its answer and with the UTF-8 caption the box must show for it.
struct ButtonCase {
    QMessageBox::StandardButton button;
    A answer;
    const char* caption;
};

// Prints only the answer's number and leaves the caption out.
void PrintTo(const ButtonCase& c, std::ostream* out) { *out << "answer " << int(c.answer); }

class MessageButtonTest : public ::testing::TestWithParam<ButtonCase> {};

// Both mapping directions are checked for every row, so answerForButton and buttonForAnswer must
// stay inverses. The caption is compared after the row's bytes are decoded as UTF-8.
TEST_P(MessageButtonTest, ButtonAnswerAndCaptionAgree) {
    const ButtonCase& c = GetParam();
    EXPECT_EQ(answerForButton(c.button), c.answer);
    EXPECT_EQ(buttonForAnswer(c.answer), c.button);
    EXPECT_EQ(captionForAnswer(c.answer), QString::fromUtf8(c.caption));
}

// The six rows cover every answer that appears in the layout rows above.
INSTANTIATE_TEST_SUITE_P(Buttons, MessageButtonTest,
                         ::testing::Values(ButtonCase{QMessageBox::Ok, A::Ok, "确定"},
                                           ButtonCase{QMessageBox::Cancel, A::Cancel, "取消"},
                                           ButtonCase{QMessageBox::Yes, A::Yes, "是"},
                                           ButtonCase{QMessageBox::No, A::No, "否"},
                                           ButtonCase{QMessageBox::Save, A::Save, "保存"},
                                           ButtonCase{QMessageBox::Discard, A::Discard, "不保存"}));

// Runs `action` on the next modal widget once it is open, retrying until it is.
void whenModalOpens(std::function<void(QWidget*)> action) {
    // Polls every 10 ms. It can only fire while an event loop spins, so callers schedule it before
    // the blocking call and it then runs inside the modal's own loop. The lambda copies action, so
    // the callable outlives the caller's frame, and each miss schedules a fresh single shot.
    QTimer::singleShot(10, [action] {
        // Stays null until the box is shown and modal, which is why the poll retries.
        if (QWidget* modal = QApplication::activeModalWidget())
            action(modal);
        else
            whenModalOpens(action);
    });
}

// A style to show for real, the key pressed on the open box, the answer show must return, and the
// icon and set of captions the box must display.
struct ShownBoxCase {
    MessageStyle style;
    Qt::Key key;
    A expectedAnswer;
    QMessageBox::Icon expectedIcon;
    QStringList expectedCaptions;
};

// Adds the key's integer code so that rows sharing a style still print differently.
void PrintTo(const ShownBoxCase& c, std::ostream* out) {
    PrintTo(c.style, out);
    *out << " key " << c.key;
}

class ShownMessageBoxTest : public ::testing::TestWithParam<ShownBoxCase> {};

// show blocks until the box closes, so the lambda queued first does all the inspecting and the
// closing from inside the box's loop, while these locals are still alive.
TEST_P(ShownMessageBoxTest, KeyPressOnTheOpenBoxGivesTheAnswer) {
    const ShownBoxCase& c = GetParam();
    // Starts non-empty, so a title that was never read from a box fails the title check.
    QString seenTitle = QStringLiteral("unset");
    QString seenText;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    QStringList seenCaptions;
    whenModalOpens([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        seenTitle = box->windowTitle();
        seenText = box->text();
        seenIcon = box->icon();
        // Captions are collected in whatever order the box lays out its buttons, and are sorted
        // before the comparison.
        for (QAbstractButton* button : box->buttons()) seenCaptions.append(button->text());
        // Return presses the default button and Escape the escape button. Either one closes the
        // box and lets show return.
        QTest::keyClick(box, c.key);
    });
    QtMessageBoxes boxes;
    const A answer = boxes.show(nullptr, QStringLiteral("内容"), c.style, QStringLiteral("标题"));
    EXPECT_EQ(answer, c.expectedAnswer);
    EXPECT_EQ(seenTitle, QStringLiteral("标题"));
    EXPECT_EQ(seenText, QStringLiteral("内容"));
    EXPECT_EQ(seenIcon, c.expectedIcon);
    seenCaptions.sort();
    QStringList expected = c.expectedCaptions;
    expected.sort();
    EXPECT_EQ(seenCaptions, expected);
}

// An Information box with only Ok answers Ok even to Escape. Adding Second turns Return into the
// second answer, for example Cancel for OkCancel.
INSTANTIATE_TEST_SUITE_P(
    Keys, ShownMessageBoxTest,
    ::testing::Values(
        ShownBoxCase{I::Information, Qt::Key_Return, A::Ok, QMessageBox::Information, {"确定"}},
        ShownBoxCase{I::Information, Qt::Key_Escape, A::Ok, QMessageBox::Information, {"确定"}},
        ShownBoxCase{I::Stop, Qt::Key_Return, A::Ok, QMessageBox::Critical, {"确定"}},
        ShownBoxCase{I::Warning, Qt::Key_Return, A::Ok, QMessageBox::Warning, {"确定"}},
        ShownBoxCase{{I::None, B::OkCancel}, Qt::Key_Return, A::Ok, QMessageBox::NoIcon, {"确定", "取消"}},
        ShownBoxCase{{I::None, B::OkCancel, Second}, Qt::Key_Return, A::Cancel, QMessageBox::NoIcon, {"确定", "取消"}},
        ShownBoxCase{{I::None, B::OkCancel}, Qt::Key_Escape, A::Cancel, QMessageBox::NoIcon, {"确定", "取消"}},
        ShownBoxCase{{I::Question, B::YesNo}, Qt::Key_Return, A::Yes, QMessageBox::Question, {"是", "否"}},
        ShownBoxCase{{I::Question, B::YesNo, Second}, Qt::Key_Return, A::No, QMessageBox::Question, {"是", "否"}},
        ShownBoxCase{{I::Question, B::YesNo}, Qt::Key_Escape, A::No, QMessageBox::Question, {"是", "否"}}));

// Closing the window without a button press yields the escape answer, here No for YesNo. An empty
// QString title stays empty on the box.
TEST(QtMessageBoxesTest, EmptyTitleStaysEmptyAndClosingCountsAsEscape) {
    QString seenTitle = QStringLiteral("unset");
    whenModalOpens([&](QWidget* modal) {
        seenTitle = modal->windowTitle();
        modal->close();
    });
    QtMessageBoxes boxes;
    EXPECT_EQ(boxes.show(nullptr, QStringLiteral("x"), {I::None, B::YesNo}, QString()), A::No);
    EXPECT_EQ(seenTitle, QString());
}

// A box whose parent is not shown yet (the main window while it starts) goes over the window the
// user sees; with no window shown, it is centred on the screen, never at the screen's corner.
TEST(QtMessageBoxesTest, BoxBeforeTheMainWindowIsShownGoesOverTheLoginWindowOrTheScreenCentre) {
    // The available geometry excludes panels, and the box's centre is compared with this area's
    // centre.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QPoint centre;
    whenModalOpens([&](QWidget* modal) {
        centre = modal->geometry().center();
        modal->close();
    });
    // Never shown, so the box must not centre on it. If it did, the centre would be near
    // (194,268), far from the screen centre.
    QWidget notShownYet;
    notShownYet.setGeometry(0, 0, 389, 538);
    QtMessageBoxes boxes;
    boxes.show(&notShownYet, QStringLiteral("数据库打开失败!程序关闭"), I::None);
    // The 4-pixel Manhattan tolerance absorbs rounding of half sizes.
    EXPECT_LE((centre - screen.center()).manhattanLength(), 4) << centre.x() << "," << centre.y();

    QWidget login;
    login.setWindowFlag(Qt::FramelessWindowHint);
    // Puts the window near the screen's bottom-right corner, 400 px in from the right and 300 px
    // up from the bottom, so a box centred on it is clearly apart from a box centred on the
    // screen.
    login.setGeometry(screen.right() - 400, screen.bottom() - 300, 360, 260);
    login.show();
    // The window must be mapped before the box is shown, or it would not count as a shown window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&login));
    whenModalOpens([&](QWidget* modal) {
        centre = modal->geometry().center();
        modal->close();
    });
    // Same hidden parent as before, but now the box is expected to centre over the shown login
    // window.
    boxes.show(&notShownYet, QStringLiteral("数据库打开失败!程序关闭"), I::None);
    EXPECT_LE((centre - login.geometry().center()).manhattanLength(), 4) << centre.x() << "," << centre.y();
}

// ---- Shell ----

// Takes the place of the desktop's handlers so that nothing is really opened.
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    // URLs in the order they were received, so tests can index the first and the second open.
    QList<QUrl> urls;

public slots:
    // The slot name matches the "open" string passed to setUrlHandler; QDesktopServices invokes it
    // by that name with the URL.
    void open(const QUrl& url) { urls.append(url); }
};

// A script that records, in the file named by its first argument, its tag, the folder it ran
// in and its other arguments, one a line.
QString writeProbe(const QString& folder, const QString& name, const QString& tag, bool executable = true) {
    // Returns the probe's full path; tests ignore it when they call the probe by name.
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The script writes to a .part file and then renames it, so the marker only appears complete
    // and waitForMarker never reads half a file. QString::arg fills %1 with the tag and leaves
    // printf's %s alone. pwd -P prints the physical folder, which matches
    // QFileInfo::canonicalFilePath in the checks.
    file.write(QStringLiteral("#!/bin/sh\n"
                              "out=\"$1\"; shift\n"
                              "{ echo %1; pwd -P; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$out.part\" "
                              "&& mv \"$out.part\" \"$out\"\n")
                   .arg(tag)
                   .toUtf8());
    file.close();
    // Without executable the probe can be read but not run. BareNameFallsBackToThePath relies on
    // that.
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (executable) permissions |= QFile::ExeOwner;
    file.setPermissions(permissions);
    return path;
}

class DesktopShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        // "c" is the scheme QUrl reads from a drive-letter path such as C:\, so a path of that
        // kind is caught here too rather than reaching a real handler.
        for (const char* scheme : {"file", "http", "https", "ftp", "about", "javascript", "c"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher, "open");
        // Tests change the current folder and PATH, which belong to the whole process and would
        // otherwise leak into later tests.
        savedCurrent = QDir::currentPath();
        savedPath = qgetenv("PATH");
    }
    void TearDown() override {
        // Unsetting the handlers keeps QDesktopServices from calling catcher after the fixture is
        // gone.
        for (const char* scheme : {"file", "http", "https", "ftp", "about", "javascript", "c"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        QDir::setCurrent(savedCurrent);
        qputenv("PATH", savedPath);
    }

    // The lines the probe wrote, once it has; empty if it never ran.
    QStringList waitForMarker(const QString& marker, int timeoutMs = 5000) {
        // qWaitFor keeps the event loop running while it polls, up to the timeout. Because the
        // probe renames its file, existence means the content is complete.
        if (!QTest::qWaitFor([&] { return QFile::exists(marker); }, timeoutMs)) return {};
        QFile file(marker);
        if (!file.open(QIODevice::ReadOnly)) return {};
        // SkipEmptyParts drops the empty piece after the final newline.
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    UrlCatcher catcher;
    // A fresh shell for each test, so no state carries over between cases.
    DesktopShell shell;
    TempFolder temp;
    QString savedCurrent;
    QByteArray savedPath;
};

// A typed or pasted address and the encoded form the browser must receive.
struct AddressCase {
    const char* written;
    const char* opened;  // as the browser receives it; nullptr: nothing opens
};

// Reuses the shell fixture with one address row per test run.
class OpenUrlTest : public DesktopShellTest, public ::testing::WithParamInterface<AddressCase> {
protected:
    // The case's address reached the browser exactly as given, or nothing did.
    void expectOpened(bool result) {
        const AddressCase& c = GetParam();
        // The shell reports success exactly when something is expected to open.
        EXPECT_EQ(result, c.opened != nullptr);
        if (!c.opened) {
            // On failure, shows the URL that wrongly opened; value(0) gives an empty URL if none
            // did.
            EXPECT_TRUE(catcher.urls.isEmpty()) << catcher.urls.value(0).toString().toStdString();
            return;
        }
        ASSERT_EQ(catcher.urls.size(), 1);
        EXPECT_EQ(catcher.urls[0].toEncoded(), QByteArray(c.opened));
    }
};

TEST_P(OpenUrlTest, WebAddressesOpenAsWrittenAndOtherTextOpensNothing) {
    expectOpened(shell.openUrl(QString::fromUtf8(GetParam().written)));
}

INSTANTIATE_TEST_SUITE_P(Addresses, OpenUrlTest,
                         ::testing::Values(AddressCase{"https://example.com/a b?q=1", "https://example.com/a%20b?q=1"},
                                           AddressCase{"http://news.example.cn/ns?word=%D6%D0%CE%C4&x=a&b",
                                                       "http://news.example.cn/ns?word=%D6%D0%CE%C4&x=a&b"},
                                           AddressCase{"HTTP://Example.com/", "http://example.com/"},
                                           AddressCase{"ftp://ftp.example.org/pub", "ftp://ftp.example.org/pub"},
                                           AddressCase{"about:blank", "about:blank"}, AddressCase{"", nullptr},
                                           AddressCase{"www.example.com", nullptr}, AddressCase{"example", nullptr},
                                           AddressCase{"/etc/passwd", nullptr},
                                           AddressCase{"file:///etc/passwd", nullptr},
                                           AddressCase{"C:\\Windows\\notepad.exe", nullptr},
                                           AddressCase{"javascript:alert(1)", nullptr}, AddressCase{"http://", nullptr},
                                           AddressCase{"about:", nullptr}));

// Same check and fixture, with the address passed through openTypedWebAddress first.
class TypedAddressTest : public OpenUrlTest {};

// Sites as users type or paste them: "www." and a host gains http; everything else opens only when
// the shell takes it as written.
TEST_P(TypedAddressTest, WwwAndAHostOpenOverHttpAndOtherTextAsItStands) {
    expectOpened(openTypedWebAddress(shell, QString::fromUtf8(GetParam().written)));
}

INSTANTIATE_TEST_SUITE_P(Addresses, TypedAddressTest,
                         ::testing::Values(AddressCase{"www.example.com", "http://www.example.com"},
                                           AddressCase{"www.163.com/\n", "http://www.163.com/"},
                                           AddressCase{" \tWWW.Example.org:8080/a b?q=1#top\r\n",
                                                       "http://www.example.org:8080/a%20b?q=1#top"},
                                           AddressCase{"www.例子.中国/", "http://www.xn--fsqu00a.xn--fiqs8s/"},
                                           AddressCase{"https://www.example.com/", "https://www.example.com/"},
                                           AddressCase{"about:blank", "about:blank"}, AddressCase{"www", nullptr},
                                           AddressCase{"www.", nullptr}, AddressCase{"www..com", nullptr},
                                           AddressCase{"example", nullptr},
                                           AddressCase{"www.evil.example@attacker.example", nullptr},
                                           AddressCase{"www.a b.com", nullptr}, AddressCase{"wwwexample.com", nullptr},
                                           AddressCase{"javascript:alert(1)", nullptr},
                                           AddressCase{"file:///etc/passwd", nullptr}, AddressCase{"", nullptr}));

// Neither path is started as a program: both arrive at the desktop as file URLs. The working
// folder passed with the folder changes nothing about that.
TEST_F(DesktopShellTest, DocumentsAndFoldersGoToTheDesktopAsFileUrls) {
    const QString document = temp.write(QStringLiteral("笔记 1.txt"), "text");
    const QString folder = temp.makeFolder(QStringLiteral("a folder"));  // folders carry the execute bit
    EXPECT_TRUE(shell.openPath(document));
    EXPECT_TRUE(shell.openPath(folder, temp.path()));
    ASSERT_EQ(catcher.urls.size(), 2);
    EXPECT_EQ(catcher.urls[0], QUrl::fromLocalFile(document));
    EXPECT_EQ(catcher.urls[1], QUrl::fromLocalFile(folder));
}

// On FAT, NTFS and exFAT mounts every file carries the execute bit: the file's type decides.
TEST_F(DesktopShellTest, DocumentsWithAnExecuteBitOpenAsDocuments) {
    QStringList documents;
    for (const char* name : {"notes.txt", "report.pdf", "README"}) {
        const QString document = temp.write(QString::fromLatin1(name), "plain text, no program\n");
        // Sets the execute bit on plain text; openPath must still hand each file to the desktop.
        QFile(document).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        documents.append(document);
        EXPECT_TRUE(shell.openPath(document, temp.path())) << name;
    }
    // One URL for each file, in the order the files were opened.
    ASSERT_EQ(catcher.urls.size(), documents.size());
    for (qsizetype i = 0; i < documents.size(); ++i) EXPECT_EQ(catcher.urls[i], QUrl::fromLocalFile(documents[i]));
}

TEST_F(DesktopShellTest, ProgramsAreKnownByTheirTypeAndTheExecuteBit) {
    // Writes the file and sets either read, write and execute for the owner or only read and
    // write; an empty Permissions adds nothing.
    const auto withMode = [this](const char* name, const QByteArray& content, bool executable) {
        const QString path = temp.write(QString::fromLatin1(name), content);
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner |
                                   (executable ? QFile::ExeOwner : QFile::Permissions()));
        return path;
    };
    struct Case {
        QString path;
        bool program;
    };
    // A program is a compiled binary such as this test program, or a script with a #! line and the
    // execute bit. A #! script without the bit, text with the bit, a file starting with MZ, a
    // folder and a missing path are all not programs.
    const Case cases[] = {
        {QCoreApplication::applicationFilePath(), true},  // a compiled program
        {withMode("run.sh", "#!/bin/sh\nexit 0\n", true), true},
        {withMode("tool", "#!/usr/bin/env python3\n", true), true},
        {withMode("plain.sh", "#!/bin/sh\nexit 0\n", false), false},
        {withMode("letter.txt", "Dear reader\n", true), false},
        {withMode("copy.exe", "MZ not for this system", true), false},
        {temp.makeFolder(QStringLiteral("folder")), false},
        {temp.file(QStringLiteral("missing")), false},
    };
    for (const Case& c : cases) EXPECT_EQ(opensAsProgram(c.path), c.program) << c.path.toStdString();
}

TEST_F(DesktopShellTest, RelativeDocumentPathOpensFromTheCurrentFolder) {
    temp.write(QStringLiteral("doc.txt"), "text");
    QDir::setCurrent(temp.path());
    EXPECT_TRUE(shell.openPath(QStringLiteral("doc.txt")));
    ASSERT_EQ(catcher.urls.size(), 1);
    // Compared as canonical paths, so a symlink in the temp folder's path does not make equal
    // files look different.
    EXPECT_EQ(QFileInfo(catcher.urls[0].toLocalFile()).canonicalFilePath(),
              QFileInfo(temp.file(QStringLiteral("doc.txt"))).canonicalFilePath());
}

TEST_F(DesktopShellTest, OpenPathStartsAProgramInTheWorkingFolder) {
    const QString bin = temp.makeFolder(QStringLiteral("bin"));
    const QString work = temp.makeFolder(QStringLiteral("work"));
    // openPath passes no arguments, so this probe writes to a fixed marker.
    const QString program = QDir(bin).filePath(QStringLiteral("prog"));
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The probe runs with work as its folder, so ../marker is temp/marker, the file waited for
    // below. Run from bin it would land in temp as well, so the printed folder is what tells them
    // apart.
    file.write("#!/bin/sh\npwd -P > ../marker.part && mv ../marker.part ../marker\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EXPECT_TRUE(shell.openPath(program, work));
    const QStringList lines = waitForMarker(temp.file(QStringLiteral("marker")));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0], QFileInfo(work).canonicalFilePath());
    // A program is started, not handed to the desktop, so no URL is caught.
    EXPECT_TRUE(catcher.urls.isEmpty());
}

TEST_F(DesktopShellTest, BareNameInTheCurrentFolderWinsOverThePath) {
    // Named like the system's harmless "true": if the PATH were searched first, no marker appears.
    const QString current = temp.makeFolder(QStringLiteral("current"));
    // Writes an executable "true" into the current folder; its tag "local" proves which one ran.
    writeProbe(current, QStringLiteral("true"), QStringLiteral("local"));
    QDir::setCurrent(current);
    const QString marker = temp.file(QStringLiteral("marker"));
    // The marker path is the probe's first argument, which it shifts off before echoing the rest.
    ASSERT_TRUE(shell.startProgram(QStringLiteral("true"), {marker}));
    // value(0) is empty when no marker appears, so a timeout fails with an empty string.
    EXPECT_EQ(waitForMarker(marker).value(0), QStringLiteral("local"));
}

TEST_F(DesktopShellTest, BareNameFallsBackToThePath) {
    const QString onPath = temp.makeFolder(QStringLiteral("onpath"));
    const QString current = temp.makeFolder(QStringLiteral("current"));
    writeProbe(onPath, QStringLiteral("orvane-probe"), QStringLiteral("path"));
    // A file of that name that cannot run does not hide the program on the PATH.
    writeProbe(current, QStringLiteral("orvane-probe"), QStringLiteral("local"), false);
    // Puts the probe's folder first on PATH, ahead of the saved value, which TearDown restores.
    qputenv("PATH", onPath.toLocal8Bit() + ":" + savedPath);
    QDir::setCurrent(current);
    const QString marker = temp.file(QStringLiteral("marker"));
    ASSERT_TRUE(shell.startProgram(QStringLiteral("orvane-probe"), {marker}));
    // "path" proves the non-executable file in the current folder was skipped.
    EXPECT_EQ(waitForMarker(marker).value(0), QStringLiteral("path"));
}

TEST_F(DesktopShellTest, ArgumentsArriveUntouchedAndTheWorkingFolderApplies) {
    const QString current = temp.makeFolder(QStringLiteral("current"));
    const QString work = temp.makeFolder(QStringLiteral("work"));
    writeProbe(current, QStringLiteral("probe"), QStringLiteral("local"));
    QDir::setCurrent(current);
    const QString marker = temp.file(QStringLiteral("marker"));
    // A space, shell syntax and non-ASCII text. Each must arrive as one unchanged argument.
    const QStringList arguments = {QStringLiteral("two words"), QStringLiteral("$(touch injected); *"),
                                   QStringLiteral("中文")};
    ASSERT_TRUE(shell.startProgram(QStringLiteral("probe"), QStringList{marker} + arguments, work));
    const QStringList lines = waitForMarker(marker);
    // The probe echoes its tag, its physical working folder and then each argument on its own
    // line, so the lines match only if no shell split or expanded anything.
    EXPECT_EQ(lines, QStringList({QStringLiteral("local"), QFileInfo(work).canonicalFilePath()}) + arguments);
    // No "injected" file exists in either folder, so the $( ) text was never run.
    EXPECT_FALSE(QFile::exists(QDir(work).filePath(QStringLiteral("injected"))));
    EXPECT_FALSE(QFile::exists(QDir(current).filePath(QStringLiteral("injected"))));
}

TEST_F(DesktopShellTest, RelativePathWithAFolderResolvesAgainstTheCurrentFolderNotTheWorkingOne) {
    const QString current = temp.makeFolder(QStringLiteral("current"));
    writeProbe(temp.makeFolder(QStringLiteral("current/tools")), QStringLiteral("probe"), QStringLiteral("tools"));
    const QString work = temp.makeFolder(QStringLiteral("work"));
    QDir::setCurrent(current);
    const QString marker = temp.file(QStringLiteral("marker"));
    // "tools/probe" contains a slash, so it resolves to current/tools/probe even though the
    // program then runs in work, where no tools folder exists.
    ASSERT_TRUE(shell.startProgram(QStringLiteral("tools/probe"), {marker}, work));
    EXPECT_EQ(waitForMarker(marker).value(0), QStringLiteral("tools"));
}

TEST_F(DesktopShellTest, UnknownProgramIsRefused) {
    QDir::setCurrent(temp.path());
    // PATH holds only the empty temp folder, so no system program can match the made-up name.
    qputenv("PATH", temp.path().toLocal8Bit());
    EXPECT_FALSE(shell.startProgram(QStringLiteral("orvane-no-such-program")));
    // An empty name is refused as well. Neither refusal falls back to opening a URL.
    EXPECT_FALSE(shell.startProgram(QString()));
    EXPECT_TRUE(catcher.urls.isEmpty());
}

// ---- Desktop, folder dialog, hotkeys without X ----

TEST(QtFolderDialogTest, ReturnsTheChosenFolderOrEmptyWhenCancelled) {
    // Owns the folder the dialog will return.
    TempFolder temp;
    const QString chosen = temp.makeFolder(QStringLiteral("选中"));
    QtFolderDialog dialog;

    QString seenTitle;
    whenModalOpens([&](QWidget* modal) {
        auto* fileDialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(fileDialog, nullptr);
        seenTitle = fileDialog->windowTitle();
        // Moving the dialog to the folder and accepting makes that folder the chosen result.
        fileDialog->setDirectory(chosen);
        static_cast<QDialog*>(fileDialog)->accept();
    });
    // Compared as canonical paths, because the dialog may report the folder through a different
    // but equal path.
    EXPECT_EQ(QFileInfo(dialog.browseForFolder(nullptr, QStringLiteral("选择文件夹"))).canonicalFilePath(),
              QFileInfo(chosen).canonicalFilePath());
    EXPECT_EQ(seenTitle, QStringLiteral("选择文件夹"));

    // Rejecting the dialog must give an empty string rather than the last folder.
    whenModalOpens([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    EXPECT_EQ(dialog.browseForFolder(nullptr, QStringLiteral("选择文件夹")), QString());
}

// The tests' desktop tells the time a test set and never the machine's: one that lost its time ends
// the test program instead of reading the real clock.
TEST(FakeDesktopTest, TellsOnlyTheTimeATestSet) {
    orvane::testing::FakeDesktop desktop;
    const QDateTime moment(QDate(2030, 2, 3), QTime(4, 5, 6));
    // clock is the only time the fake desktop reports.
    desktop.clock = moment;
    EXPECT_EQ(desktop.now(), moment);
    // An invalid QDateTime means no time is set, so now() must end the program instead of
    // answering.
    desktop.clock = QDateTime();
    // The threadsafe style runs the death check in a freshly started copy of the test program
    // instead of a bare fork of this process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The dying process's error output must contain "holds no time".
    EXPECT_DEATH(desktop.now(), "holds no time");
}

TEST(QtDesktopTest, ReadsThePrimaryScreenAndTheClock) {
    QtDesktop desktop;
    // The full geometry, not the available area, is what the desktop must report.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(desktop.screenWidth(), screen.width());
    EXPECT_EQ(desktop.screenHeight(), screen.height());
    EXPECT_GT(desktop.screenWidth(), 0);
    // Bracketing the call: now must fall within 0 to 1000 ms after this reading, and be in local
    // time.
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime now = desktop.now();
    EXPECT_LE(before.msecsTo(now), 1000);
    EXPECT_GE(before.msecsTo(now), 0);
    EXPECT_EQ(now.timeSpec(), Qt::LocalTime);
}

TEST(X11HotkeysTest, WithoutAnXConnectionEveryRegistrationIsRefused) {
    // The offscreen platform has no X connection, which is the condition under test.
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    X11Hotkeys hotkeys;
    int activations = 0;
    hotkeys.setActivationHandler([&](int) { ++activations; });
    // Zero is the refused registration; each combination is refused the same way.
    EXPECT_EQ(hotkeys.registerHotkey(QKeyCombination(Qt::AltModifier, Qt::Key_F5)), 0);
    EXPECT_EQ(hotkeys.registerHotkey(QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_K)), 0);
    // No id was ever handed out, so unregistering 1 fails.
    EXPECT_FALSE(hotkeys.unregisterHotkey(1));
    // Key presses on the root window, handed to the program as the X connection would hand them,
    // with and without the refused combinations' modifiers.
    for (std::uint16_t state :
         {std::uint16_t{0}, std::uint16_t{XCB_MOD_MASK_1}, std::uint16_t{XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT}}) {
        // X keycodes range from 8 to 255, so every possible key is tried for each modifier state.
        for (int keycode = 8; keycode < 256; ++keycode) {
            xcb_key_press_event_t press{};
            press.response_type = XCB_KEY_PRESS;
            press.detail = static_cast<xcb_keycode_t>(keycode);
            press.state = state;
            // Passes the fake press to whatever native event filters are installed, as the xcb
            // platform would pass a real event.
            QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &press, nullptr);
        }
    }
    // No refused combination, and no other key, may reach the activation handler.
    EXPECT_EQ(activations, 0);
}

TEST(ServicesTest, ForThisDesktopBuildsEverythingButTheProgramEnd) {
    // Each service must be the Linux/Qt implementation tested above, and programEnd must stay
    // null.
    Services services = Services::forThisDesktop();
    EXPECT_NE(dynamic_cast<QtMessageBoxes*>(services.messageBoxes.get()), nullptr);
    EXPECT_NE(dynamic_cast<DesktopShell*>(services.shell.get()), nullptr);
    EXPECT_NE(dynamic_cast<X11Hotkeys*>(services.hotkeys.get()), nullptr);
    EXPECT_NE(dynamic_cast<QtDesktop*>(services.desktop.get()), nullptr);
    EXPECT_NE(dynamic_cast<QtFolderDialog*>(services.folderDialog.get()), nullptr);
    EXPECT_EQ(services.programEnd, nullptr);
}

}  // namespace
}  // namespace orvane::services

#include "ServicesTest.moc"
