/*
 * Tests the release signing code in four parts. First, signed statements are read against a public
 * key, and the reader must recover the name, version, size and SHA-512 of a program. Second,
 * version strings are ordered by their numbers. Third, installRelease is run in a child process
 * that is SIGKILLed after each step, to check what it leaves on disk. Fourth, verifyInstalled is
 * checked against a program and its ".sig" statement. Every case builds its files in a fresh
 * TempFolder, and each install case also uses a fresh key pair.
 */
#include "signing/ReleaseSignature.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QProcess>

using namespace orvane;
using orvane::testing::TempFolder;

namespace {

// The name is signed into statements and passed to verifyInstalled. The program file itself is
// stored as "Orvane" or "help", so only this argument ties a file to its statement.
const QString Name = QStringLiteral("Orvane.exe");

// Hidden files are listed too, so a leftover ".Orvane.part-abc123" shows up. Entries are sorted by
// name, which puts the dotted file before "Orvane" in any expected list.
QStringList folderFiles(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

}  // namespace

TEST(ReleaseStatement, OnlyTheSignedLinesOfTheKeyAreRead) {
    const signing::KeyPair keys = signing::makeKeyPair();
    const QByteArray program = "program bytes";
    const QByteArray good =
        signing::signStatement(signing::describe(Name, QStringLiteral("6.03.34"), program), keys.secretKey);
    signing::ReleaseStatement read;
    ASSERT_EQ(signing::readStatement(good, keys.publicKey, read), signing::Verdict::Valid);
    EXPECT_EQ(read.name, Name);
    EXPECT_EQ(read.version, QStringLiteral("6.03.34"));
    EXPECT_EQ(read.size, program.size());
    // The hash depends only on the bytes. A describe call with an empty version gives the same
    // sha512 to compare against.
    EXPECT_EQ(read.sha512, signing::describe(Name, {}, program).sha512);

    // The statement is line-based "key=value" text. Editing one signed line while keeping the
    // signature must make the whole statement Invalid.
    QByteArray otherName = good;
    otherName.replace("name=Orvane.exe", "name=help.exe");
    QByteArray otherVersion = good;
    otherVersion.replace("version=6.03.34", "version=6.03.35");
    const struct {
        const char* what;
        QByteArray text;
        QByteArray key;
        signing::Verdict expected;
    } cases[] = {
        {"name changed", otherName, keys.publicKey, signing::Verdict::Invalid},
        {"version changed", otherVersion, keys.publicKey, signing::Verdict::Invalid},
        {"another key", good, signing::makeKeyPair().publicKey, signing::Verdict::Invalid},
        {"no key", good, {}, signing::Verdict::NoKey},
        {"cut short", good.left(good.size() - 30), keys.publicKey, signing::Verdict::MissingSignature},
        {"empty", {}, keys.publicKey, signing::Verdict::MissingSignature},
        {"oversized", good + QByteArray(signing::MaxStatementBytes, '\n'), keys.publicKey,
         signing::Verdict::MissingSignature},
    };
    // A signature that fails to match gives Invalid, and an empty key gives NoKey. Text whose
    // signature cannot be found gives MissingSignature: cut 30 bytes short, empty, or padded with
    // newlines past MaxStatementBytes. The same read is reused, so only the verdicts are compared.
    for (const auto& c : cases) EXPECT_EQ(signing::readStatement(c.text, c.key, read), c.expected) << c.what;

    // Signed by the key but not a statement (a bare program signature of the past): no release.
    const QByteArray bogus = signing::signStatement(
        {QStringLiteral("x"), QStringLiteral("not a version"), 1, QByteArray(64, 'a')}, keys.secretKey);
    EXPECT_EQ(signing::readStatement(bogus, keys.publicKey, read), signing::Verdict::MissingSignature);
}

TEST(ReleaseStatement, VersionsOrderByTheirNumbers) {
    const struct {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"6.03.33", "6.3.33", 0}, {"6.03.33", "6.03.34", -1}, {"6.3.100", "6.3.99", 1},
        {"6.3", "6.3.0", 0},      {"7", "6.99.99", 1},        {"6.3.33 beta", "1", -1},
    };
    // Each dotted component is compared as a number, so "03" equals "3" and "100" beats "99".
    // Missing components count as zero. A version with trailing text orders below even "1".
    for (const auto& c : cases)
        EXPECT_EQ(signing::compareVersions(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.order)
            << c.a << " " << c.b;
}

// The installer killed after each of its steps (and never): every time exactly the old program
// or the new one is there, and it is trusted with the statement that describes it.
TEST(ReleaseInstall, AKillAtAnyStepLeavesTheOldPairOrTheNewPair) {
    const signing::KeyPair keys = signing::makeKeyPair();
    const QByteArray oldProgram(300000, 'o');
    const QByteArray newProgram(200000, 'n');
    const QByteArray oldStatement =
        signing::signStatement(signing::describe(Name, QStringLiteral("6.3.33"), oldProgram), keys.secretKey);
    const QByteArray newStatement =
        signing::signStatement(signing::describe(Name, QStringLiteral("6.3.34"), newProgram), keys.secretKey);
    // The child raises SIGKILL when the reported step equals the argument. Steps 1 to 3 are
    // killed, hence CrashExit. Step 4 is never reached, so the install runs to its end.
    for (int step = 1; step <= 4; ++step) {
        TempFolder folder;
        folder.write(QStringLiteral("Orvane"), oldProgram);
        folder.write(QStringLiteral("Orvane.sig"), oldStatement);
        // The downloaded program waits as a hidden part file beside the installed one, and its
        // path is the child's first argument.
        folder.write(QStringLiteral(".Orvane.part-abc123"), newProgram);
        TempFolder elsewhere;
        // The new statement is kept outside the program folder. At the start, the only ".sig"
        // there is the old one.
        elsewhere.write(QStringLiteral("statement"), newStatement);

        QProcess child;
        child.start(QStringLiteral(RELEASE_INSTALL_CHILD),
                    {folder.file(QStringLiteral(".Orvane.part-abc123")), folder.file(QStringLiteral("Orvane")),
                     elsewhere.file(QStringLiteral("statement")), QString::number(step)});
        ASSERT_TRUE(child.waitForFinished(30000));
        EXPECT_EQ(child.exitStatus(), step <= 3 ? QProcess::CrashExit : QProcess::NormalExit) << step;

        const QByteArray installed = folder.read(QStringLiteral("Orvane"));
        const bool isNew = installed == newProgram;
        EXPECT_TRUE(isNew || installed == oldProgram) << step;
        // The switch happens at step 2. A kill after step 1 still finds the old program, and a
        // kill after any later step finds the new one.
        EXPECT_EQ(isNew, step >= 2) << step;
        signing::ReleaseStatement trusted;
        // The check runs on the folder as the kill left it, and must still find a statement that
        // matches the program that is present.
        ASSERT_EQ(signing::verifyInstalled(folder.file(QStringLiteral("Orvane")), Name, keys.publicKey, &trusted),
                  signing::Verdict::Valid)
            << step;
        EXPECT_EQ(trusted.version, isNew ? QStringLiteral("6.3.34") : QStringLiteral("6.3.33")) << step;
        // The check settles what the killed install left: one program, one statement.
        QStringList expected = {QStringLiteral("Orvane"), QStringLiteral("Orvane.sig")};
        // Only while the old program stays does the part file remain. Once the new program is in
        // place, the part file no longer exists.
        if (!isNew) expected.prepend(QStringLiteral(".Orvane.part-abc123"));
        EXPECT_EQ(folderFiles(folder.path()), expected) << step;
        EXPECT_EQ(folder.read(QStringLiteral("Orvane.sig")), isNew ? newStatement : oldStatement) << step;
    }
}

// The statement must name the program as asked ("help.exe", not the file name "help") and match
// its bytes and length. An empty ".sig" is Invalid rather than missing.
TEST(ReleaseInstall, AStatementThatDoesNotDescribeTheProgramIsNotTrusted) {
    const signing::KeyPair keys = signing::makeKeyPair();
    TempFolder folder;
    folder.write(QStringLiteral("help"), "help program");
    const auto statementOf = [&](const QString& name, const QByteArray& content) {
        return signing::signStatement(signing::describe(name, QStringLiteral("1.0"), content), keys.secretKey);
    };
    const struct {
        const char* what;
        QByteArray statement;
        signing::Verdict expected;
    } cases[] = {
        {"matching", statementOf(QStringLiteral("help.exe"), "help program"), signing::Verdict::Valid},
        {"for the main program", statementOf(Name, "help program"), signing::Verdict::WrongName},
        {"of other bytes", statementOf(QStringLiteral("help.exe"), "help progran"), signing::Verdict::WrongContent},
        {"of a longer file", statementOf(QStringLiteral("help.exe"), "help program!"), signing::Verdict::WrongContent},
        {"empty", {}, signing::Verdict::Invalid},
    };
    for (const auto& c : cases) {
        // Each case overwrites the same "help.sig" in one shared folder, so no earlier statement
        // lingers.
        folder.write(QStringLiteral("help.sig"), c.statement);
        EXPECT_EQ(
            signing::verifyInstalled(folder.file(QStringLiteral("help")), QStringLiteral("help.exe"), keys.publicKey),
            c.expected)
            << c.what;
    }
}

// A program without a statement is unsigned; something that is no statement in its place (a pipe
// that nobody writes, a folder) is refused as invalid at once, and never holds the check up.
TEST(ReleaseInstall, NoStatementIsUnsignedAndAPipeInItsPlaceIsRefused) {
    const signing::KeyPair keys = signing::makeKeyPair();
    const struct {
        const char* what;
        const char* pipe;    // made a pipe, or nothing
        const char* folder;  // made a folder, or nothing
        signing::Verdict expected;
    } cases[] = {
        {"no statement", nullptr, nullptr, signing::Verdict::MissingSignature},
        {"a pipe as statement", "help.sig", nullptr, signing::Verdict::Invalid},
        {"a pipe as the pending statement", "help.sig.next", nullptr, signing::Verdict::MissingSignature},
        {"a folder as statement", nullptr, "help.sig", signing::Verdict::Invalid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        folder.write(QStringLiteral("help"), "help program");
        // The condition is trivially true when no pipe is asked for. Otherwise mkfifo must succeed
        // with mode 0600.
        ASSERT_TRUE(!c.pipe ||
                    ::mkfifo(QFile::encodeName(folder.file(QString::fromLatin1(c.pipe))).constData(), 0600) == 0);
        ASSERT_TRUE(!c.folder || QDir(folder.path()).mkdir(QString::fromLatin1(c.folder)));
        // An unwritten pipe at "help.sig" must return Invalid, not block the check. A pipe at
        // "help.sig.next" gives the same verdict as no statement at all.
        EXPECT_EQ(
            signing::verifyInstalled(folder.file(QStringLiteral("help")), QStringLiteral("help.exe"), keys.publicKey),
            c.expected);
    }
}
