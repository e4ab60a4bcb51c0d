#include "protectedfile/ProtectedFile.h"

#include "support/ReadOnlyFolder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <functional>
#include <ostream>
#include <thread>

namespace orvane::protectedfile {
namespace {

using testing::ReadOnlyFolder;
using testing::TempFolder;

const QString kPassword = QStringLiteral("账户-password-1");
const QByteArray kPlain = QByteArrayLiteral("[Admin]\r\nsecret-digest=0123456789abcdef\r\n");

class ProtectedFileTest : public ::testing::Test {
protected:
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
    EXPECT_FALSE(isUnreadable(path, kPassword));
}

TEST_F(ProtectedFileTest, StoredBytesHideThePlainText) {
    const QString path = writeSample();
    const QByteArray stored = folder.read("account.dat");
    EXPECT_TRUE(stored.startsWith(QByteArray("ORVPF1\0\0", 8)));
    EXPECT_FALSE(stored.contains("secret-digest"));
    EXPECT_FALSE(stored.contains("0123456789abcdef"));
}

TEST_F(ProtectedFileTest, EachWriteUsesAFreshNonceButKeepsTheSalt) {
    const QString path = writeSample();
    const QByteArray first = folder.read("account.dat");
    ASSERT_TRUE(write(path, kPassword, kPlain));
    const QByteArray second = folder.read("account.dat");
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
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(ProtectedFileTest, EmptyPlainTextIsAValidFile) {
    const QString path = folder.file("blank.dat");
    ASSERT_TRUE(write(path, kPassword, {}));
    EXPECT_FALSE(folder.read("blank.dat").isEmpty());
    const ReadOutcome outcome = read(path, kPassword);
    EXPECT_EQ(outcome.result, OpenResult::Opened);
    EXPECT_TRUE(outcome.plain.isEmpty());
}

struct Damage {
    const char* name;
    std::function<QByteArray(QByteArray)> apply;
};

void PrintTo(const Damage& c, std::ostream* os) { *os << c.name; }

class ProtectedFileDamageTest : public ProtectedFileTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(ProtectedFileDamageTest, DamagedContentIsUnreadable) {
    writeSample();
    const QString path = folder.write("account.dat", GetParam().apply(folder.read("account.dat")));
    const ReadOutcome outcome = read(path, kPassword);
    EXPECT_EQ(outcome.result, OpenResult::Unreadable);
    EXPECT_TRUE(outcome.plain.isEmpty());
    EXPECT_TRUE(isUnreadable(path, kPassword));
}

QByteArray flipByte(QByteArray bytes, qsizetype at) {
    bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProtectedFileDamageTest,
    ::testing::Values(Damage{"CipherByte", [](QByteArray b) { return flipByte(b, b.size() - 20); }},
                      Damage{"TagByte", [](QByteArray b) { return flipByte(b, b.size() - 1); }},
                      Damage{"SaltByte", [](QByteArray b) { return flipByte(b, 10); }},
                      Damage{"NonceByte", [](QByteArray b) { return flipByte(b, 30); }},
                      Damage{"Magic", [](QByteArray b) { return flipByte(b, 0); }},
                      Damage{"TruncatedByOne", [](QByteArray b) { return b.left(b.size() - 1); }},
                      Damage{"TruncatedInsideHeader", [](QByteArray b) { return b.left(20); }},
                      Damage{"ForeignPlainFile",
                             [](QByteArray) { return QByteArrayLiteral("[Admin]\r\nkey=value\r\n"); }},
                      Damage{"TrailingGarbage", [](QByteArray b) { return b + "x"; }},
                      Damage{"ZeroLength", [](QByteArray) { return QByteArray(); }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST_F(ProtectedFileTest, OtherPasswordCannotOpenTheFile) {
    const QString path = writeSample();
    EXPECT_EQ(read(path, QStringLiteral("another")).result, OpenResult::Unreadable);
    EXPECT_TRUE(isUnreadable(path, QStringLiteral("another")));
}

TEST_F(ProtectedFileTest, WriteRefusesToReplaceAFileItCannotOpen) {
    const QString path = writeSample();
    const QByteArray before = folder.read("account.dat");
    EXPECT_FALSE(write(path, QStringLiteral("another"), QByteArrayLiteral("taken over")));
    EXPECT_EQ(folder.read("account.dat"), before);

    const QString foreign = folder.write("foreign.dat", QByteArrayLiteral("not ours"));
    EXPECT_FALSE(write(foreign, kPassword, kPlain));
    EXPECT_EQ(folder.read("foreign.dat"), QByteArrayLiteral("not ours"));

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
    EXPECT_EQ(modeOf(path), 0640u);
}

TEST_F(ProtectedFileTest, WriteIntoAReadOnlyFolderFailsAndLeavesNothing) {
    folder.makeFolder(QStringLiteral("locked"));
    const QString path = writeSample(QStringLiteral("locked/account.dat"));
    const QByteArray before = folder.read("locked/account.dat");
    {
        ReadOnlyFolder readOnly(folder.file("locked"));
        EXPECT_FALSE(write(path, kPassword, "second"));
        EXPECT_FALSE(write(folder.file("locked/new.dat"), kPassword, kPlain));
    }
    EXPECT_EQ(folder.read("locked/account.dat"), before);
    EXPECT_EQ(QDir(folder.file("locked")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("account.dat")});
}

// The lock of a writer that holds the file, as another process would take it.
class OtherWriter {
public:
    explicit OtherWriter(const QString& path)
        : fd_(::open(QFile::encodeName(path + QStringLiteral(".lock")).constData(), O_RDWR | O_CREAT, 0600)) {}
    ~OtherWriter() { release(); }
    bool lock() { return fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0; }
    void release() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

TEST_F(ProtectedFileTest, WriterWaitsForTheLockOfAnotherWriter) {
    const QString path = writeSample();
    OtherWriter other(path);
    ASSERT_TRUE(other.lock());
    std::thread release([&other] {
        QThread::msleep(300);
        other.release();
    });
    const bool written = write(path, kPassword, "after the other writer");
    release.join();
    EXPECT_TRUE(written);
    EXPECT_EQ(read(path, kPassword).plain, QByteArray("after the other writer"));
}

TEST_F(ProtectedFileTest, LockThatIsNeverReleasedFailsTheWrite) {
    const QString path = writeSample();
    const QByteArray before = folder.read("account.dat");
    OtherWriter other(path);
    ASSERT_TRUE(other.lock());
    EXPECT_FALSE(write(path, kPassword, "lost"));
    EXPECT_EQ(folder.read("account.dat"), before);
}

TEST_F(ProtectedFileTest, LeftoversOfInterruptedWritesAreRemovedAndNothingElse) {
    const QString path = writeSample();
    const QStringList leftovers = {QStringLiteral("account.dat.tmp-0123abcd"),
                                   QStringLiteral("account.dat.tmp-ffffffff")};
    const QStringList kept = {QStringLiteral("account.dat"),
                              QStringLiteral("account.dat.backup"),
                              QStringLiteral("account.dat.tmp-0123abc"),
                              QStringLiteral("account.dat.tmp-0123ABCD"),
                              QStringLiteral("account.dat.tmp-0123abcd.usb"),
                              QStringLiteral("other.dat.tmp-0123abcd")};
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
    EXPECT_FALSE(QFileInfo::exists(folder.file("absent")));
}

TEST_F(ProtectedFileTest, ByteCopyOpensWithThePassword) {
    writeSample();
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

TEST_F(ProtectedFileTest, KeyIsDerivedOncePerPasswordAndSalt) {
    const int before = keyDerivations();
    const QString path = writeSample();
    EXPECT_EQ(keyDerivations(), before + 1);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(read(path, kPassword).result, OpenResult::Opened);
    ASSERT_TRUE(write(path, kPassword, "second"));
    EXPECT_EQ(keyDerivations(), before + 1);

    // Another password or another file's salt needs its own key.
    EXPECT_EQ(read(path, QStringLiteral("another")).result, OpenResult::Unreadable);
    EXPECT_EQ(keyDerivations(), before + 2);
    writeSample(QStringLiteral("second.dat"));
    EXPECT_EQ(keyDerivations(), before + 3);
}

// A file whose salt this process has not derived a key for under the password the test uses.
QString withFreshSalt(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) return {};
    QByteArray bytes = file.readAll();
    bytes[8] = char(bytes[8] ^ 0x5a);  // first byte of the salt, after the 8-byte mark
    file.seek(0);
    file.write(bytes);
    return path;
}

TEST_F(ProtectedFileTest, PrewarmedKeyIsTheOneTheReadUses) {
    const QString path = withFreshSalt(writeSample());
    const int before = keyDerivations();
    ASSERT_TRUE(prewarmKey(path, kPassword));
    EXPECT_EQ(keyDerivations(), before + 1);
    // The changed salt no longer matches the sealed content, but the key for it is not derived again.
    EXPECT_EQ(read(path, kPassword).result, OpenResult::Unreadable);
    EXPECT_TRUE(prewarmKey(path, kPassword));
    EXPECT_EQ(keyDerivations(), before + 1);
}

TEST_F(ProtectedFileTest, PrewarmOnAnotherThreadAndTheFirstReadDeriveOnce) {
    const QString path = writeSample();
    for (int round = 0; round < 3; ++round) {
        const QString password = QStringLiteral("prewarm-%1").arg(round);
        const int before = keyDerivations();
        std::thread worker([&] { prewarmKey(path, password); });
        EXPECT_EQ(read(path, password).result, OpenResult::Unreadable);
        worker.join();
        EXPECT_EQ(keyDerivations(), before + 1) << "round " << round;
    }
}

TEST_F(ProtectedFileTest, PrewarmIgnoresWhatIsNoProtectedFile) {
    const QString written = writeSample();
    QFile original(written);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray header = original.read(24);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {{"empty", {}}, {"header cut short", header.left(20)}, {"foreign", QByteArray(64, 'x')}};
    const int before = keyDerivations();
    EXPECT_FALSE(prewarmKey(folder.file(QStringLiteral("missing.dat")), kPassword));
    for (const auto& c : cases) {
        const QString path = folder.file(QString::fromLatin1(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        EXPECT_FALSE(prewarmKey(path, kPassword)) << c.name;
    }
    EXPECT_EQ(keyDerivations(), before);
}

}  // namespace
}  // namespace orvane::protectedfile
