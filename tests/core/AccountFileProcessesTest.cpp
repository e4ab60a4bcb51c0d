#include "account/AccountFile.h"
#include "app/AccountKeyPrewarm.h"
#include "login/LoginWindow.h"
#include "protectedfile/ProtectedFile.h"
#include "support/KilledProcess.h"
#include "support/ProgramFixture.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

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
        ASSERT_TRUE(AccountFile(f.state()).RemoveInterruptedWrites()) << delay;
        QStringList expected = {QStringLiteral("sysdl.dat.lock")};
        if (QFile::exists(file)) expected.prepend(QStringLiteral("sysdl.dat"));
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

// The start derives the key in a child process: the key it hands back must open a file that another
// program wrote, whose key this process has never derived, and the login's read must derive none.
TEST(AccountFileProcessesTest, KeyDerivedAtTheStartOpensAFileAnotherProgramWrote) {
    ProgramFixture f;
    ASSERT_EQ(QProcess::execute(Writer, {QStringLiteral("defaults"), f.programFolder()}), 0);
    const int before = orvane::protectedfile::keyDerivations();
    { const orvane::core::AccountKeyPrewarm prewarm(f.programFolder()); }
    EXPECT_EQ(orvane::protectedfile::keyDerivations(), before + 1);

    f.globals().AccountFilePath = orvane::core::AccountFilePathIn(f.programFolder());
    AccountFile accounts(f.state());
    ASSERT_EQ(accounts.LoadUserNames(), 2);
    EXPECT_EQ(f.globals().UserNames, (QStringList{QStringLiteral("管理员"), QStringLiteral("用户")}));
    EXPECT_EQ(orvane::protectedfile::keyDerivations(), before + 1) << "the read derived a key of its own";
}

}  // namespace
