#include "account/AccountFile.h"
#include "login/LoginWindow.h"
#include "protectedfile/ProtectedFile.h"
#include "support/KilledProcess.h"
#include "support/ProgramFixture.h"
#include "text/Gbk.h"
#include "users/UserInfoBackup.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <utility>

using orvane::core::AccountFile;
using orvane::testing::ProgramFixture;

namespace {

const QString Writer = QStringLiteral(ACCOUNT_FILE_WRITER);

// The account file and what writers leave beside it.
QStringList accountFiles(const ProgramFixture& f) {
    return QDir(f.folder().file(QStringLiteral("data")))
        .entryList({QStringLiteral("sysdl.dat*")}, QDir::Files | QDir::Hidden, QDir::Name);
}

void expectTheWholeDefaultAccounts(ProgramFixture& f, int delay) {
    AccountFile accounts(f.state());
    ASSERT_EQ(accounts.LoadUserNames(), 2) << "killed after " << delay << " µs";
    EXPECT_EQ(f.globals().UserNames, (QStringList{QStringLiteral("管理员"), QStringLiteral("用户")}));
    accounts.LoadCategoryNames();
    EXPECT_EQ(f.globals().CategoryNames, (QStringList{QStringLiteral("管理员"), QStringLiteral("用户")}));
    QString category;
    EXPECT_TRUE(orvane::core::HasPermission(f.state(), QStringLiteral("管理员"), category)) << delay;
    EXPECT_FALSE(orvane::core::HasPermission(f.state(), QStringLiteral("用户"), category)) << delay;
    EXPECT_EQ(category, QStringLiteral("用户"));
    EXPECT_EQ(accounts.ReadStoredPasswordDigest(QStringLiteral("管理员")),
              orvane::text::md5Hex(ProgramFixture::adminPassword()));
    EXPECT_EQ(accounts.ReadStoredPasswordDigest(QStringLiteral("用户")),
              orvane::text::md5Hex(ProgramFixture::userPassword()));
}

TEST(AccountFileProcessesTest, FirstStartKilledAtAnyMomentLeavesNoFileOrTheWholeAccounts) {
    ProgramFixture f;
    const QString file = f.globals().AccountFilePath;
    int killedBeforeTheFile = 0;
    int finished = 0;
    int leftovers = 0;
    // Ever later kills (in microseconds), until the writer has finished on its own a few times: the
    // moments of its one write lie somewhere in between.
    int rounds = 0;
    for (int delay = 0; finished < 3 && delay < 5'000'000; delay += 250 + delay / 16, ++rounds) {
        QFile::remove(file);
        const orvane::testing::KilledRun run =
            orvane::testing::runAndKillAfter(Writer, {QStringLiteral("defaults"), f.programFolder()}, delay);
        ASSERT_TRUE(run.started);
        if (run.finished) {
            ASSERT_EQ(run.exitCode, 0);
            ++finished;
        }

        if (QFile::exists(file)) {
            expectTheWholeDefaultAccounts(f, delay);
        } else {
            ++killedBeforeTheFile;
        }
        for (const QString& name : accountFiles(f)) {
            const bool temporary = name.startsWith(QStringLiteral("sysdl.dat.tmp-"));
            leftovers += temporary ? 1 : 0;
            EXPECT_TRUE(temporary || name == QStringLiteral("sysdl.dat") || name == QStringLiteral("sysdl.dat.lock"))
                << name.toStdString();
        }
        // A killed writer's lock is gone with its process, and the next start clears what its
        // cut-short write left.
        ASSERT_TRUE(AccountFile(f.state()).removeInterruptedWrites()) << delay;
        QStringList expected;
        if (QFile::exists(file)) expected.append(QStringLiteral("sysdl.dat"));
        EXPECT_EQ(accountFiles(f), expected);
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_EQ(finished, 3);
    EXPECT_GT(killedBeforeTheFile, 0);
    ::testing::Test::RecordProperty("rounds", rounds);
    ::testing::Test::RecordProperty("temporary_files_left", leftovers);
}

TEST(AccountFileProcessesTest, TwoWritersAtOnceKeepEveryUser) {
    ProgramFixture f;
    f.writeDefaultAccounts();
    constexpr int Count = 25;
    QProcess first;
    QProcess second;
    first.start(Writer, {QStringLiteral("users"), f.programFolder(), QStringLiteral("甲"), QString::number(Count)});
    second.start(Writer, {QStringLiteral("users"), f.programFolder(), QStringLiteral("乙"), QString::number(Count)});
    for (QProcess* writer : {&first, &second}) {
        ASSERT_TRUE(writer->waitForFinished(120000));
        EXPECT_EQ(writer->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(writer->exitCode(), 0);
    }

    AccountFile accounts(f.state());
    ASSERT_EQ(accounts.LoadUserNames(), 2 + 2 * Count);
    for (const QString& prefix : {QStringLiteral("甲"), QStringLiteral("乙")}) {
        for (int i = 1; i <= Count; ++i) {
            const QString name = prefix + QString::number(i);
            EXPECT_TRUE(f.globals().UserNames.contains(name)) << name.toStdString();
            EXPECT_EQ(accounts.ReadStoredPasswordDigest(name), orvane::text::md5Hex(name));
            EXPECT_EQ(accounts.readValue(name, QStringLiteral("所属分类")), QStringLiteral("用户"));
        }
    }
}

// Two copies of the program add one name at once, each from a list of users read before the other
// wrote: the file lets the first in and the other window refuses the name as taken, so the first
// user's password and category stay. A name in another Latin case is the same user.
TEST(AccountFileProcessesTest, TwoCopiesAddingOneNameAddItOnce) {
    struct Copy {
        QString name;
        QString password;
        QString category;
    };
    const std::pair<Copy, Copy> cases[] = {
        {{QStringLiteral("zed"), QStringLiteral("a"), QStringLiteral("用户")},
         {QStringLiteral("zed"), QStringLiteral("b"), QStringLiteral("管理员")}},
        {{QStringLiteral("Zed"), QStringLiteral("a"), QStringLiteral("管理员")},
         {QStringLiteral("zED"), QStringLiteral("b"), QStringLiteral("用户")}},
    };
    for (const auto& [one, other] : cases) {
        SCOPED_TRACE(other.name.toStdString());
        ProgramFixture f;
        f.writeDefaultAccounts();
        QProcess processes[2];
        const Copy* copies[2] = {&one, &other};
        for (int i = 0; i < 2; ++i) {
            processes[i].start(Writer, {QStringLiteral("add-user"), f.programFolder(), copies[i]->name,
                                        copies[i]->password, copies[i]->category});
        }
        // Both windows hold the list without the name before either adds it.
        for (QProcess& process : processes) {
            while (!process.canReadLine()) ASSERT_TRUE(process.waitForReadyRead(60000));
            ASSERT_EQ(process.readLine().trimmed(), "ready");
        }
        for (QProcess& process : processes) process.write("go\n");
        int exitCodes[2] = {};
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(processes[i].waitForFinished(60000));
            ASSERT_EQ(processes[i].exitStatus(), QProcess::NormalExit);
            exitCodes[i] = processes[i].exitCode();
        }
        ASSERT_EQ(std::min(exitCodes[0], exitCodes[1]), 0) << "neither copy added the user";
        ASSERT_EQ(std::max(exitCodes[0], exitCodes[1]), 3) << "the second copy was not refused as a duplicate";
        const Copy& first = *copies[exitCodes[0] == 0 ? 0 : 1];

        AccountFile accounts(f.state());
        ASSERT_EQ(accounts.LoadUserNames(), 3);
        EXPECT_EQ(f.globals().UserNames.last(), first.name);
        EXPECT_EQ(accounts.ReadStoredPasswordDigest(first.name), orvane::text::md5Hex(first.password));
        EXPECT_EQ(accounts.readValue(first.name, QStringLiteral("所属分类")), first.category);
    }
}

// A restore while another program keeps adding users: the restore waits for the writer's change in
// progress, and the writer's next change builds on the restored accounts, so a restore that reported
// success is never silently undone.
TEST(AccountFileProcessesTest, RestoreWhileAnotherProgramWritesIsNeverUndone) {
    ProgramFixture f;
    f.writeDefaultAccounts();
    const QString file = f.globals().AccountFilePath;
    const QString password = f.state().deployment().accountFilePassword;
    const QByteArray defaults = orvane::protectedfile::read(file, password).plain;
    ASSERT_FALSE(defaults.isEmpty());

    QProcess writer;
    writer.start(Writer, {QStringLiteral("users"), f.programFolder(), QStringLiteral("甲"), QStringLiteral("1000000")});
    ASSERT_TRUE(writer.waitForStarted());
    constexpr int Rounds = 15;
    for (int round = 0; round < Rounds; ++round) {
        const QString restoredUser = QStringLiteral("还原%1").arg(round);
        const QString backup = f.folder().file(QStringLiteral("backup-%1.usb").arg(round));
        ASSERT_TRUE(orvane::protectedfile::write(
            backup, password,
            defaults + orvane::text::toGbk(QStringLiteral("[%1]\r\n所属分类=用户\r\n").arg(restoredUser))));
        QFile backupFile(backup);
        ASSERT_TRUE(backupFile.open(QIODevice::ReadOnly));
        const QByteArray restored = backupFile.readAll();

        // A successful restore ends the program; the next round restores from a fresh start.
        f.globals().AccountFilePath = file;
        f.setCurrentUser(QStringLiteral("管理员"));
        f.fakes().messageBoxes->setNextAnswer(orvane::services::MessageAnswer::Yes);
        f.fakes().fileDialogs->setNextFileName(backup);
        orvane::core::restoreUserInfo(f.state(), nullptr);
        ASSERT_EQ(f.fakes().messageBoxes->shown.last().text, QStringLiteral("用户信息还原完成！请重新运行本程序。"));

        // Until the writer has changed the file again after the restore.
        const QDeadlineTimer deadline(30000);
        while (f.folder().read(QStringLiteral("data/sysdl.dat")) == restored && !deadline.hasExpired())
            QThread::msleep(1);
        ASSERT_FALSE(deadline.hasExpired()) << "the writer stopped writing";
        f.globals().AccountFilePath = file;
        AccountFile accounts(f.state());
        accounts.LoadUserNames();
        EXPECT_TRUE(f.globals().UserNames.contains(restoredUser)) << "round " << round;
    }
    writer.kill();
    writer.waitForFinished();
}

}  // namespace
