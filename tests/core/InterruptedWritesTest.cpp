/*
 * Checks that removeInterruptedWrites, given the program folder, deletes leftover temporary copies
 * and lock files beside the program's files in the folders it covers. Look-alikes must be spared:
 * uppercase hex, other suffixes, other or nested folders, and user files ending in .lock. A
 * temporary file that a writer still has open and a lock that is still held must also survive the
 * sweep.
 */
#include "files/FileLock.h"
#include "files/TemporaryFiles.h"
#include "program/InterruptedWrites.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QFileInfo>

namespace {

using orvane::testing::TempFolder;

TEST(InterruptedWrites, StartRemovesLeftoversInTheProgramsFoldersOnly) {
    TempFolder program;
    // These must be gone afterwards. Each has a ".tmp-" suffix of eight lowercase hex digits or
    // ".lock" after a .dll or .dat name, and lies in the top folder or in data, dll, txt or My
    // background.
    const QStringList removed = {"Program.dll.tmp-0123abcd",
                                 "data/sysdl.dat.tmp-1f2e3d4c",
                                 "dll/TJ.dll.tmp-ffffffff",
                                 "txt/ind.dll.tmp-00000000",
                                 "My background/My.dll.tmp-abcdef01",
                                 "dll/TJ.dll.lock",
                                 "Program.dll.lock",
                                 "data/sysdl.dat.lock",
                                 "txt/ind.dll.lock",
                                 "My background/My.dll.lock"};
    // These look-alikes must stay: a foreign suffix, uppercase hex, the notes folder, the nested
    // dll/old folder, and .lock names other than a program file's.
    const QStringList kept = {"Program.dll", "dll/TJ.dll", "dll/TJ.dll.RKPzFu", "notes/a.txt.tmp-0123abcd",
                              "dll/old/TJ.dll.tmp-0123abcd", "txt/ind.dll.tmp-0123ABCD",
                              // The user's own files that happen to end in ".lock".
                              "txt/meeting.lock", "My background/x.lock", "x.lock", "dll/TJ.dll.lock.lock"};
    for (const QString& name : removed + kept) program.write(name, "x");
    // Kept open through the sweep, so its temporary name belongs to a live writer.
    orvane::files::TemporaryFile live(program.file("dll/ws.dll"));
    ASSERT_TRUE(live.open());
    // Held through the sweep, so dll/Setup.dll.lock belongs to a live lock.
    orvane::files::FileLock held(program.file("dll/Setup.dll"));
    ASSERT_TRUE(held.acquire(0));

    orvane::core::removeInterruptedWrites(program.path());
    for (const QString& name : removed) EXPECT_FALSE(QFileInfo::exists(program.file(name))) << name.toStdString();
    for (const QString& name : kept) EXPECT_TRUE(QFileInfo::exists(program.file(name))) << name.toStdString();
    EXPECT_TRUE(QFileInfo::exists(live.fileName())) << "a live writer's temporary file was removed";
    EXPECT_TRUE(QFileInfo::exists(program.file("dll/Setup.dll.lock"))) << "a held lock file was removed";
}

}  // namespace
