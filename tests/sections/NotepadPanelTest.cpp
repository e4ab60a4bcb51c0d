/*
 * Drives the notepad section of the main window through its buttons and checks the text box, the
 * panel's visibility, the messages shown and the bytes on disk. ProgramFixture supplies fake file
 * and message dialogs, so each test queues the answer a dialog will give before clicking. In these
 * tests a dialog with nothing queued acts as a cancel. SetUp installs NotepadSection as the only
 * section, loads the window and opens the panel, so every test starts with an empty panel showing.
 * NotepadLeaveTest reuses that setup and runs one table of ways to leave a changed note against
 * each answer to the save question.
 */
#include "files/FileSizeLimit.h"
#include "mainwindow/MainWindow.h"
#include "notepad/NotepadSection.h"
#include "support/ProgramFixture.h"
#include "support/WindowUnits.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using orvane::core::MainWindow;
using orvane::testing::ProgramFixture;
using orvane::tests::unitOf;

namespace {

// Object names and expected messages are Chinese literals, so every one passes through this UTF-8
// conversion.
QString u(const char* text) { return QString::fromUtf8(text); }

class NotepadPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        f.writeDefaultAccounts();
        f.setCurrentUser(u("管理员"));
        // With the notepad as the only section, the loaded window holds nothing else that could
        // react to the clicks below.
        f.state().sections = {std::make_shared<orvane::desk::NotepadSection>()};
        window = MainWindow::load(f.state());
        ASSERT_NE(window, nullptr);
        // Opening the panel here gives every test a visible, empty editor; tests that need it
        // again after a save or close click the same button.
        QTest::mouseClick(button("记事本按钮"), Qt::LeftButton);
    }
    QAbstractButton* button(const char* name) { return unitOf<QAbstractButton>(*window, u(name)); }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    QPlainTextEdit* text() { return unitOf<QPlainTextEdit>(*window, u("记事本编辑框")); }
    // The line edit holds the path of the note last opened or saved; it stays empty when nothing
    // has been opened.
    QString fileName() { return unitOf<QLineEdit>(*window, u("记事本编辑框2"))->text(); }
    QWidget* panel() { return unitOf(*window, u("记事本图片框")); }
    // Writes raw bytes into the fixture's folder and returns the full path; the QFile is closed
    // when it leaves scope, so the bytes are on disk before the notepad reads them.
    QString writeFile(const char* name, const QByteArray& bytes) {
        const QString path = f.folder().path() + QLatin1Char('/') + u(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }
    // An unreadable or absent file reads as "<missing>", so an unwritten file never equals real
    // content; NotSaved in the leave table is this same text.
    QByteArray readFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // The path must be queued before the click, because the fake dialog answers at the moment the
    // button asks; clicking alone leaves it unanswered.
    void open(const QString& path) {
        f.fakes().fileDialogs->setNextFileName(path);
        click("打开文本按钮");
    }
    void save(const QString& path) {
        f.fakes().fileDialogs->setNextFileName(path);
        click("保存文件按钮");
    }

    ProgramFixture f;
    MainWindow* window = nullptr;
};

TEST_F(NotepadPanelTest, OpensEmptyFramedAndLocksTheMainMenuButton) {
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_EQ(panel()->geometry(), QRect(16, 36, 358, 444));
    EXPECT_EQ(unitOf(*window, u("图片框59"))->geometry(), QRect(6, 338, 340, 1));
    EXPECT_FALSE(button("主菜单按钮")->isEnabled());
    QTest::keyClicks(text(), u("note"));
    // Typing made the note changed, so closing asks once; queuing Discard answers that question
    // and lets the panel close.
    f.fakes().messageBoxes->setNextAnswer(orvane::services::MessageAnswer::Discard);
    click("关闭记事本按钮");
    EXPECT_EQ(f.fakes().messageBoxes->shown.size(), 1);
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_TRUE(button("主菜单按钮")->isEnabled());
    // Closing hides the panel but keeps the text; the next opening clears it.
    EXPECT_EQ(text()->toPlainText(), u("note")) << "the text stays until the next opening";
    click("记事本按钮");
    EXPECT_TRUE(text()->toPlainText().isEmpty());
}

// Each file is opened, shown with plain newlines, saved under another name and compared byte for
// byte, so the save must restore the file's own encoding and line breaks.
TEST_F(NotepadPanelTest, FilesComeBackByteForByteInTheirOwnEncodingAndLineBreaks) {
    const struct {
        const char* name;
        QByteArray bytes;
        const char* shown;
    } files[] = {
        {"gbk.txt", orvane::text::toGbk(u("第一行\r\n第二行 ab\r\n")), "第一行\n第二行 ab\n"},
        {"utf8.txt", u("第一行\n€ ünï\n").toUtf8(), "第一行\n€ ünï\n"},
        {"ascii.txt", QByteArray("plain\nlines"), "plain\nlines"},
        {"bom.txt", "\xEF\xBB\xBF" + u("带标记\r\n").toUtf8(), "带标记\n"},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        // The save at the end of each round closes the panel, so every round reopens it first.
        click("记事本按钮");
        const QString path = writeFile(file.name, file.bytes);
        open(path);
        EXPECT_EQ(text()->toPlainText(), u(file.shown));
        EXPECT_EQ(fileName(), path);
        const QString copy = path + u(".copy.txt");
        save(copy);
        // The copy must match the source exactly: for gbk.txt that means GBK bytes with CRLF, for
        // utf8.txt UTF-8 with LF.
        EXPECT_EQ(readFile(copy), file.bytes);
        EXPECT_FALSE(panel()->isVisible()) << "saving closes the panel";
    }
    // The message fake's list is never cleared here, so this covers all four rounds.
    EXPECT_TRUE(f.fakes().messageBoxes->shown.isEmpty());

    // The dialogs start in the notepad's folder setting.
    const QString folder = QDir(f.currentFolder()).filePath(u("txt"));
    // Every open and save dialog must start in the folder "txt" under the fixture's current
    // folder.
    for (const auto& call : f.fakes().fileDialogs->calls) EXPECT_EQ(QDir(call.folder), QDir(folder));
    // calls[0] is the first round's open dialog and calls[1] its save dialog.
    EXPECT_EQ(f.fakes().fileDialogs->calls[0].title, u("打开"));
    EXPECT_EQ(f.fakes().fileDialogs->calls[1].title, u("保存"));
}

// A note that never came from a file has no encoding to keep; it is saved as GBK with CRLF, and
// the name "new" given without an extension is written as new.txt.
TEST_F(NotepadPanelTest, NewTextIsSavedAsGbkWithCrLf) {
    QTest::keyClicks(text(), u("ab"));
    // appendPlainText starts a new block, which becomes the single CRLF in the expected bytes.
    text()->appendPlainText(u("汉字"));
    const QString path = f.folder().path() + u("/new");
    save(path);
    EXPECT_EQ(readFile(path + u(".txt")), orvane::text::toGbk(u("ab\r\n汉字")));
}

// No file name is queued, so the open dialog cancels and neither the text nor the file name
// changes.
TEST_F(NotepadPanelTest, ACancelledOpenKeepsTheText) {
    QTest::keyClicks(text(), u("keep me"));
    click("打开文本按钮");
    EXPECT_EQ(text()->toPlainText(), u("keep me"));
    EXPECT_TRUE(fileName().isEmpty());
}

TEST_F(NotepadPanelTest, AFailedSaveReportsAndKeepsThePanelAndText) {
    QTest::keyClicks(text(), u("keep me"));
    // The folder does not exist, so the write fails and one Stop message is expected.
    save(f.folder().path() + u("/no/such/folder/a.txt"));
    ASSERT_EQ(f.fakes().messageBoxes->shown.size(), 1);
    EXPECT_EQ(f.fakes().messageBoxes->shown[0].text, u("保存文件失败！"));
    EXPECT_EQ(f.fakes().messageBoxes->shown[0].style, orvane::services::MessageIcon::Stop);
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_EQ(text()->toPlainText(), u("keep me"));
}

// A note GBK can hold is saved in GBK; one it cannot hold in UTF-8, never with question marks and
// never refused; either reads back as typed.
TEST_F(NotepadPanelTest, ANoteGbkCannotHoldIsSavedInUtf8AndReadsBackAsTyped) {
    const struct {
        const char* typed;
        QByteArray saved;
    } cases[] = {
        {"中文", QByteArray("\xD6\xD0\xCE\xC4")},
        {"笑😀", QByteArray("\xE7\xAC\x91\xF0\x9F\x98\x80")},
        {"Straße", QByteArray("Stra\xC3\x9F"
                              "e")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each round starts a new note; the previous round ended with an unchanged opened note, so
        // this click asks nothing.
        click("新建文本按钮");
        text()->insertPlainText(u(c.typed));
        const QString path = f.folder().path() + u("/note.txt");
        save(path);
        // The list is never cleared, so every earlier round must also have saved without any
        // message.
        EXPECT_TRUE(f.fakes().messageBoxes->shown.isEmpty());
        EXPECT_EQ(readFile(path), c.saved);
        // The save closed the panel, so it is reopened before the note is read back.
        click("记事本按钮");
        open(path);
        EXPECT_EQ(text()->toPlainText(), u(c.typed));
    }
}

// A save killed halfway left a full-size temporary beside a note; opening or saving in its folder
// clears it, while a live writer's stays.
TEST_F(NotepadPanelTest, OpeningOrSavingClearsInterruptedSavesOfTheFolder) {
    const QString folder = f.folder().path() + u("/notes");
    QDir().mkpath(folder);
    const QString note = folder + u("/a.txt");
    // An empty note gives both the open and the save a file in the folder to work on.
    QFile(note).open(QIODevice::WriteOnly);
    for (const char* action : {"open", "save"}) {
        SCOPED_TRACE(action);
        // The leftover is made again each round, so the open and the save are each shown to remove
        // it.
        const QString leftover = folder + u("/b.txt.tmp-0123abcd");
        QFile(leftover).open(QIODevice::WriteOnly);
        if (QByteArray(action) == "open")
            open(note);
        else
            save(note);
        EXPECT_FALSE(QFile::exists(leftover));
        click("记事本按钮");
    }
}

// One line of many megabytes (a minified page saved as a note) opens and comes back byte for byte.
TEST_F(NotepadPanelTest, AOneLineFileOpensAndSavesBackWhole) {
    // 3 MB with no newline; a ';' every 97 bytes, at 0, 97, 194 and so on, keeps the content
    // varied.
    QByteArray line(3 * 1024 * 1024, 'x');
    for (qsizetype i = 0; i < line.size(); i += 97) line[i] = ';';
    const QString path = writeFile("one-line.txt", line);
    open(path);
    // More than one block means the editor split the line for display; the save must join the
    // pieces back into the single original line.
    EXPECT_GT(text()->blockCount(), 1) << "shown in pieces";
    save(path);
    EXPECT_TRUE(f.fakes().messageBoxes->shown.isEmpty());
    EXPECT_EQ(readFile(path), line);
}

TEST_F(NotepadPanelTest, ACancelledSaveKeepsThePanelAndText) {
    QTest::keyClicks(text(), u("keep me"));
    // Nothing is queued, so the save dialog cancels; the panel and text stay and no message
    // appears.
    click("保存文件按钮");
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_EQ(text()->toPlainText(), u("keep me"));
    EXPECT_TRUE(f.fakes().messageBoxes->shown.isEmpty());
    f.fakes().messageBoxes->setNextAnswer(orvane::services::MessageAnswer::Discard);
    click("关闭记事本按钮");
    click("记事本按钮");
    // After the cancelled save the text survives; only the close with Discard followed by
    // reopening empties the box.
    EXPECT_TRUE(text()->toPlainText().isEmpty()) << "only an explicit close gives the note up";
}

// Under a file-size limit (ulimit -f) the write fails like any other: the program lives on and
// says so. Run in a child, whose signal disposition starts as a fresh program's does.
TEST_F(NotepadPanelTest, ASaveBeyondTheFileSizeLimitFailsWithItsMessage) {
    // The threadsafe style runs the death test's child from a fresh run of the test binary rather
    // than a plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString path = f.folder().path() + u("/big.txt");
    // Inside the child SIGXFSZ is reset to its default, the size limit is lowered to 1024 bytes
    // and 4096 characters are saved. _Exit returns 0 only if exactly the save-failure message was
    // shown, the panel stayed and no file is left at the path; _Exit skips destructors so that
    // code is the child's result.
    EXPECT_EXIT(
        {
            std::signal(SIGXFSZ, SIG_DFL);
            orvane::files::reportWritesBeyondTheSizeLimit();
            rlimit small{};
            getrlimit(RLIMIT_FSIZE, &small);
            small.rlim_cur = 1024;
            setrlimit(RLIMIT_FSIZE, &small);
            text()->setPlainText(QString(4096, QLatin1Char('x')));
            save(path);
            const bool reported = f.fakes().messageBoxes->shown.size() == 1 &&
                                  f.fakes().messageBoxes->shown[0].text == u("保存文件失败！");
            std::_Exit(reported && panel()->isVisible() && !QFile::exists(path) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// A file that cannot be opened leaves the editor as it was, and says so.
TEST_F(NotepadPanelTest, AFileThatCannotBeOpenedIsReportedAndTheTextStays) {
    const QString big = writeFile("big.txt", "x");
    // Resizing past 16 MB makes the file too large to open without writing its contents.
    QFile(big).resize(16 * 1024 * 1024 + 1);
    // A pipe nobody writes to: opening it to read would wait for good.
    const QString pipe = f.folder().path() + u("/pipe.txt");
    // mkfifo must succeed, or the pipe case would test a missing file instead.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const struct {
        const char* what;
        QString path;
        const char* message;
    } cases[] = {
        {"missing", f.folder().path() + u("/missing.txt"), "无法打开文件！"},
        {"folder", f.folder().path(), "无法打开文件！"},
        {"device", u("/dev/zero"), "无法打开文件！"},
        {"pipe", pipe, "无法打开文件！"},
        {"over 16 MB", big, "文件超过 16 MB，记事本无法打开！"},
    };
    const QString kept = writeFile("kept.txt", "old");
    // Opening kept.txt first gives every failed open a real text and file name that must survive.
    open(kept);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing per case makes the size check count only this case's message.
        f.fakes().messageBoxes->shown.clear();
        open(c.path);
        ASSERT_EQ(f.fakes().messageBoxes->shown.size(), 1);
        EXPECT_EQ(f.fakes().messageBoxes->shown[0].text, u(c.message));
        EXPECT_EQ(f.fakes().messageBoxes->shown[0].style, orvane::services::MessageIcon::Stop);
        EXPECT_EQ(text()->toPlainText(), u("old"));
        EXPECT_EQ(fileName(), kept);
    }
}

// What is saved is what the box shows: no-break spaces and line separators stay themselves,
// unedited and after an edit elsewhere.
TEST_F(NotepadPanelTest, NoBreakSpacesAndLineSeparatorsAreSavedAsThemselves) {
    // The note mixes U+00A0, U+2028 and CRLF; saving must write them back unchanged, so any
    // replacement made while the text sits in the box would show in the comparison.
    const QByteArray note = u("a\u00a0b\u2028c\r\n\u00a0\u2028\r\nend").toUtf8();
    const QString path = writeFile("separators.txt", note);
    open(path);
    const QString unedited = path + u(".unedited.txt");
    save(unedited);
    EXPECT_EQ(readFile(unedited), note);

    click("记事本按钮");
    open(path);
    // Typing at the very end changes the document, so the second save goes through the edited text
    // rather than the unchanged original.
    text()->moveCursor(QTextCursor::End);
    QTest::keyClicks(text(), u("!"));
    const QString edited = path + u(".edited.txt");
    save(edited);
    EXPECT_EQ(readFile(edited), note + "!");
    EXPECT_TRUE(f.fakes().messageBoxes->shown.isEmpty());
}

using orvane::services::MessageAnswer;

// The way the test tries to leave the typed note: close the panel, start a new note or open
// another file.
enum class Leave { Close, New, Open };

struct LeaveCase {
    const char* what;
    Leave leave;
    // Queued as the reply to the save question.
    MessageAnswer answer;
    const char* saveTo;  // the save dialog's answer: a file in the test's folder; empty cancels it
    bool textGoes;       // the typed text leaves the box (and a closed panel closes)
    QByteArray saved;    // what the note's file then holds
};

// Lets gtest name each instance by its what field instead of a byte dump of the struct.
void PrintTo(const LeaveCase& c, std::ostream* out) { *out << c.what; }

class NotepadLeaveTest : public NotepadPanelTest, public ::testing::WithParamInterface<LeaveCase> {};

// A text changed since it was opened or saved is given up only when the user says so.
TEST_P(NotepadLeaveTest, AChangedTextAsksBeforeItGoes) {
    const LeaveCase& c = GetParam();
    const QString other = writeFile("other.txt", "other file");
    QTest::keyClicks(text(), u("typed"));
    const QString note = f.folder().path() + u("/note.txt");
    // Only one answer is queued; the save question is always the first message box.
    f.fakes().messageBoxes->setNextAnswer(c.answer);
    // A Save answer with an empty saveTo leaves the save dialog unanswered, which cancels the
    // save.
    if (c.answer == MessageAnswer::Save && *c.saveTo)
        f.fakes().fileDialogs->setNextFileName(f.folder().path() + u(c.saveTo));
    switch (c.leave) {
        case Leave::Close:
            click("关闭记事本按钮");
            break;
        case Leave::New:
            click("新建文本按钮");
            break;
        case Leave::Open:
            open(other);
            break;
    }

    // At least one, because a failed save adds its failure message after the question.
    ASSERT_GE(f.fakes().messageBoxes->shown.size(), 1);
    const auto& question = f.fakes().messageBoxes->shown[0];
    EXPECT_EQ(question.text, u("记事本中的文字已修改，是否保存？"));
    EXPECT_EQ(question.title, u("记事本"));
    EXPECT_EQ(question.style, orvane::services::MessageStyle(orvane::services::MessageIcon::Question,
                                                             orvane::services::MessageButtons::SaveDiscardCancel));
    // The note file holds "typed" only when the save succeeded; otherwise readFile's marker equals
    // NotSaved.
    EXPECT_EQ(readFile(note), c.saved);
    // The panel is hidden only when a close went through; New and Open keep it showing either way.
    EXPECT_EQ(panel()->isVisible(), c.leave != Leave::Close || !c.textGoes);
    if (!c.textGoes) {
        EXPECT_EQ(text()->toPlainText(), u("typed"));
        return;
    }
    // A closed panel keeps its text until it opens again.
    if (c.leave != Leave::Close) {
        // A new note is empty, and an opened one shows the other file's contents.
        EXPECT_EQ(text()->toPlainText(), c.leave == Leave::Open ? u("other file") : QString());
    }

    // Once given up or saved, the text goes without another question.
    const qsizetype questions = f.fakes().messageBoxes->shown.size();
    // Reopening empties the box, and the close after it finds nothing changed, so the message
    // count must not grow.
    click("记事本按钮");
    EXPECT_TRUE(text()->toPlainText().isEmpty());
    click("关闭记事本按钮");
    EXPECT_EQ(f.fakes().messageBoxes->shown.size(), questions);
}

// Same text readFile returns for an absent file.
const QByteArray NotSaved = "<missing>";

// "close, save failed" points the save into a folder that does not exist, so it fails like the
// missing-folder save above.
INSTANTIATE_TEST_SUITE_P(
    Answers, NotepadLeaveTest,
    ::testing::Values(LeaveCase{"close, save", Leave::Close, MessageAnswer::Save, "/note.txt", true, "typed"},
                      LeaveCase{"close, save cancelled", Leave::Close, MessageAnswer::Save, "", false, NotSaved},
                      LeaveCase{"close, save failed", Leave::Close, MessageAnswer::Save, "/no/folder/note.txt", false,
                                NotSaved},
                      LeaveCase{"close, discard", Leave::Close, MessageAnswer::Discard, "", true, NotSaved},
                      LeaveCase{"close, cancel", Leave::Close, MessageAnswer::Cancel, "", false, NotSaved},
                      LeaveCase{"new, save", Leave::New, MessageAnswer::Save, "/note.txt", true, "typed"},
                      LeaveCase{"new, save cancelled", Leave::New, MessageAnswer::Save, "", false, NotSaved},
                      LeaveCase{"new, discard", Leave::New, MessageAnswer::Discard, "", true, NotSaved},
                      LeaveCase{"new, cancel", Leave::New, MessageAnswer::Cancel, "", false, NotSaved},
                      LeaveCase{"open, discard", Leave::Open, MessageAnswer::Discard, "", true, NotSaved},
                      LeaveCase{"open, cancel", Leave::Open, MessageAnswer::Cancel, "", false, NotSaved}));

}  // namespace
