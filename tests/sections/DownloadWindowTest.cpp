/*
 * Tests the download window and the download engine beneath it against the fixture's loopback
 * server. The window tests cover label formats, button steps, a signed install of the program with
 * its modules, and a table of refusals, each of which must leave the old program and folder
 * exactly as they were. Other tests impose a file-size limit or measure peak memory, and they
 * restore the process limits before asserting. The engine tests collect net::Downloader signals
 * through DownloadReports and require exactly one ending per download. The last test kills a child
 * installer at every step and checks that one whole release remains.
 */
#include "modules/ProgramModules.h"
#include "sections/DownloadFixture.h"
#include "updates/DownloadTexts.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <csignal>

using namespace orvane;
using download::DownloadWindowParameters;
using orvane::testing::DownloadFixture;
using orvane::testing::LoopbackHttpServer;

namespace {

// The pattern depends on seed and position, so programs with different seeds or sizes differ. With
// seed 1 the bytes start 1, 8, 15. From i = 251 on, the i/251 term adds one more, and values wrap
// through char.
QByteArray programBytes(int size, char seed) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + i * 7 + i / 251);
    return bytes;
}

// Files of the folder, so that a failed download is seen to leave nothing behind.
QStringList folderFiles(const QString& folder) {
    // QDir::Files leaves out subfolders such as "modules", and QDir::Hidden also lists dot files.
    // Sorting by name lets whole lists be compared.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

}  // namespace

TEST(DownloadTexts, LabelFormats) {
    // 3145728 bytes is exactly 3 × 1048576, shown as 3M with no decimals.
    EXPECT_EQ(download::finalSizeText(3145728), QStringLiteral("文件大小：3M"));
    // The time is in milliseconds: 12346 ms becomes 12.35 seconds, rounded to two places.
    EXPECT_EQ(download::totalTimeText(12346), QStringLiteral("总耗时：12.35秒"));
    // Progress is in permille: 456 shows as 45.6%, and 1000 shows as 100% with no decimal.
    EXPECT_EQ(download::progressText(456), QStringLiteral("已下载：45.6%"));
    EXPECT_EQ(download::progressText(1000), QStringLiteral("已下载：100%"));
    // Speeds are bytes per second divided by 1024, to one place: 1536 gives 1.5, 319687 / 1024 ≈
    // 312.19 gives 312.2, and 2090869 / 1024 ≈ 2041.87 gives 2041.9. The trailing space is part of
    // the text.
    EXPECT_EQ(download::speedText(1536), QStringLiteral("速度：1.5KB/秒 "));
    EXPECT_EQ(download::speedText(0), QStringLiteral("速度：0KB/秒 "));
    EXPECT_EQ(download::speedText(319687), QStringLiteral("速度：312.2KB/秒 "));
    EXPECT_EQ(download::speedText(2090869), QStringLiteral("速度：2041.9KB/秒 "));
    EXPECT_EQ(download::sizeProgressText(1572864, 3145728), QStringLiteral("进度：1.5M/3M"));
    // 1234567 / 1048576 ≈ 1.177 and 9876543 / 1048576 ≈ 9.419, shown to two places as 1.18M and
    // 9.42M.
    EXPECT_EQ(download::sizeProgressText(1234567, 9876543), QStringLiteral("进度：1.18M/9.42M"));
    // Total, received and rate: (3000 − 1000) / 100 = 20 seconds remain.
    EXPECT_EQ(download::remainingText(3000, 1000, 100), QStringLiteral("剩余时间：20秒"));
    // A zero rate and a remainder under one second leave the label as it was.
    EXPECT_EQ(download::remainingText(3000, 1000, 0), QString());
    // (3000 − 2950) / 100 is half a second.
    EXPECT_EQ(download::remainingText(3000, 2950, 100), QString());
}

TEST(DownloadWindow, OpensWithItsUnitsAndTarget) {
    DownloadFixture f;
    auto w = f.window(DownloadWindowParameters::upgrade());
    EXPECT_EQ(w->size(), QSize(400, 318));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Orvane在线升级"));
    EXPECT_EQ(DownloadFixture::labelText(*w, "透明标签1"), QStringLiteral("升级您的在线升级程序 1.03"));
    EXPECT_EQ(DownloadFixture::labelText(*w, "标签进度"), QStringLiteral("等待下载..."));
    EXPECT_EQ(DownloadFixture::labelText(*w, "标签大小"), QStringLiteral("下载进度"));
    EXPECT_EQ(DownloadFixture::button(*w, "删除按钮")->text(), QStringLiteral("下一步 (&N)"));
    EXPECT_TRUE(DownloadFixture::button(*w, "删除按钮")->isVisible());
    EXPECT_FALSE(DownloadFixture::button(*w, "下载按钮")->isVisible());
    // The space in the server name is percent-encoded in the address, while the local file drops
    // ".exe".
    EXPECT_EQ(w->address(), f.server.base() + QStringLiteral("/Tollis/Update/orv/Upgrade%20orv.exe"));
    EXPECT_EQ(w->localFile(), f.folder.file(QStringLiteral("Upgrade orv")));
}

TEST(DownloadWindow, NextKeepsTheOldProgramAndBringsUpTheDownloadButton) {
    DownloadFixture f;
    f.folder.write(QStringLiteral("Upgrade orv"), "old");
    auto w = f.window(DownloadWindowParameters::upgrade());
    // The first click only swaps the "删除按钮" button for "下载按钮". The old file written above stays
    // untouched.
    DownloadFixture::button(*w, "删除按钮")->click();
    EXPECT_FALSE(DownloadFixture::button(*w, "删除按钮")->isVisible());
    QAbstractButton* start = DownloadFixture::button(*w, "下载按钮");
    EXPECT_TRUE(start->isVisible());
    EXPECT_EQ(start->pos(), QPoint(80, 256));
    EXPECT_EQ(f.folder.read(QStringLiteral("Upgrade orv")), QByteArray("old"));
}

TEST(DownloadWindow, ProgressCompletesOnlyAbove990) {
    DownloadFixture f;
    auto w = f.window(DownloadWindowParameters::help());
    // Exactly 990 is shown as it is, with the speed label still empty.
    w->showProgress(990);
    EXPECT_EQ(w->progressPermille(), 990);
    EXPECT_EQ(DownloadFixture::labelText(*w, "标签速度"), QString());
    // Any value above 990 is shown as a full 1000. It also writes "下载完成" and clears the progress
    // and size labels.
    w->showProgress(991);
    EXPECT_EQ(w->progressPermille(), 1000);
    EXPECT_EQ(DownloadFixture::labelText(*w, "标签速度"), QStringLiteral("下载完成"));
    EXPECT_EQ(DownloadFixture::labelText(*w, "标签进度"), QString());
    EXPECT_EQ(DownloadFixture::labelText(*w, "标签大小"), QString());
}

TEST(DownloadWindow, BeforeTheTotalIsKnownTheFinishButtonWaitsDisabled) {
    DownloadFixture f;
    // The same reply shape, with the fourth field true, is what the engine test expects to time
    // out on. Here it keeps the window waiting for a total.
    f.publishReply(QStringLiteral("help.exe"), LoopbackHttpServer::Reply{200, "x", -1, true});
    auto w = f.window(DownloadWindowParameters::help());
    DownloadFixture::button(*w, "删除按钮")->click();
    DownloadFixture::button(*w, "下载按钮")->click();
    EXPECT_EQ(DownloadFixture::labelText(*w, "标签大小"), QStringLiteral("正在连接下载服务器..."));
    // Both tick slots are called directly instead of waiting for their timers, so the checks run
    // while the total is still unknown: progress stays 0 and the finish button is shown but
    // disabled.
    w->DownloadProgressTick();
    w->DownloadStatusTick();
    QAbstractButton* finish = DownloadFixture::button(*w, "更新中按钮");
    EXPECT_TRUE(finish->isVisible());
    EXPECT_FALSE(finish->isEnabled());
    EXPECT_EQ(finish->text(), QStringLiteral("更新"));
    EXPECT_EQ(w->progressPermille(), 0);
}

// A running download can always be given up: both close buttons stay usable, and using one
// leaves the old program and no temporary file.
TEST(DownloadWindow, ClosingDuringADownloadCancelsItAndKeepsTheOldProgram) {
    // Runs once for "关闭按钮" and once for "退出按钮", with a fresh fixture each pass so nothing carries
    // over between passes.
    for (const bool exitButton : {false, true}) {
        DownloadFixture f;
        f.folder.write(QStringLiteral("Orvane"), "old main program");
        // The installed program is signed for BuildVersion, so the updater has a program it can
        // start again after the cancel.
        f.signLocal(QStringLiteral("Orvane"), QStringLiteral("Orvane.exe"));
        const QStringList before = folderFiles(f.folder.path());
        const QByteArray program = programBytes(400000, 1);
        f.publishStatement(QStringLiteral("Orvane.exe"), program);
        // 1000 bytes every 100 ms makes the 400000-byte program take about 40 s. The transfer is
        // therefore still running when the close button is clicked.
        f.publishReply(QStringLiteral("Orvane.exe"), LoopbackHttpServer::Reply{200, program, -1, false, 1000, 100});
        auto w = f.window(DownloadWindowParameters::updater());
        DownloadFixture::button(*w, "删除按钮")->click();
        DownloadFixture::button(*w, "下载按钮")->click();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // Waits until the window's target is the folder's "Orvane" itself, after the
                // modules, and some of its bytes have arrived.
                return w->downloadRequest().targetFile == f.folder.file(QStringLiteral("Orvane")) &&
                       w->downloader().bytesReceived() > 0;
            },
            10000));
        QAbstractButton* close = DownloadFixture::button(*w, exitButton ? "退出按钮" : "关闭按钮");
        ASSERT_TRUE(close->isEnabled());
        // The checks below run with no event processing in between, so the click must stop the
        // download, restore the folder and ask to end before it returns.
        close->click();
        EXPECT_EQ(f.ends, 1);
        EXPECT_FALSE(w->downloader().running());
        EXPECT_EQ(f.folder.read(QStringLiteral("Orvane")), QByteArray("old main program"));
        EXPECT_EQ(folderFiles(f.folder.path()), before);
        // No folder of the new release may remain, whatever modules were fetched before the
        // program.
        EXPECT_FALSE(QFileInfo::exists(f.folder.file(QStringLiteral("modules/6.3.34"))));
        // The updater gives the user back the program it was to replace.
        ASSERT_EQ(f.shell.startedPrograms.size(), 1);
        EXPECT_EQ(f.shell.startedPrograms[0].program, f.folder.file(QStringLiteral("Orvane")));
    }
}

TEST(DownloadWindow, SignedDownloadReplacesTheOldFileWholeAndExecutable) {
    DownloadFixture f;
    f.folder.write(QStringLiteral("Upgrade orv"), "old program");
    const QByteArray program = programBytes(300000, 3);
    f.publish(QStringLiteral("Upgrade orv.exe"), program);
    auto w = f.window(DownloadWindowParameters::upgrade());
    ASSERT_TRUE(DownloadFixture::runDownload(*w));

    const QString local = f.folder.file(QStringLiteral("Upgrade orv"));
    EXPECT_EQ(f.folder.read(QStringLiteral("Upgrade orv")), program);
    // The installed file must be executable by its owner.
    EXPECT_TRUE(QFileInfo(local).permissions() & QFileDevice::ExeOwner);
    // The ".sig" written beside it must verify for the server name "Upgrade orv.exe" with the
    // fixture's public key.
    EXPECT_EQ(signing::verifyInstalled(local, QStringLiteral("Upgrade orv.exe"), f.keys.publicKey),
              signing::Verdict::Valid);
    // Only the program and its statement remain; no temporary file is left in the folder.
    EXPECT_EQ(folderFiles(f.folder.path()), QStringList({"Upgrade orv", "Upgrade orv.sig"}));
    EXPECT_EQ(w->totalSize(), program.size());
    EXPECT_EQ(DownloadFixture::labelText(*w, "标签进度"), QStringLiteral("已完成：100%"));
    EXPECT_EQ(DownloadFixture::labelText(*w, "标签速度"), QStringLiteral("下载完成"));
    // 300000 / 1048576 ≈ 0.286, shown as 0.29M.
    EXPECT_EQ(DownloadFixture::labelText(*w, "标签大小"), QStringLiteral("文件大小：0.29M"));
    EXPECT_TRUE(DownloadFixture::labelText(*w, "标签时间").startsWith(QStringLiteral("总耗时：")));
    QAbstractButton* finish = DownloadFixture::button(*w, "更新中按钮");
    EXPECT_EQ(finish->text(), QStringLiteral("更新"));
    EXPECT_TRUE(DownloadFixture::button(*w, "关闭按钮")->isEnabled());
    // Both timers must stop once the download has ended.
    EXPECT_FALSE(w->progressTimer().isActive());
    EXPECT_FALSE(w->statusTimer().isActive());

    // The upgrade window's finish only closes it.
    finish->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(f.shell.startedPrograms.isEmpty());
    EXPECT_EQ(f.ends, 0);

    // A second download in the same run counts its own size and installs the newer file.
    const QByteArray newer = programBytes(120000, 9);
    // Publishing again replaces both the program and its statement at the same paths.
    f.publish(QStringLiteral("Upgrade orv.exe"), newer);
    auto again = f.window(DownloadWindowParameters::upgrade());
    ASSERT_TRUE(DownloadFixture::runDownload(*again));
    EXPECT_EQ(f.folder.read(QStringLiteral("Upgrade orv")), newer);
    // The second total is the newer file's 120000 bytes, not added to the first download's size.
    EXPECT_EQ(again->totalSize(), newer.size());
    EXPECT_EQ(DownloadFixture::labelText(*again, "标签进度"), QStringLiteral("已完成：100%"));
}

// One row of the failure table. name becomes the test's suffix. serve prepares the server, and
// possibly fixture settings, given the program bytes. withKey decides whether the window gets the
// public key.
struct FailureCase {
    const char* name;
    std::function<void(DownloadFixture&, const QByteArray&)> serve;
    bool withKey;
    const char* notice;  // a part of the text the window shows
};

const QString OrvanePath = QStringLiteral("/Tollis/Update/orv/Orvane.exe");

class DownloadFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(DownloadFailure, LeavesTheOldFileAndAClosableWindow) {
    const FailureCase& c = GetParam();
    DownloadFixture f;
    f.folder.write(QStringLiteral("Orvane"), "old main program");
    f.signLocal(QStringLiteral("Orvane"), QStringLiteral("Orvane.exe"));
    // Taken after signing, so the list includes "Orvane.sig". Every failure must leave the folder
    // exactly like this.
    const QStringList before = folderFiles(f.folder.path());
    // serve runs before the window is made, so settings it changes, such as serverAddress or
    // stallWindow, apply to that window.
    c.serve(f, programBytes(200000, 5));
    auto w = f.window(DownloadWindowParameters::updater(), c.withKey);
    ASSERT_TRUE(DownloadFixture::runDownload(*w));

    EXPECT_EQ(f.folder.read(QStringLiteral("Orvane")), QByteArray("old main program"));
    EXPECT_EQ(folderFiles(f.folder.path()), before);
    EXPECT_EQ(DownloadFixture::labelText(*w, "标签进度"), QStringLiteral("下载失败"));
    // The streamed text shows the actual notice when it lacks the expected part.
    EXPECT_TRUE(DownloadFixture::labelText(*w, "透明标签2").contains(QString::fromUtf8(c.notice)))
        << DownloadFixture::labelText(*w, "透明标签2").toStdString();
    // A failure also removes the new release's module folder.
    EXPECT_FALSE(QFileInfo::exists(f.folder.file(QStringLiteral("modules/6.3.34"))));
    EXPECT_FALSE(w->statusTimer().isActive());
    // The run button stays to start the program in place; closing starts it too.
    QAbstractButton* run = DownloadFixture::button(*w, "更新中按钮");
    EXPECT_TRUE(run->isVisible());
    EXPECT_TRUE(run->isEnabled());
    EXPECT_EQ(run->text(), QStringLiteral("运行"));
    QAbstractButton* close = DownloadFixture::button(*w, "关闭按钮");
    EXPECT_TRUE(close->isEnabled());
    EXPECT_TRUE(DownloadFixture::button(*w, "退出按钮")->isEnabled());
    close->click();
    EXPECT_EQ(f.ends, 1);  // the updater's close ends the program
    ASSERT_EQ(f.shell.startedPrograms.size(), 1);
    EXPECT_EQ(f.shell.startedPrograms[0].program, f.folder.file(QStringLiteral("Orvane")));
}

// The last argument turns each case's name into the test name, so every name must be a unique
// identifier.
INSTANTIATE_TEST_SUITE_P(
    Cases, DownloadFailure,
    ::testing::Values(
        FailureCase{"ServerDown", [](DownloadFixture& f, const QByteArray&) { f.server.close(); }, true,
                    "下载 Orvane 失败：无法连接更新服务器"},
        FailureCase{
            "NotFound",
            [](DownloadFixture& f, const QByteArray& p) { f.publishStatement(QStringLiteral("Orvane.exe"), p); }, true,
            "下载 Orvane 失败：服务器上没有这个文件（HTTP 404）"},
        FailureCase{"Truncated",
                    [](DownloadFixture& f, const QByteArray& p) {
                        // A full program and statement are published first; then the program path
                        // is re-served with the reply below, so only the transfer differs.
                        f.publish(QStringLiteral("Orvane.exe"), p);
                        f.publishReply(QStringLiteral("Orvane.exe"), LoopbackHttpServer::Reply{200, p, p.size() / 2});
                    },
                    true, "下载 Orvane 失败：文件没有下载完整"},
        // The server serves the program cut short, whole as far as the transfer goes: not the file
        // its statement describes.
        FailureCase{"CutShortOnTheServer",
                    [](DownloadFixture& f, const QByteArray& p) {
                        // The statement describes all of p, but only its first half is served. The
                        // transfer itself completes, so only the size recorded in the statement
                        // reveals the cut.
                        f.publish(QStringLiteral("Orvane.exe"), p.left(p.size() / 2),
                                  f.statement(QStringLiteral("Orvane.exe"), p));
                    },
                    true, "下载 Orvane 失败：收到的文件大小与签名说明的不符（文件不完整或不是签名的文件）"},
        FailureCase{"AModuleCutShortOnTheServer",
                    [](DownloadFixture& f, const QByteArray& p) {
                        f.publish(QStringLiteral("Orvane.exe"), p);
                        const QString sound = QStringLiteral("orvane_sound.so");
                        const QByteArray module = DownloadFixture::moduleBytes(sound);
                        // The module loses its last 10 bytes while its statement covers all of it.
                        // The program is intact, so the notice names the module.
                        f.publish(sound, module.left(module.size() - 10), f.statement(sound, module));
                    },
                    true, "下载 orvane_sound.so 失败：收到的文件大小与签名说明的不符"},
        FailureCase{"ContentNotAsSigned",
                    [](DownloadFixture& f, const QByteArray& p) {
                        QByteArray other = p;
                        // Flipping the low bit of byte 100 keeps the size the same, so this case
                        // reaches the content comparison rather than the size one.
                        other[100] = static_cast<char>(other[100] ^ 1);
                        f.publish(QStringLiteral("Orvane.exe"), p, f.statement(QStringLiteral("Orvane.exe"), other));
                    },
                    true, "下载 Orvane 失败：收到的文件内容与签名说明的不符"},
        FailureCase{"SignatureFromAnotherKey",
                    [](DownloadFixture& f, const QByteArray& p) {
                        // The statement describes p correctly but is signed by a newly made key
                        // that the window does not hold.
                        f.publish(QStringLiteral("Orvane.exe"), p,
                                  signing::signStatement(
                                      signing::describe(QStringLiteral("Orvane.exe"), DownloadFixture::NewerVersion, p),
                                      signing::makeKeyPair().secretKey));
                    },
                    true, "下载 Orvane 失败：文件的签名无效"},
        FailureCase{"StatementTooLarge",
                    [](DownloadFixture& f, const QByteArray& p) {
                        // Appending MaxStatementBytes newlines makes the statement larger than
                        // MaxStatementBytes, whatever the length of the signed part.
                        f.publish(QStringLiteral("Orvane.exe"), p,
                                  f.statement(QStringLiteral("Orvane.exe"), p) +
                                      QByteArray(signing::MaxStatementBytes, '\n'));
                    },
                    true, "下载 Orvane 失败：服务器上这个文件的签名说明过大"},
        FailureCase{"AModuleMissingOnTheServer",
                    [](DownloadFixture& f, const QByteArray& p) {
                        f.publish(QStringLiteral("Orvane.exe"), p);
                        // Replaces the module statement served by the constructor with a 404
                        // reply.
                        f.server.serve(QStringLiteral("/Tollis/Update/orv/orvane_sound.so.sig"),
                                       LoopbackHttpServer::Reply{404, "gone"});
                    },
                    true, "下载 orvane_sound.so 失败：服务器上没有这个文件的签名说明"},
        // Every file of a release belongs to one build: a module of another version is refused.
        FailureCase{"AModuleOfAnotherRelease",
                    [](DownloadFixture& f, const QByteArray& p) {
                        f.publish(QStringLiteral("Orvane.exe"), p);
                        const QString mail = QStringLiteral("orvane_mail.so");
                        const QByteArray module = DownloadFixture::moduleBytes(mail);
                        // The module's statement names 6.3.35, while the program and the other
                        // modules are signed for 6.3.34.
                        f.publish(mail, module, f.statement(mail, module, QStringLiteral("6.3.35")));
                    },
                    true, "下载 orvane_mail.so 失败：服务器上的文件不属于同一版本"},
        // Signed for the new version, but made by another build of it than the other modules.
        FailureCase{"AModuleOfAnotherBuildOfTheRelease",
                    [](DownloadFixture& f, const QByteArray& p) {
                        f.publish(QStringLiteral("Orvane.exe"), p);
                        const QString sound = QStringLiteral("orvane_sound.so");
                        // The statement is signed for NewerVersion, but the build mark inside
                        // reads "+other" where the other modules carry "+fixture".
                        f.publish(sound, DownloadFixture::moduleBytes(
                                             sound, DownloadFixture::NewerVersion + QStringLiteral("+other")));
                    },
                    true, "下载 orvane_sound.so 失败：服务器上的文件不属于同一版本（是另一次构建的）"},
        FailureCase{"AModuleWithoutABuildMark",
                    [](DownloadFixture& f, const QByteArray& p) {
                        f.publish(QStringLiteral("Orvane.exe"), p);
                        // These bytes carry no build-mark record, and they get the same notice as
                        // a module of another build.
                        f.publish(QStringLiteral("orvane_mail.so"), "a module of no build");
                    },
                    true, "下载 orvane_mail.so 失败：服务器上的文件不属于同一版本（是另一次构建的）"},
        FailureCase{"AModuleMarkedForAnotherVersion",
                    [](DownloadFixture& f, const QByteArray& p) {
                        f.publish(QStringLiteral("Orvane.exe"), p);
                        const QString mail = QStringLiteral("orvane_mail.so");
                        // The mark names 6.3.33 while the statement says 6.3.34.
                        f.publish(mail, DownloadFixture::moduleBytes(mail, QStringLiteral("6.3.33+fixture")));
                    },
                    true, "下载 orvane_mail.so 失败：服务器上的文件不属于同一版本（是另一次构建的）"},
        FailureCase{"NoSignatureOnTheServer",
                    [](DownloadFixture& f, const QByteArray& p) {
                        // Only the program is served; no ".sig" is published for it.
                        f.publishReply(QStringLiteral("Orvane.exe"), LoopbackHttpServer::Reply{200, p});
                    },
                    true, "下载 Orvane 失败：服务器上没有这个文件的签名说明"},
        // An empty reply is no program, even when its signature matches.
        FailureCase{"EmptyFile",
                    [](DownloadFixture& f, const QByteArray&) { f.publish(QStringLiteral("Orvane.exe"), {}); }, true,
                    "下载 Orvane 失败：文件没有下载完整"},
        FailureCase{"NoKeyConfigured",
                    [](DownloadFixture& f, const QByteArray& p) { f.publish(QStringLiteral("Orvane.exe"), p); }, false,
                    "没有配置更新公钥"},
        // Validly signed, but for the help program: it never becomes the main program.
        FailureCase{"SignedForAnotherProgram",
                    [](DownloadFixture& f, const QByteArray& p) {
                        // The statement is signed under "help.exe" rather than "Orvane.exe".
                        f.publish(QStringLiteral("Orvane.exe"), p, f.statement(QStringLiteral("help.exe"), p));
                    },
                    true, "下载 Orvane 失败：服务器上的文件是为另一个程序签名的"},
        FailureCase{"OlderThanThisBuild",
                    [](DownloadFixture& f, const QByteArray& p) {
                        // 6.3.32 is offered while the local program is signed for BuildVersion.
                        f.publish(QStringLiteral("Orvane.exe"), p,
                                  f.statement(QStringLiteral("Orvane.exe"), p, QStringLiteral("6.3.32")));
                    },
                    true, "比已安装的版本旧"},
        // The installed program, newer than this build, says its own version.
        FailureCase{"OlderThanTheInstalledProgram",
                    [](DownloadFixture& f, const QByteArray& p) {
                        // Re-signs the local program for 6.3.40. 6.3.39 is newer than NewerVersion
                        // yet older than that, so the installed program's own version is what
                        // rejects it.
                        f.signLocal(QStringLiteral("Orvane"), QStringLiteral("Orvane.exe"), QStringLiteral("6.3.40"));
                        f.publish(QStringLiteral("Orvane.exe"), p,
                                  f.statement(QStringLiteral("Orvane.exe"), p, QStringLiteral("6.3.39")));
                    },
                    true, "比已安装的版本旧"},
        FailureCase{"ServerError",
                    [](DownloadFixture& f, const QByteArray& p) {
                        f.publishStatement(QStringLiteral("Orvane.exe"), p);
                        // The statement is served, so the failure comes from the 500 alone.
                        f.publishReply(QStringLiteral("Orvane.exe"), LoopbackHttpServer::Reply{500, "broken"});
                    },
                    true, "下载 Orvane 失败：更新服务器出错（HTTP 500）"},
        FailureCase{"RedirectLoop",
                    [](DownloadFixture& f, const QByteArray& p) {
                        f.publishStatement(QStringLiteral("Orvane.exe"), p);
                        // The Location header points back at the very path requested, so each
                        // redirect leads to the same address again.
                        f.server.serve(OrvanePath, {301,
                                                    {},
                                                    -1,
                                                    false,
                                                    0,
                                                    0,
                                                    "text/plain",
                                                    "Location: " + OrvanePath.toUtf8().replace(" ", "%20") + "\r\n"});
                    },
                    true, "循环转向"},
        FailureCase{"RedirectToAFile",
                    [](DownloadFixture& f, const QByteArray& p) {
                        f.publishStatement(QStringLiteral("Orvane.exe"), p);
                        // The redirect points to a file: URL, and the notice must contain
                        // "不安全的地址".
                        f.server.serve(OrvanePath,
                                       {302, {}, -1, false, 0, 0, "text/plain", "Location: file:///etc/passwd\r\n"});
                    },
                    true, "不安全的地址"},
        FailureCase{"Trickling",
                    [](DownloadFixture& f, const QByteArray& p) {
                        // A stall window short enough that a byte every 20 ms is found out at once.
                        f.stallWindow = std::chrono::milliseconds(300);
                        f.publish(QStringLiteral("Orvane.exe"), p);
                        // 2000 bytes at one byte every 20 ms would take about 40 s, far beyond the
                        // 300 ms stall window.
                        f.publishReply(QStringLiteral("Orvane.exe"),
                                       LoopbackHttpServer::Reply{200, p.left(2000), -1, false, 1, 20});
                    },
                    true, "下载 Orvane 失败：下载速度过慢，几乎停滞"},
        FailureCase{"BackslashInTheServerAddress",
                    [](DownloadFixture& f, const QByteArray& p) {
                        f.publish(QStringLiteral("Orvane.exe"), p);
                        // serverAddress is read by source() when the window is made, so this
                        // address with a backslash is the one the window gets.
                        f.serverAddress = f.server.base() + QStringLiteral("\\update");
                    },
                    true, "更新服务器地址无效"},
        FailureCase{"FileServerAddress",
                    [](DownloadFixture& f, const QByteArray&) { f.serverAddress = QStringLiteral("file:///tmp"); },
                    true, "更新服务器地址无效"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// A full disk: the process may write no file beyond 64 KB (the kernel refuses the write as it
// would on a full disk; tmpfs of our own needs root).
TEST(DownloadWindow, FullDiskLeavesTheOldFile) {
    DownloadFixture f;
    f.folder.write(QStringLiteral("Orvane"), "old main program");
    f.publish(QStringLiteral("Orvane.exe"), programBytes(300000, 1));
    auto w = f.window(DownloadWindowParameters::updater());

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ is ignored so that a write past the limit fails with an error instead of the signal
    // ending the test process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // 64 × 1024 = 65536 bytes, well under the 300000-byte program.
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool done = DownloadFixture::runDownload(*w);
    // The limit and handler are restored before any assertion, so a failing ASSERT_TRUE returns
    // with them in place.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_TRUE(done);
    EXPECT_EQ(f.folder.read(QStringLiteral("Orvane")), QByteArray("old main program"));
    // No ".sig" was written in this test, so "Orvane" was the only file before and must remain so.
    EXPECT_EQ(folderFiles(f.folder.path()), QStringList({"Orvane"}));
    EXPECT_TRUE(DownloadFixture::labelText(*w, "透明标签2").contains(QStringLiteral("磁盘已满")));
    EXPECT_TRUE(DownloadFixture::button(*w, "关闭按钮")->isEnabled());
}

// The signature cannot be put beside the program (a folder holds its name): the old program
// stays as it was rather than being replaced by one that no start would accept.
TEST(DownloadWindow, ASignatureThatCannotBeStoredLeavesTheOldProgram) {
    DownloadFixture f;
    f.folder.write(QStringLiteral("Orvane"), "old main program");
    // folderFiles lists no folders, so this directory does not appear in the expected list.
    ASSERT_TRUE(QDir(f.folder.path()).mkdir(QStringLiteral("Orvane.sig")));
    f.publish(QStringLiteral("Orvane.exe"), programBytes(50000, 6));
    auto w = f.window(DownloadWindowParameters::updater());
    ASSERT_TRUE(DownloadFixture::runDownload(*w));

    EXPECT_EQ(f.folder.read(QStringLiteral("Orvane")), QByteArray("old main program"));
    EXPECT_EQ(folderFiles(f.folder.path()), QStringList({"Orvane"}));
    EXPECT_EQ(DownloadFixture::labelText(*w, "标签进度"), QStringLiteral("下载失败"));
    EXPECT_TRUE(DownloadFixture::button(*w, "关闭按钮")->isEnabled());
}

TEST(DownloadWindow, UpdaterFinishStartsTheVerifiedProgramAndEnds) {
    DownloadFixture f;
    const QByteArray program = programBytes(50000, 2);
    f.publish(QStringLiteral("Orvane.exe"), program);
    auto w = f.window(DownloadWindowParameters::updater());
    ASSERT_TRUE(DownloadFixture::runDownload(*w));
    QAbstractButton* finish = DownloadFixture::button(*w, "更新中按钮");
    EXPECT_EQ(finish->text(), QStringLiteral("运行"));
    // The updater's run button starts the installed program with the current folder as its working
    // folder, then asks to end.
    finish->click();
    ASSERT_EQ(f.shell.startedPrograms.size(), 1);
    EXPECT_EQ(f.shell.startedPrograms[0].program, f.folder.file(QStringLiteral("Orvane")));
    EXPECT_EQ(f.shell.startedPrograms[0].workingFolder, f.folder.path());
    EXPECT_EQ(f.ends, 1);
}

// The program arrives with its modules, all of one build: the modules fill the new release's folder,
// the program takes its place, and the old release's folder goes.
TEST(DownloadWindow, TheUpdaterInstallsTheProgramWithItsModules) {
    DownloadFixture f;
    f.folder.write(QStringLiteral("Orvane"), "old main program");
    // An old release folder with a module, which the install must remove.
    f.folder.write(QStringLiteral("modules/6.3.33/orvane_mail.so"), "old mail module");
    const QByteArray program = programBytes(90000, 8);
    f.publish(QStringLiteral("Orvane.exe"), program);
    auto w = f.window(DownloadWindowParameters::updater());
    ASSERT_TRUE(DownloadFixture::runDownload(*w));

    EXPECT_EQ(f.folder.read(QStringLiteral("Orvane")), program);
    EXPECT_EQ(signing::verifyInstalled(f.folder.file(QStringLiteral("Orvane")), QStringLiteral("Orvane.exe"),
                                       f.keys.publicKey),
              signing::Verdict::Valid);
    // The window's total is expected to be the program plus every module's size.
    qint64 total = program.size();
    for (const QString& module : modules::releaseModuleFiles()) {
        SCOPED_TRACE(module.toStdString());
        const QString file = f.folder.file(QStringLiteral("modules/6.3.34/") + module);
        EXPECT_EQ(f.folder.read(QStringLiteral("modules/6.3.34/") + module), DownloadFixture::moduleBytes(module));
        signing::ReleaseStatement statement;
        // verifyInstalled fills statement, so its version can be compared with NewerVersion.
        EXPECT_EQ(signing::verifyInstalled(file, module, f.keys.publicKey, &statement), signing::Verdict::Valid);
        EXPECT_EQ(statement.version, DownloadFixture::NewerVersion);
        EXPECT_TRUE(QFileInfo(file).permissions() & QFileDevice::ExeOwner);
        total += DownloadFixture::moduleBytes(module).size();
    }
    // Only the new release's folder remains under "modules".
    EXPECT_EQ(QDir(f.folder.file(QStringLiteral("modules"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("6.3.34")});
    EXPECT_EQ(w->totalSize(), total);
    EXPECT_EQ(DownloadFixture::labelText(*w, "标签进度"), QStringLiteral("已完成：100%"));
    EXPECT_TRUE(DownloadFixture::button(*w, "更新中按钮")->isEnabled());
}

TEST(DownloadWindow, AProgramChangedAfterItsInstallIsNotStarted) {
    DownloadFixture f;
    f.publish(QStringLiteral("help.exe"), programBytes(40000, 4));
    auto w = f.window(DownloadWindowParameters::help());
    ASSERT_TRUE(DownloadFixture::runDownload(*w));
    // Overwritten after the install, so the file no longer matches the ".sig" written beside it.
    f.folder.write(QStringLiteral("help"), "replaced behind our back");
    DownloadFixture::button(*w, "更新中按钮")->click();
    EXPECT_TRUE(f.shell.startedPrograms.isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(DownloadFixture::labelText(*w, "透明标签2").contains(QStringLiteral("签名")));
}

namespace {

// What a downloader reported, in order.
struct DownloadReports {
    // context is the receiver of every connection, so destroying the reports disconnects these
    // lambdas, which capture this, even while the downloader lives on.
    explicit DownloadReports(net::Downloader& downloader) {
        QObject::connect(&downloader, &net::Downloader::progress, &context, [this](qint64 received, qint64 total) {
            progress.append({received, total});
        });
        QObject::connect(&downloader, &net::Downloader::finished, &context, [this] { ++finished; });
        QObject::connect(&downloader, &net::Downloader::failed, &context, [this](net::DownloadFailure why, int status) {
            failures.append({why, status});
        });
    }
    // The download counts as ended at the first finished report or the first failure.
    bool ended() const { return finished > 0 || !failures.isEmpty(); }

    QObject context;
    QList<std::pair<qint64, qint64>> progress;
    int finished = 0;
    QList<std::pair<net::DownloadFailure, int>> failures;
};

// Each engine download writes to the folder's "target". Its statement is expected at the program
// address plus ".sig", signed under the given name and verified with the fixture's key.
net::DownloadRequest requestFor(const DownloadFixture& f, const QString& serverName) {
    net::DownloadRequest request;
    request.address = f.server.base() + QStringLiteral("/Tollis/Update/orv/") + serverName;
    request.targetFile = f.folder.file(QStringLiteral("target"));
    request.statement.address = request.address + QStringLiteral(".sig");
    request.statement.publicKey = f.keys.publicKey;
    request.statement.signedName = serverName;
    return request;
}

}  // namespace

// Each failure is reported once. A reply that ends in a redirect loop may still signal after it
// has finished; the download has let go of it by then.
TEST(DownloadEngine, IdleServerOversizedFileAndRedirectLoopFailOnceWithoutAFile) {
    DownloadFixture f;
    f.publishReply(QStringLiteral("silent.exe"), LoopbackHttpServer::Reply{200, "x", -1, true});
    f.publish(QStringLiteral("big.exe"), programBytes(5000, 1));
    // "/" redirects to itself, without end.
    f.server.serve(QStringLiteral("/"), {301, {}, -1, false, 0, 0, "text/plain", "Location: /\r\n"});
    using std::chrono::milliseconds;
    // silent.exe with a 300 ms idle timeout must time out, the 5000-byte big.exe must exceed a
    // 1000-byte maximum, and "/" must be refused as a redirect loop.
    const struct {
        const char* path;
        qint64 maxBytes;
        milliseconds idle;
        net::DownloadFailure expected;
    } cases[] = {
        {"/Tollis/Update/orv/silent.exe", 0, milliseconds(300), net::DownloadFailure::TimedOut},
        {"/Tollis/Update/orv/big.exe", 1000, milliseconds(10000), net::DownloadFailure::TooLarge},
        {"/", 0, milliseconds(10000), net::DownloadFailure::RedirectRefused},
    };
    for (const auto& c : cases) {
        // Only the program address is replaced; the statement address still comes from target.exe.
        net::DownloadRequest request = requestFor(f, QStringLiteral("target.exe"));
        request.address = f.server.base() + QString::fromUtf8(c.path);
        request.limits.maxBytes = c.maxBytes;
        request.limits.idleTimeout = c.idle;
        net::Downloader downloader;
        DownloadReports reports(downloader);
        downloader.start(request);
        // A failure must arrive from the event loop after start() returns, never from within the
        // call.
        EXPECT_TRUE(reports.failures.isEmpty()) << "reported from within start()";
        ASSERT_TRUE(QTest::qWaitFor([&] { return reports.ended(); }, 20000)) << c.path;
        // What the finished reply still sends arrives now.
        for (int i = 0; i < 20; ++i) {
            // Deferred deletes and posted events are flushed repeatedly, so a late signal from the
            // finished reply is counted before the checks.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(downloader.failure(), c.expected) << c.path;
        ASSERT_EQ(reports.failures.size(), 1) << c.path;
        EXPECT_EQ(reports.failures[0].first, c.expected) << c.path;
        EXPECT_EQ(reports.finished, 0) << c.path;
        // No partial "target" may remain.
        EXPECT_TRUE(folderFiles(f.folder.path()).isEmpty()) << c.path;
    }
    // More than one request to "/" shows the redirects were followed before being refused.
    EXPECT_GT(f.server.requests(QStringLiteral("/")), 1) << "the loop was followed for a while";
}

// Progress counts up to the total, which is known from the server's length or, without one, once
// the whole file has arrived; a verified file then reports finished once, a failure its reason and
// the server's status.
TEST(DownloadEngine, ReportsProgressThenOneEnd) {
    DownloadFixture f;
    const QByteArray program = programBytes(200000, 8);
    // 200000 bytes in 50000-byte chunks every 5 ms arrive as four chunks, enough for more than two
    // reports.
    f.publishReply(QStringLiteral("sized.exe"), LoopbackHttpServer::Reply{200, program, -1, false, 50000, 5});
    f.server.serve(QStringLiteral("/Tollis/Update/orv/sized.exe.sig"),
                   f.statement(QStringLiteral("sized.exe"), program));
    LoopbackHttpServer::Reply unsized;
    // 150000 generated bytes with no statement served for unsized.exe: the file arrives whole,
    // then fails with MissingSignature and status 200.
    unsized.generated = 150000;
    f.publishReply(QStringLiteral("unsized.exe"), unsized);
    // A 410 reply sends nothing, so it fails with HttpStatus and 410 and reports no progress.
    f.publishReply(QStringLiteral("gone.exe"), LoopbackHttpServer::Reply{410, "gone"});
    const struct {
        const char* name;
        qint64 total;    // the size known from the start; -1 when only the end tells it
        qint64 arrived;  // all that arrives
        bool installed;
        net::DownloadFailure failure;
        int status;
    } cases[] = {
        {"sized.exe", program.size(), program.size(), true, net::DownloadFailure::None, 200},
        {"unsized.exe", -1, 150000, false, net::DownloadFailure::MissingSignature, 200},
        {"gone.exe", -1, 0, false, net::DownloadFailure::HttpStatus, 410},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        net::Downloader downloader;
        DownloadReports reports(downloader);
        downloader.start(requestFor(f, QString::fromUtf8(c.name)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return reports.ended(); }, 20000));
        // One more event pass picks up anything emitted just after the end.
        QCoreApplication::processEvents();

        EXPECT_EQ(reports.finished, c.installed ? 1 : 0);
        if (c.installed) {
            EXPECT_TRUE(reports.failures.isEmpty());
            EXPECT_EQ(f.folder.read(QStringLiteral("target")), program);
        } else {
            EXPECT_EQ(reports.failures, (QList<std::pair<net::DownloadFailure, int>>{{c.failure, c.status}}));
        }
        if (c.arrived == 0) {
            EXPECT_TRUE(reports.progress.isEmpty());
            continue;
        }
        ASSERT_FALSE(reports.progress.isEmpty());
        // The last report carries the full size as both received and total, even when the total
        // was unknown before.
        EXPECT_EQ(reports.progress.last(), std::make_pair(c.arrived, c.arrived));
        qint64 before = 0;
        // Every report but the last must count up and carry the size known from the start, which
        // is -1 for unsized.exe.
        for (qsizetype i = 0; i + 1 < reports.progress.size(); ++i) {
            const auto [received, total] = reports.progress[i];
            EXPECT_GE(received, before);
            EXPECT_EQ(total, c.total) << "report " << i;
            before = received;
        }
        EXPECT_GT(reports.progress.size(), 2) << "progress as the file arrives, not only at its end";
    }
}

// A receiver may give the download up from within its progress signal: nothing more is reported
// and nothing stays behind.
TEST(DownloadEngine, AReceiverMayCancelFromAProgressReport) {
    DownloadFixture f;
    const QByteArray program = programBytes(200000, 3);
    // 20000 bytes every 20 ms; the first report with bytes triggers the cancel.
    f.publishReply(QStringLiteral("slow.exe"), LoopbackHttpServer::Reply{200, program, -1, false, 20000, 20});
    net::Downloader downloader;
    DownloadReports reports(downloader);
    // Connected after the reports' own slot, so each report is recorded before this slot cancels.
    QObject::connect(&downloader, &net::Downloader::progress, &reports.context, [&](qint64 received, qint64) {
        if (received > 0) downloader.cancel();
    });
    downloader.start(requestFor(f, QStringLiteral("slow.exe")));
    // Waits on running() rather than on a report, because a cancel sends neither finished nor
    // failed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !downloader.running(); }, 20000));
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    ASSERT_FALSE(reports.progress.isEmpty());
    EXPECT_GT(reports.progress.last().first, 0);
    EXPECT_LT(reports.progress.last().first, program.size());
    EXPECT_EQ(reports.finished, 0);
    EXPECT_TRUE(reports.failures.isEmpty());
    EXPECT_TRUE(folderFiles(f.folder.path()).isEmpty());
}

namespace {

// Returns the first number after the field, in kB; for example "VmRSS:   12345 kB" gives 12345.
// Returns -1 if the file cannot be opened or lacks the field.
qint64 statusKb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

}  // namespace

// A server that sends more than any program may be, without saying how much: the download stops at
// the limit with the file never larger than the limit, in memory that does not grow with the reply.
TEST(DownloadWindow, AnEndlessReplyIsCutOffAtTheLimitInBoundedMemory) {
    DownloadFixture f;
    f.folder.write(QStringLiteral("Orvane"), "old main program");
    f.signLocal(QStringLiteral("Orvane"), QStringLiteral("Orvane.exe"));
    const QStringList before = folderFiles(f.folder.path());
    LoopbackHttpServer::Reply endless;
    // 300 × 1024 × 1024 bytes are generated with no length given, far more than MaxDownloadBytes.
    endless.generated = 300 * 1024 * 1024;
    f.publishStatement(QStringLiteral("Orvane.exe"), "a small program");
    f.publishReply(QStringLiteral("Orvane.exe"), endless);
    auto w = f.window(DownloadWindowParameters::updater());

    // A little beyond the limit the kernel refuses every write (a write failure, not "too large").
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit capped = saved;
    // The file limit sits 512 KiB above MaxDownloadBytes. An engine that passed its own limit
    // would meet a write failure instead of TooLarge, which the failure check below would catch.
    capped.rlim_cur = net::MaxDownloadBytes + 512 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &capped), 0);
    {
        // On Linux, writing "5" to clear_refs resets the peak resident size VmHWM, so the peak
        // read afterwards covers this download only.
        QFile peakReset(QStringLiteral("/proc/self/clear_refs"));
        ASSERT_TRUE(peakReset.open(QIODevice::WriteOnly));
        peakReset.write("5");
    }
    const qint64 idleKb = statusKb("VmRSS:");
    DownloadFixture::button(*w, "删除按钮")->click();
    DownloadFixture::button(*w, "下载按钮")->click();
    // 240 s allows for a transfer of up to MaxDownloadBytes.
    const bool done = QTest::qWaitFor([&] { return DownloadFixture::finished(*w); }, 240000);
    const qint64 peakKb = statusKb("VmHWM:");
    // Restored before the assertions, as in the full-disk test.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_TRUE(done);
    EXPECT_EQ(w->downloader().failure(), net::DownloadFailure::TooLarge);
    EXPECT_TRUE(DownloadFixture::labelText(*w, "透明标签2").contains(QStringLiteral("文件大小超出限制")));
    // What arrived stays at or under the limit, but within 2 MiB of it.
    EXPECT_LE(w->downloader().bytesReceived(), net::MaxDownloadBytes);
    EXPECT_GT(w->downloader().bytesReceived(), net::MaxDownloadBytes - 2 * 1024 * 1024);
    // Both values are in kB: the peak may grow by less than 100 MiB over the idle size while 300
    // MiB are offered.
    EXPECT_LT(peakKb - idleKb, 100 * 1024) << "idle " << idleKb << " KB, peak " << peakKb << " KB";
    EXPECT_EQ(f.folder.read(QStringLiteral("Orvane")), QByteArray("old main program"));
    EXPECT_EQ(folderFiles(f.folder.path()), before);
}

// An updater killed after any step of an install leaves a release the program accepts: the program
// verifies, and once the program's start has swept older folders, its own build's folder holds every
// module, each signed for that very version. Before the switch it is the old release, after it the
// new one; never a program with modules of another build.
TEST(ReleaseDownload, AKillAtAnyStepLeavesOneWholeRelease) {
    const QString oldVersion = QStringLiteral("6.03.33");
    const QString newVersion = QStringLiteral("6.03.34");
    const QStringList modules = modules::releaseModuleFiles();
    // With 3 modules, steps is 5 and kill runs from 0 to 5.
    const int steps = static_cast<int>(modules.size()) + 2;  // each module, the program, the sweep
    for (int kill = 0; kill <= steps; ++kill) {
        SCOPED_TRACE(kill);
        DownloadFixture f;
        const orvane::testing::TempFolder published;
        // Writes a file into the current folder together with its statement for the given name and
        // version.
        const auto sign = [&](const QString& relative, const QString& name, const QByteArray& content,
                              const QString& version) {
            f.folder.write(relative, content);
            f.folder.write(relative + QStringLiteral(".sig"), f.statement(name, content, version));
        };
        sign(QStringLiteral("Orvane"), QStringLiteral("Orvane.exe"), "old program", oldVersion);
        for (const QString& module : modules)
            sign(QStringLiteral("modules/6.03.33/") + module, module, "old " + module.toUtf8(), oldVersion);
        // Files to install go to a separate temporary folder, which the child reads as its source.
        const auto publish = [&](const QString& name, const QByteArray& content) {
            published.write(name, content);
            published.write(name + QStringLiteral(".sig"), f.statement(name, content, newVersion));
        };
        publish(QStringLiteral("Orvane.exe"), programBytes(70000, 3));
        for (const QString& module : modules)
            publish(module, "new " + module.toUtf8() + modules::buildMarkRecord(newVersion + QStringLiteral("+new")));

        QProcess child;
        // The child's path comes from RELEASE_DOWNLOAD_CHILD. Its arguments are the current
        // folder, the published folder, the base64 public key and the step to die at.
        child.start(QStringLiteral(RELEASE_DOWNLOAD_CHILD),
                    QStringList{f.folder.path(), published.path(), QString::fromLatin1(f.keys.publicKey.toBase64()),
                                QString::number(kill)});
        ASSERT_TRUE(child.waitForFinished(60000));
        // Kill 0 lets the child run to the end and exit with 0; every other step must end it in a
        // crash.
        if (kill == 0) {
            EXPECT_EQ(child.exitCode(), 0);
        } else {
            EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
        }

        signing::ReleaseStatement program;
        ASSERT_EQ(signing::verifyInstalled(f.folder.file(QStringLiteral("Orvane")), QStringLiteral("Orvane.exe"),
                                           f.keys.publicKey, &program),
                  signing::Verdict::Valid);
        // Kills during the module steps, 1 to the module count, leave the old release; later ones
        // leave the new. With 3 modules, kills 1 to 3 keep 6.03.33 and kills 4 and 5 give 6.03.34.
        const bool switched = kill == 0 || kill > static_cast<int>(modules.size());
        EXPECT_EQ(program.version, switched ? newVersion : oldVersion);
        // Sweeps older release folders as the program's start would, before the modules are
        // checked.
        modules::removeReleasesOlderThan(f.folder.path(), program.version);
        for (const QString& module : modules) {
            SCOPED_TRACE(module.toStdString());
            signing::ReleaseStatement statement;
            EXPECT_EQ(signing::verifyInstalled(
                          f.folder.file(QStringLiteral("modules/") + program.version + QLatin1Char('/') + module),
                          module, f.keys.publicKey, &statement),
                      signing::Verdict::Valid);
            EXPECT_EQ(statement.version, program.version);
        }
        // The old release's folder survives exactly when the switch has not happened.
        EXPECT_EQ(QFileInfo::exists(f.folder.file(QStringLiteral("modules/6.03.33"))), !switched);
    }
}
