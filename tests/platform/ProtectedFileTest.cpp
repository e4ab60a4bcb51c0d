/*
 * Exercises the protected-file functions (read, write, update, replace, isUnreadable and
 * removeLeftovers) against real files in a temporary folder. Each test plants or writes bytes,
 * calls the functions, then checks both the returned outcome and the bytes left on disk. Most of
 * the checks ask that a refused change leave the stored file byte-for-byte as it was. A
 * parameterised suite crosses two stored formats with byte-level damages. Other tests cover
 * non-regular files, the size limit, file modes, a read-only folder, a lock held on a separate
 * ".lock" file, and leftover temporary files. gtest builds a new fixture, and with it a new
 * TempFolder, for each test, so the fixed name account.dat is reused freely.
 */
#include "protectedfile/ProtectedFile.h"

#include "support/ReadOnlyFolder.h"
#include "support/TempFolder.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <functional>
#include <ostream>
#include <thread>

namespace orvane::protectedfile {
namespace {

using testing::ReadOnlyFolder;
using testing::TempFolder;

// Mixes Chinese and ASCII characters, so every current-format test encrypts and decrypts under a
// password that is not plain ASCII.
const QString kPassword = QStringLiteral("账户-password-1");
// StoredBytesHideThePlainText searches the stored bytes for two substrings of this text.
const QByteArray kPlain = QByteArrayLiteral("[Admin]\r\nsecret-digest=0123456789abcdef\r\n");

// An account file written by the earlier format (key by Argon2id), its password and its text.
const QString kEarlierFormatFile = QStringLiteral(ORVANE_TEST_DATA "/account/sysdl-argon2id.dat");
const QString kEarlierFormatPassword = QStringLiteral("qotvam");
// read hands back the plain text as raw bytes, so the expected text is converted to GBK before it
// is compared.
const QByteArray kEarlierFormatPlain = text::toGbk(QStringLiteral(
    "[分类信息]\r\n管理员=真\r\n用户=假\r\n[管理员]\r\n口令=25e4ee4e9229397b6b17776bfceaf8e7\r\n所属分类=管理员\r\n"
    "[用户]\r\n口令=63e780c3f321d13109c71bf81805476e\r\n所属分类=用户\r\n"));

// Gives an empty array when the data file cannot be opened; the damage suite's ASSERT_GE and the
// migration test's startsWith check then fail rather than pass on nothing.
QByteArray earlierFormatBytes() {
    QFile file(kEarlierFormatFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ProtectedFileTest : public ::testing::Test {
protected:
    // A failed write is only recorded (EXPECT, not ASSERT), so the caller still gets the path and
    // goes on.
    QString writeSample(const QString& name = QStringLiteral("account.dat")) {
        const QString path = folder.file(name);
        EXPECT_TRUE(write(path, kPassword, kPlain));
        return path;
    }

    TempFolder folder;
};

TEST_F(ProtectedFileTest, RoundTrip) {
    const QString path = writeSample();
    const ReadOutcome outcome = read(path, kPassword);
    EXPECT_EQ(outcome.result, OpenResult::Opened);
    EXPECT_EQ(outcome.plain, kPlain);
    // isUnreadable answers false exactly where read opens the file.
    EXPECT_FALSE(isUnreadable(path, kPassword));
}

TEST_F(ProtectedFileTest, StoredBytesHideThePlainText) {
    const QString path = writeSample();
    const QByteArray stored = folder.read("account.dat");
    // The two-argument constructor keeps all eight bytes; a plain C string would end at the first
    // NUL of the mark.
    EXPECT_TRUE(stored.startsWith(QByteArray("ORVPF2\0\0", 8)));
    EXPECT_FALSE(stored.contains("secret-digest"));
    EXPECT_FALSE(stored.contains("0123456789abcdef"));
}

TEST_F(ProtectedFileTest, EachWriteUsesAFreshNonceButKeepsTheSalt) {
    const QString path = writeSample();
    const QByteArray first = folder.read("account.dat");
    ASSERT_TRUE(write(path, kPassword, kPlain));
    const QByteArray second = folder.read("account.dat");
    // Bytes 0..23 are the eight-byte mark plus a 16-byte salt (the migration test reads the salt
    // at 8..23), so a rewrite keeps them; bytes 24..47 are treated as the nonce and must differ.
    EXPECT_EQ(first.left(24), second.left(24));
    EXPECT_NE(first.mid(24, 24), second.mid(24, 24));
    EXPECT_NE(first, second);
}

TEST_F(ProtectedFileTest, MissingFileOpensEmpty) {
    const QString path = folder.file("missing.dat");
    const ReadOutcome outcome = read(path, kPassword);
    EXPECT_EQ(outcome.result, OpenResult::Opened);
    EXPECT_TRUE(outcome.plain.isEmpty());
    EXPECT_FALSE(isUnreadable(path, kPassword));
    // Reading a missing file must not create it.
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(ProtectedFileTest, EmptyPlainTextIsAValidFile) {
    const QString path = folder.file("blank.dat");
    ASSERT_TRUE(write(path, kPassword, {}));
    // Even an empty text is stored as a non-empty file. This keeps it apart from a zero-length
    // file, which the ZeroLength damage case requires to be Unreadable.
    EXPECT_FALSE(folder.read("blank.dat").isEmpty());
    const ReadOutcome outcome = read(path, kPassword);
    EXPECT_EQ(outcome.result, OpenResult::Opened);
    EXPECT_TRUE(outcome.plain.isEmpty());
}

// A named change to a complete stored file; the name reaches the test name through PrintTo and the
// name generator below.
struct Damage {
    const char* name;
    std::function<QByteArray(QByteArray)> apply;
};

// Lets gtest print the parameter by its name instead of dumping the struct's bytes.
void PrintTo(const Damage& c, std::ostream* os) { *os << c.name; }

struct Format {
    const char* name;
    QString password;
    std::function<QByteArray()> bytes;  // a complete file of this format
};

void PrintTo(const Format& c, std::ostream* os) { *os << c.name; }

// Parameterised over every pair of a Format and a Damage.
class ProtectedFileDamageTest : public ProtectedFileTest,
                                public ::testing::WithParamInterface<std::tuple<Format, Damage>> {};

TEST_P(ProtectedFileDamageTest, DamagedContentIsUnreadableAndStays) {
    const auto& [format, damage] = GetParam();
    const QByteArray intact = format.bytes();
    // The damages touch offsets up to 30 and size - 20; 64 bytes keeps every one of them inside
    // the file.
    ASSERT_GE(intact.size(), 64);
    const QByteArray damaged = damage.apply(intact);
    const QString path = folder.write("account.dat", damaged);
    const ReadOutcome outcome = read(path, format.password);
    EXPECT_EQ(outcome.result, OpenResult::Unreadable);
    EXPECT_TRUE(outcome.plain.isEmpty());
    EXPECT_TRUE(isUnreadable(path, format.password));
    EXPECT_FALSE(write(path, format.password, kPlain));
    EXPECT_EQ(folder.read("account.dat"), damaged);
}

QByteArray flipByte(QByteArray bytes, qsizetype at) {
    // Flipping the lowest bit always changes the byte. The array is a by-value copy, so the
    // caller's bytes stay intact.
    bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
    return bytes;
}

// Two formats times twelve damages give 24 cases, each named format then damage, e.g.
// "CurrentTagByte".
INSTANTIATE_TEST_SUITE_P(
    Cases, ProtectedFileDamageTest,
    ::testing::Combine(
        ::testing::Values(Format{"Current", kPassword,
                                 [] {
                                     // Produces a fresh current-format file on each call. The
                                     // scratch folder is removed when the lambda returns, so only
                                     // the returned bytes survive.
                                     TempFolder scratch;
                                     write(scratch.file("sample.dat"), kPassword, kPlain);
                                     return scratch.read("sample.dat");
                                 }},
                          Format{"Earlier", kEarlierFormatPassword, earlierFormatBytes}),
        ::testing::Values(
            Damage{"CipherByte", [](QByteArray b) { return flipByte(b, b.size() - 20); }},
            Damage{"TagByte", [](QByteArray b) { return flipByte(b, b.size() - 1); }},
            Damage{"SaltByte", [](QByteArray b) { return flipByte(b, 10); }},
            Damage{"NonceByte", [](QByteArray b) { return flipByte(b, 30); }},
            Damage{"Mark", [](QByteArray b) { return flipByte(b, 0); }},
            Damage{"FormatMark", [](QByteArray b) { return flipByte(b, 5); }},
            Damage{
                "MarkOfTheOtherFormat",
                [](QByteArray b) {
                    // Index 5 is the digit in the mark ("ORVPF1" or "ORVPF2"). Swapping '1' and
                    // '2' gives each format the other's mark, so a correct mark alone must not
                    // make a file readable.
                    b[5] = b[5] == '1' ? '2' : '1';
                    return b;
                }},
            Damage{"TruncatedByOne", [](QByteArray b) { return b.left(b.size() - 1); }},
            Damage{"TruncatedInsideHeader", [](QByteArray b) { return b.left(20); }},
            Damage{"ForeignPlainFile", [](QByteArray) { return QByteArrayLiteral("[Admin]\r\nkey=value\r\n"); }},
            Damage{"TrailingGarbage", [](QByteArray b) { return b + "x"; }},
            Damage{"ZeroLength", [](QByteArray) { return QByteArray(); }})),
    [](const ::testing::TestParamInfo<std::tuple<Format, Damage>>& info) {
        // Format name followed by damage name; both are plain letters, as gtest requires for test
        // names.
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

TEST_F(ProtectedFileTest, EarlierFormatOpensAndComesBackInTheCurrentFormatAtItsNextChange) {
    const QByteArray earlier = earlierFormatBytes();
    ASSERT_TRUE(earlier.startsWith(QByteArray("ORVPF1\0\0", 8)));
    const QString path = folder.write("account.dat", earlier);

    const ReadOutcome outcome = read(path, kEarlierFormatPassword);
    ASSERT_EQ(outcome.result, OpenResult::Opened);
    EXPECT_EQ(outcome.plain, kEarlierFormatPlain);
    // Opening an earlier-format file leaves its bytes alone; only a change rewrites it.
    EXPECT_EQ(folder.read("account.dat"), earlier) << "a read changes nothing";

    const QByteArray added = text::toGbk(QStringLiteral("[张三]\r\n所属分类=用户\r\n"));
    ASSERT_TRUE(
        update(path, kEarlierFormatPassword, [&](const QByteArray& plain) { return std::optional(plain + added); }));
    const QByteArray now = folder.read("account.dat");
    EXPECT_TRUE(now.startsWith(QByteArray("ORVPF2\0\0", 8)));
    // Bytes 8..23 of both formats are compared, so the salt carries over from the earlier file
    // into the rewritten one.
    EXPECT_EQ(now.mid(8, 16), earlier.mid(8, 16)) << "the file keeps its salt";
    EXPECT_EQ(read(path, kEarlierFormatPassword).plain, kEarlierFormatPlain + added);
    // The rewritten file still opens only with its own password.
    EXPECT_EQ(read(path, QStringLiteral("another")).result, OpenResult::Unreadable);
}

// What stands in the file's place, and how to tell afterwards that it is still there as it was.
struct NoFileToRead {
    const char* name;
    std::function<void(const QString& path)> make;
    std::function<bool(const QString& path)> unchanged;
};

TEST_F(ProtectedFileTest, OnlyARegularFileOfASaneSizeIsReadAndNothingElseIsReplaced) {
    const NoFileToRead cases[] = {
        {"link to /dev/zero", [](const QString& p) { QFile::link(QStringLiteral("/dev/zero"), p); },
         [](const QString& p) { return QFileInfo(p).symLinkTarget() == QStringLiteral("/dev/zero"); }},
        {"pipe", [](const QString& p) { ::mkfifo(QFile::encodeName(p).constData(), 0600); },
         [](const QString& p) {
             struct stat info {};
             // lstat inspects the directory entry itself rather than anything it might refer to.
             return ::lstat(QFile::encodeName(p).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
         }},
        {"folder", [](const QString& p) { QDir().mkpath(p); }, [](const QString& p) { return QFileInfo(p).isDir(); }},
        // A current file with a larger one's size (sparse: it takes no room on the disk).
        {"larger than the maximum",
         [](const QString& p) {
             write(p, kPassword, kPlain);
             // Extends the file to one byte past MaximumStoredSize, which must be enough to turn
             // it away.
             QFile(p).resize(MaximumStoredSize + 1);
         },
         [](const QString& p) { return QFileInfo(p).size() == MaximumStoredSize + 1; }},
    };
    int number = 0;
    for (const NoFileToRead& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.file(QStringLiteral("account-%1.dat").arg(++number));
        c.make(path);
        // Checked before as well as after, so a make that silently failed stops the case instead
        // of passing the later checks by accident.
        ASSERT_TRUE(c.unchanged(path));
        EXPECT_EQ(read(path, kPassword).result, OpenResult::Unreadable);
        EXPECT_TRUE(isUnreadable(path, kPassword));
        EXPECT_FALSE(write(path, kPassword, kPlain));
        EXPECT_TRUE(c.unchanged(path));
    }
}

TEST_F(ProtectedFileTest, ChangeThatWouldMakeTheFileTooLargeToReadFailsAndKeepsTheFile) {
    const QString path = writeSample();
    const QByteArray before = folder.read("account.dat");
    // A text of exactly MaximumStoredSize bytes no longer fits once stored, while one 100 bytes
    // shorter does; together these bound the stored overhead between 1 and 100 bytes.
    EXPECT_FALSE(write(path, kPassword, QByteArray(MaximumStoredSize, 'x')));
    EXPECT_EQ(folder.read("account.dat"), before);
    EXPECT_TRUE(write(path, kPassword, QByteArray(MaximumStoredSize - 100, 'x')));
    EXPECT_EQ(read(path, kPassword).plain.size(), MaximumStoredSize - 100);
}

// Root may write any file; the mode still says that nothing is to change it.
TEST_F(ProtectedFileTest, FileWhoseModeAllowsNoWritingStaysAsItIs) {
    // None of these modes has a write bit; 0500 also sets the owner's execute bit.
    for (const mode_t mode : {0400u, 0444u, 0500u}) {
        SCOPED_TRACE(mode);
        const QString path = writeSample();
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        const QByteArray before = folder.read("account.dat");
        EXPECT_FALSE(write(path, kPassword, "changed"));
        EXPECT_FALSE(
            replace(path, kEarlierFormatPassword, earlierFormatBytes(), [](const QByteArray&) { return true; }));
        EXPECT_EQ(folder.read("account.dat"), before);
        EXPECT_EQ(read(path, kPassword).plain, kPlain);
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
        // write and replace must not change the mode to get in.
        EXPECT_EQ(info.st_mode & 07777, mode);
        // Restored so the next round's writeSample can rewrite the same account.dat.
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    }
}

// replace opens the given stored bytes with the password and hands their text to the check. Only
// if the check returns true are the bytes put in place unchanged, and this works even over a file
// that cannot be opened.
TEST_F(ProtectedFileTest, ReplacePutsTheStoredBytesInPlaceAsTheyAreWhenAccepted) {
    const QString path = folder.write("account.dat", "damaged, and replaced all the same");
    const QByteArray earlier = earlierFormatBytes();
    QByteArray seen;
    ASSERT_TRUE(replace(path, kEarlierFormatPassword, earlier, [&seen](const QByteArray& plain) {
        seen = plain;
        return true;
    }));
    EXPECT_EQ(seen, kEarlierFormatPlain);
    EXPECT_EQ(folder.read("account.dat"), earlier);
    EXPECT_EQ(read(path, kEarlierFormatPassword).plain, kEarlierFormatPlain);

    QByteArray damaged = earlier;
    // Flips bit 2 of a byte ten from the end, so these stored bytes no longer open.
    damaged[damaged.size() - 10] = char(damaged[damaged.size() - 10] ^ 0x04);
    const auto accepted = [](const QByteArray&) { return true; };
    // Four refusals in turn: the check says no, damaged bytes, the wrong password, empty bytes.
    // After all of them the earlier bytes remain and no temporary file is left.
    EXPECT_FALSE(replace(path, kEarlierFormatPassword, earlier, [](const QByteArray&) { return false; }));
    EXPECT_FALSE(replace(path, kEarlierFormatPassword, damaged, accepted));
    EXPECT_FALSE(replace(path, QStringLiteral("another"), earlier, accepted));
    EXPECT_FALSE(replace(path, kEarlierFormatPassword, QByteArray(), accepted));
    EXPECT_EQ(folder.read("account.dat"), earlier);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("account.dat")});
}

TEST_F(ProtectedFileTest, OtherPasswordCannotOpenTheFile) {
    const QString path = writeSample();
    EXPECT_EQ(read(path, QStringLiteral("another")).result, OpenResult::Unreadable);
    EXPECT_TRUE(isUnreadable(path, QStringLiteral("another")));
}

TEST_F(ProtectedFileTest, WriteRefusesToReplaceAFileItCannotOpen) {
    const QString path = writeSample();
    const QByteArray before = folder.read("account.dat");
    // A file that opens only under another password is not overwritten.
    EXPECT_FALSE(write(path, QStringLiteral("another"), QByteArrayLiteral("taken over")));
    EXPECT_EQ(folder.read("account.dat"), before);

    const QString foreign = folder.write("foreign.dat", QByteArrayLiteral("not ours"));
    EXPECT_FALSE(write(foreign, kPassword, kPlain));
    EXPECT_EQ(folder.read("foreign.dat"), QByteArrayLiteral("not ours"));

    // An existing zero-length file is refused, unlike a missing path, which write creates.
    const QString empty = folder.write("empty.dat", {});
    EXPECT_FALSE(write(empty, kPassword, kPlain));
    EXPECT_TRUE(folder.read("empty.dat").isEmpty());
}

TEST_F(ProtectedFileTest, UpdateSeesTheCurrentTextAndCanLeaveTheFileAlone) {
    const QString path = writeSample();
    const QByteArray before = folder.read("account.dat");
    QByteArray seen;
    EXPECT_TRUE(update(path, kPassword, [&seen](const QByteArray& plain) {
        seen = plain;
        return std::optional<QByteArray>();
    }));
    EXPECT_EQ(seen, kPlain);
    EXPECT_EQ(folder.read("account.dat"), before);

    EXPECT_TRUE(update(path, kPassword, [](const QByteArray& plain) { return std::optional(plain + "more\r\n"); }));
    EXPECT_EQ(read(path, kPassword).plain, kPlain + "more\r\n");
}

// Masks with 07777, keeping permission and special bits and dropping the file-type bits.
mode_t modeOf(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    return info.st_mode & 07777;
}

TEST_F(ProtectedFileTest, NewFileIsOwnerOnlyAndAnExistingFileKeepsItsMode) {
    const QString path = writeSample();
    EXPECT_EQ(modeOf(path), 0600u);

    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_TRUE(write(path, kPassword, "second"));
    // A rewrite keeps the mode it finds (0640) rather than resetting it to 0600.
    EXPECT_EQ(modeOf(path), 0640u);
}

TEST_F(ProtectedFileTest, WriteIntoAReadOnlyFolderFailsAndLeavesNothing) {
    folder.makeFolder(QStringLiteral("locked"));
    const QString path = writeSample(QStringLiteral("locked/account.dat"));
    const QByteArray before = folder.read("locked/account.dat");
    {
        // readOnly exists only inside this block; it covers a rewrite and a new file, and both
        // must fail.
        ReadOnlyFolder readOnly(folder.file("locked"));
        EXPECT_FALSE(write(path, kPassword, "second"));
        EXPECT_FALSE(write(folder.file("locked/new.dat"), kPassword, kPlain));
    }
    EXPECT_EQ(folder.read("locked/account.dat"), before);
    // Neither the refused rewrite nor the new file left a temporary file in the folder.
    EXPECT_EQ(QDir(folder.file("locked")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("account.dat")});
}

// The lock of a writer that holds the file, as another process would take it.
class OtherWriter {
public:
    // Opens path + ".lock"; these tests rely on write taking its lock on that same file.
    explicit OtherWriter(const QString& path)
        : fd_(::open(QFile::encodeName(path + QStringLiteral(".lock")).constData(), O_RDWR | O_CREAT, 0600)) {}
    ~OtherWriter() { release(); }
    // LOCK_NB makes this fail at once if the lock is already held, instead of blocking.
    bool lock() { return fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0; }
    // Closing the descriptor drops the flock; fd_ is set to -1 so the destructor does not close it
    // again.
    void release() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// How many descriptors of this process are open on the file.
int openCount(const QString& file) {
    // Each entry of /proc/self/fd is a link to an open file; links are compared against the
    // canonical path.
    const QString target = QFileInfo(file).canonicalFilePath();
    int count = 0;
    for (const QFileInfo& fd :
         QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        count += fd.symLinkTarget() == target ? 1 : 0;
    return count;
}

// Whether the thread sleeps, as a writer does between its tries for a lock that is held.
bool asleep(pid_t thread) {
    QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(thread));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray line = stat.readAll();
    // The state letter comes two characters after the last ')', which closes the command name;
    // using the last one copes with a ')' inside that name. "S" is an interruptible sleep.
    return line.mid(line.lastIndexOf(')') + 2, 1) == "S";
}

TEST_F(ProtectedFileTest, WriterWaitsForTheLockOfAnotherWriter) {
    const QString path = writeSample();
    OtherWriter other(path);
    ASSERT_TRUE(other.lock());
    // The test thread's own id, since it is this thread that calls write below.
    const pid_t writer = ::gettid();
    bool sawWaiting = false;
    // Released only once the writer has found the lock held: its own descriptor on the lock file
    // is open beside the other writer's, and it sleeps before it tries again.
    std::thread release([&] {
        // If the wait is never seen within ten seconds, the lock is released anyway and sawWaiting
        // stays false, failing the test instead of hanging it.
        const QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired() && !sawWaiting) {
            // A count of two means the other writer's descriptor plus the waiting writer's.
            sawWaiting = openCount(path + QStringLiteral(".lock")) == 2 && asleep(writer);
            if (!sawWaiting) std::this_thread::yield();
        }
        other.release();
    });
    const bool written = write(path, kPassword, "after the other writer");
    // Joined before sawWaiting is read.
    release.join();
    EXPECT_TRUE(sawWaiting);
    EXPECT_TRUE(written);
    EXPECT_EQ(read(path, kPassword).plain, QByteArray("after the other writer"));
}

TEST_F(ProtectedFileTest, LockThatIsNeverReleasedFailsTheWrite) {
    const QString path = writeSample();
    const QByteArray before = folder.read("account.dat");
    OtherWriter other(path);
    ASSERT_TRUE(other.lock());
    // With the lock held throughout, write and replace give up and return false; the test
    // finishing at all shows the wait is bounded.
    EXPECT_FALSE(write(path, kPassword, "lost"));
    EXPECT_FALSE(replace(path, kEarlierFormatPassword, earlierFormatBytes(), [](const QByteArray&) { return true; }));
    EXPECT_EQ(folder.read("account.dat"), before);
}

TEST_F(ProtectedFileTest, LeftoversOfInterruptedWritesAreRemovedAndNothingElse) {
    const QString path = writeSample();
    // Only the base name + ".tmp-" + exactly eight lowercase hex digits counts as a leftover. The
    // kept names show that seven digits, uppercase, an extra suffix or another base name each
    // survive.
    const QStringList leftovers = {QStringLiteral("account.dat.tmp-0123abcd"),
                                   QStringLiteral("account.dat.tmp-ffffffff")};
    const QStringList kept = {QStringLiteral("account.dat"),
                              QStringLiteral("account.dat.backup"),
                              QStringLiteral("account.dat.tmp-0123abc"),
                              QStringLiteral("account.dat.tmp-0123ABCD"),
                              QStringLiteral("account.dat.tmp-0123abcd.usb"),
                              QStringLiteral("other.dat.tmp-0123abcd")};
    // kept.mid(1) skips account.dat, which writeSample has already written.
    for (const QString& name : leftovers + kept.mid(1)) folder.write(name, kPlain);
    EXPECT_TRUE(removeLeftovers(path));
    QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    QStringList expected = kept;
    left.sort();
    expected.sort();
    EXPECT_EQ(left, expected);
    EXPECT_EQ(read(path, kPassword).plain, kPlain);
}

TEST_F(ProtectedFileTest, WriteNeedsTheFolder) {
    EXPECT_FALSE(write(folder.file("absent/account.dat"), kPassword, kPlain));
    // write does not create a missing folder.
    EXPECT_FALSE(QFileInfo::exists(folder.file("absent")));
}

TEST_F(ProtectedFileTest, ByteCopyOpensWithThePassword) {
    writeSample();
    // Opened from another folder under another name: the path plays no part in opening the file.
    const QString copy = folder.write("elsewhere/copy.dat", folder.read("account.dat"));
    const ReadOutcome outcome = read(copy, kPassword);
    EXPECT_EQ(outcome.result, OpenResult::Opened);
    EXPECT_EQ(outcome.plain, kPlain);
}

TEST_F(ProtectedFileTest, WritesLeaveNoTemporaryFileBehind) {
    const QString path = writeSample();
    ASSERT_TRUE(write(path, kPassword, "second"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("account.dat")});
}

}  // namespace
}  // namespace orvane::protectedfile
