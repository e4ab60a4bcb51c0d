#include "Resources.h"
#include "files/FileLock.h"
#include "files/FileReplacement.h"
#include "files/TemporaryFiles.h"
#include "files/WholeFile.h"
#include "ini/IniFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <sys/stat.h>

namespace orvane::files {
namespace {

using testing::TempFolder;
using State = WholeFile::State;

// Files of the folder that are temporaries of atomic writes.
QStringList temporariesIn(const QString& folder) {
    QStringList found;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (isTemporaryName(name)) found << name;
    return found;
}

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Waits until the child has written the line, its sign that it is at work.
bool waitForLine(QProcess& child, const QByteArray& line) {
    QByteArray out;
    while (!out.contains(line + '\n')) {
        if (!child.waitForReadyRead(60000)) return false;
        out += child.readAllStandardOutput();
    }
    return true;
}

bool makeFifo(const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }

// A file of the given size that takes no room on disk.
QString sparseFile(const TempFolder& folder, const QString& name, qint64 size, const QByteArray& head = {}) {
    const QString path = folder.write(name, head);
    QFile(path).resize(size);
    return path;
}

TEST(WholeFileTest, ReadsOnlyRegularFilesWithinTheLimit) {
    TempFolder folder;
    constexpr qint64 Limit = 4096;
    const QByteArray atLimit(Limit, 'x');
    folder.write("small.ini", "[A]\r\nx=1\r\n");
    folder.write("limit.ini", atLimit);
    sparseFile(folder, "over.ini", Limit + 1);
    sparseFile(folder, "huge.ini", 100LL * 1024 * 1024, "[A]\r\nx=1\r\n");
    QFile::link(folder.file("small.ini"), folder.file("link.ini"));
    QFile::link(QStringLiteral("/dev/zero"), folder.file("zero.ini"));
    QFile::link(QStringLiteral("/dev/null"), folder.file("null.ini"));
    QFile::link(folder.file("absent.ini"), folder.file("dangling.ini"));
    folder.makeFolder("folder.ini");
    ASSERT_TRUE(makeFifo(folder.file("pipe.ini")));

    struct Case {
        const char* name;
        State state;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"small.ini", State::Read, "[A]\r\nx=1\r\n"},
        {"limit.ini", State::Read, atLimit},
        {"link.ini", State::Read, "[A]\r\nx=1\r\n"},
        {"over.ini", State::TooLarge, {}},
        {"huge.ini", State::TooLarge, {}},
        {"zero.ini", State::Refused, {}},
        {"null.ini", State::Refused, {}},
        {"folder.ini", State::Refused, {}},
        {"pipe.ini", State::Refused, {}},  // a pipe nobody writes to: opening it must not wait
        {"absent.ini", State::Missing, {}},
        {"dangling.ini", State::Missing, {}},
        {"absent/x.ini", State::Missing, {}},
        {"small.ini/x.ini", State::Missing, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WholeFile whole = readWholeFile(folder.file(QString::fromLatin1(c.name)), Limit);
        EXPECT_EQ(whole.state, c.state);
        EXPECT_EQ(whole.bytes, c.bytes);
        // Read in parts, only a regular file opens, whatever its size.
        QFile parts;
        const bool regular = c.state == State::Read || c.state == State::TooLarge;
        EXPECT_EQ(openRegularFile(parts, folder.file(QString::fromLatin1(c.name))), regular);
        if (c.state == State::Read) {
            EXPECT_EQ(parts.readAll(), c.bytes);
        }
    }
    EXPECT_EQ(QFileInfo(folder.file("zero.ini")).symLinkTarget(), QStringLiteral("/dev/zero"));
}

TEST(WholeFileTest, ReadsProgramResources) {
    resources::initialize();
    const WholeFile whole = readWholeFile(QStringLiteral(":/deployment/orvane.conf"), SettingsFileLimit);
    EXPECT_EQ(whole.state, State::Read);
    EXPECT_TRUE(whole.bytes.contains("[Account]"));
    EXPECT_EQ(readWholeFile(QStringLiteral(":/deployment/none.conf"), SettingsFileLimit).state, State::Missing);
}

TEST(TemporaryFilesTest, NamesOfTheOnePattern) {
    struct Case {
        const char* name;
        const char* target;
        bool temporary;
    };
    const Case cases[] = {
        {"TJ.dll.tmp-0123abcd", "TJ.dll", true},
        {"TJ.dll.tmp-0123abcd", "", true},
        {"note.txt.tmp-ffffffff", "note.txt", true},
        {"TJ.dll.tmp-0123abcd", "ws.dll", false},
        {"TJ.dll.tmp-0123ABCD", "", false},
        {"TJ.dll.tmp-0123abc", "", false},
        {"TJ.dll.tmp-0123abcde", "", false},
        {"TJ.dll.tmp-0123abcd.txt", "", false},
        {"TJ.dll.RKPzFu", "", false},
        {".tmp-0123abcd", "", false},
        {"TJ.dll", "TJ.dll", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isTemporaryName(QString::fromLatin1(c.name), QString::fromLatin1(c.target)), c.temporary);
    }
    TempFolder folder;
    TemporaryFile made(folder.file("TJ.dll"));
    ASSERT_TRUE(made.open());
    EXPECT_TRUE(isTemporaryName(QFileInfo(made.fileName()).fileName(), QStringLiteral("TJ.dll")));
}

TEST(TemporaryFilesTest, SweepRemovesLeftoversOnlyAndPassesByWhatALiveWriterHolds) {
    TempFolder folder;
    const QStringList leftovers = {"TJ.dll.tmp-0123abcd", "ws.dll.tmp-ffffffff", "sysdl.dat.tmp-1f2e3d4c",
                                   "Setup.dll.lock"};
    const QStringList kept = {"TJ.dll",   "TJ.dll.RKPzFu",           "TJ.dll.tmp-0123ABCD",
                              "note.txt", "TJ.dll.tmp-0123abcd.bak", "TJ.dll.lock.bak"};
    for (const QString& name : leftovers + kept) folder.write(name, "x");
    folder.write("sub/TJ.dll.tmp-0123abcd", "x");
    // A link of that name is nobody's temporary file, and what it leads to stays.
    QFile::link(folder.file("note.txt"), folder.file("link.dll.tmp-00000000"));
    TemporaryFile live(folder.file("Program.dll"));
    ASSERT_TRUE(live.open());
    ASSERT_TRUE(live.finish());
    FileLock held(folder.file("ws.dll"));
    ASSERT_TRUE(held.acquire(0));

    EXPECT_TRUE(removeLeftoversIn(folder.path()));
    // A user's folder is swept of temporaries only: a file of theirs may end in ".lock".
    EXPECT_TRUE(QFileInfo::exists(folder.file("Setup.dll.lock")));
    EXPECT_TRUE(removeUnheldLocksIn(folder.path()));
    QStringList expected =
        kept + QStringList{"link.dll.tmp-00000000", QFileInfo(live.fileName()).fileName(), "ws.dll.lock"};
    expected.sort();
    EXPECT_EQ(filesIn(folder.path()), expected);
    EXPECT_TRUE(QFileInfo::exists(folder.file("sub/TJ.dll.tmp-0123abcd")));
}

TEST(TemporaryFilesTest, SweepOfOneTargetLeavesOtherFilesTemporaries) {
    TempFolder folder;
    for (const char* name : {"note.txt.tmp-0123abcd", "note.txt.tmp-89abcdef", "other.txt.tmp-0123abcd"})
        folder.write(name, "x");
    EXPECT_TRUE(removeLeftoversOf(folder.file("note.txt")));
    EXPECT_EQ(filesIn(folder.path()), QStringList{"other.txt.tmp-0123abcd"});
}

mode_t modeOf(const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

TEST(FileReplacementTest, SaveKeepsTheModeAndWritesThroughALink) {
    TempFolder folder;
    const QString note = folder.write("notes/note.txt", "old");
    ASSERT_TRUE(QFile::setPermissions(note, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    QFile::link(note, folder.file("link.txt"));
    ASSERT_TRUE(saveAtomically(folder.file("link.txt"), "new"));
    EXPECT_EQ(folder.read("notes/note.txt"), QByteArray("new"));
    EXPECT_EQ(QFileInfo(folder.file("link.txt")).symLinkTarget(), note);
    EXPECT_EQ(modeOf(note), 0640u);
    EXPECT_EQ(filesIn(folder.file("notes")), QStringList{"note.txt"});

    // A new file as any program creates one, under the umask.
    const mode_t umask = ::umask(022);
    ::umask(umask);
    ASSERT_TRUE(saveAtomically(folder.file("notes/new.txt"), "new"));
    EXPECT_EQ(modeOf(folder.file("notes/new.txt")), 0666u & ~umask);
}

// A copy of something private is owner-only, whatever file it replaces.
TEST(FileReplacementTest, ReplacementIsOwnerOnlyUnlessTheModeIsKept) {
    TempFolder folder;
    const QString copy = folder.write("copy.usb", "old");
    ASSERT_TRUE(QFile::setPermissions(
        copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    FileReplacement replaced(copy);
    ASSERT_TRUE(replaced.write("private") && replaced.commit());
    EXPECT_EQ(modeOf(copy), 0600u);

    ASSERT_TRUE(QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    FileReplacement kept(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner, FileReplacement::ExistingMode::Kept);
    ASSERT_TRUE(kept.write("again") && kept.commit());
    EXPECT_EQ(modeOf(copy), 0640u);
    EXPECT_EQ(folder.read("copy.usb"), QByteArray("again"));
}

TEST(FileReplacementTest, FolderInTheTargetsPlaceFailsTheWrite) {
    TempFolder folder;
    folder.makeFolder("Orvane.sig");
    FileReplacement replacement(folder.file("Orvane.sig"));
    EXPECT_FALSE(replacement.write("signature"));
    EXPECT_FALSE(replacement.commit());
    EXPECT_TRUE(QFileInfo(folder.file("Orvane.sig")).isDir());
    EXPECT_TRUE(filesIn(folder.path()).isEmpty());
}

// The content a kill left is whole: all of one write.
void expectWhole(const QString& way, const QString& file) {
    if (!QFileInfo::exists(file)) return;
    QByteArray filler;
    if (way == QLatin1String("ini")) {
        filler = ini::readValue(file, QStringLiteral("Main"), QStringLiteral("Filler")).toLatin1();
    } else {
        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        filler = in.readAll();
    }
    ASSERT_EQ(filler.size(), 64 * 1024);
    EXPECT_EQ(filler, QByteArray(filler.size(), filler.front()));
}

// What the next start (the program's folders) or the next write of the same file (notes) does
// after a killed writer; afterwards the file stands alone in its folder, lock file included.
void cleanUpAfterKill(const QString& way, bool nextIsASweep, const QString& folder, const QString& file) {
    if (nextIsASweep) {
        EXPECT_TRUE(removeLeftoversIn(folder));
        EXPECT_TRUE(removeUnheldLocksIn(folder));
    } else if (way == QLatin1String("ini")) {
        EXPECT_TRUE(ini::writeValue(file, QStringLiteral("Main"), QStringLiteral("Next"), QStringLiteral("1")));
    } else {
        EXPECT_TRUE(saveAtomically(file, QByteArray(64 * 1024, 'z')));
    }
    const QStringList left = filesIn(folder);
    EXPECT_TRUE(left.isEmpty() || left == QStringList{"TJ.dll"}) << left.join(' ').toStdString();
}

const std::pair<QString, bool> KillWays[] = {{QStringLiteral("ini"), true}, {QStringLiteral("save"), false}};

// Killed at ever later moments of its writes, a writer leaves the old or the new content, its lock
// is free at once, and whatever it left is gone after the next write of that file (notes) or the
// sweep at the next start (the program's folders).
TEST(FileKillTest, KilledWritersLeaveWholeFilesAndNoTemporaryAfterTheNextWrite) {
    for (const auto& [way, nextIsASweep] : KillWays) {
        SCOPED_TRACE(way.toStdString() + (nextIsASweep ? " then a sweep" : " then a write"));
        TempFolder folder;
        const QString file = folder.file("TJ.dll");
        for (int delay = 0, round = 0; round < 50; delay += 97, ++round) {
            SCOPED_TRACE(round);
            // The writer writes the file whole over and over until it is killed.
            QProcess writer;
            writer.start(QStringLiteral(ORVANE_TEST_WRITERS), {QStringLiteral("rewrite"), way, file});
            ASSERT_TRUE(waitForLine(writer, "writing"));
            QThread::usleep(static_cast<unsigned long>(delay % 5000));
            writer.kill();
            ASSERT_TRUE(writer.waitForFinished());

            expectWhole(way, file);
            {
                FileLock lock(file);
                EXPECT_TRUE(lock.acquire(0)) << "a killed writer's lock still held";
            }
            cleanUpAfterKill(way, nextIsASweep, folder.path(), file);
            if (::testing::Test::HasFailure()) return;
        }
    }
}

// The same for kills sure to land inside a write: the writer stops there, at swept offsets of its
// temporary file, and says so before it is killed.
TEST(FileKillTest, WriterKilledInsideAWriteLeavesTheOldFileAndNothingAfterTheNextWrite) {
    for (const auto& [way, nextIsASweep] : KillWays) {
        for (const qint64 offset : {qint64(0), qint64(1), qint64(4096), qint64(64 * 1024 - 1), qint64(64 * 1024)}) {
            SCOPED_TRACE(way.toStdString() + " stopped at " + std::to_string(offset));
            TempFolder folder;
            const QString file = folder.file("TJ.dll");
            QProcess writer;
            writer.start(QStringLiteral(ORVANE_TEST_WRITERS),
                         {QStringLiteral("stop-inside"), way, file, QString::number(offset)});
            ASSERT_TRUE(waitForLine(writer, "inside"));
            writer.kill();
            ASSERT_TRUE(writer.waitForFinished());

            expectWhole(way, file);
            EXPECT_EQ(temporariesIn(folder.path()).size(), 1);
            EXPECT_EQ(QFileInfo::exists(file + QStringLiteral(".lock")), way == QLatin1String("ini"));
            cleanUpAfterKill(way, nextIsASweep, folder.path(), file);
        }
    }
}

// The holder takes the lock and keeps it until it is killed.
TEST(FileLockTest, LockOfAKilledHolderIsFreeAtOnce) {
    TempFolder folder;
    const QString file = folder.write("settings.ini", "[Main]\r\nWidth=800\r\n");
    QProcess holder;
    holder.start(QStringLiteral(ORVANE_TEST_WRITERS), {QStringLiteral("hold-lock"), file});
    ASSERT_TRUE(waitForLine(holder, "held"));
    {
        FileLock lock(file);
        EXPECT_FALSE(lock.acquire(0));
    }
    EXPECT_FALSE(ini::writeValue(file, QStringLiteral("Main"), QStringLiteral("Width"), QStringLiteral("1")));
    EXPECT_EQ(folder.read("settings.ini"), QByteArray("[Main]\r\nWidth=800\r\n"));

    holder.kill();
    ASSERT_TRUE(holder.waitForFinished());
    {
        FileLock lock(file);
        EXPECT_TRUE(lock.acquire(0));
    }
    EXPECT_TRUE(ini::writeValue(file, QStringLiteral("Main"), QStringLiteral("Width"), QStringLiteral("1")));
    EXPECT_EQ(ini::readValue(file, QStringLiteral("Main"), QStringLiteral("Width")), QStringLiteral("1"));
    EXPECT_EQ(filesIn(folder.path()), QStringList{"settings.ini"});
}

// What a writer killed between creating its lock file and writing into it left with the earlier lock.
TEST(FileLockTest, EmptyLockFileLeftBehindBlocksNothing) {
    TempFolder folder;
    const QString file = folder.write("settings.ini", "[Main]\r\nWidth=800\r\n");
    folder.write("settings.ini.lock", "");
    {
        FileLock lock(file);
        EXPECT_TRUE(lock.acquire(0));
    }
    folder.write("settings.ini.lock", "");
    EXPECT_TRUE(ini::writeValue(file, QStringLiteral("Main"), QStringLiteral("Width"), QStringLiteral("1")));
    EXPECT_EQ(filesIn(folder.path()), QStringList{"settings.ini"});
}

}  // namespace
}  // namespace orvane::files
