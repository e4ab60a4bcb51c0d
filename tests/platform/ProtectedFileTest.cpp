#include "protectedfile/ProtectedFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <functional>
#include <ostream>

namespace orvane::protectedfile {
namespace {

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

TEST_F(ProtectedFileTest, MissingAndEmptyFilesOpenEmpty) {
    const QString empty = folder.write("empty.dat", {});
    for (const QString& path : {folder.file("missing.dat"), empty}) {
        const ReadOutcome outcome = read(path, kPassword);
        EXPECT_EQ(outcome.result, OpenResult::Opened) << path.toStdString();
        EXPECT_TRUE(outcome.plain.isEmpty());
        EXPECT_FALSE(isUnreadable(path, kPassword));
    }
    EXPECT_FALSE(QFileInfo::exists(folder.file("missing.dat")));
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
                      Damage{"TrailingGarbage", [](QByteArray b) { return b + "x"; }}),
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
}

TEST_F(ProtectedFileTest, WriteReplacesAnEmptyFile) {
    const QString path = folder.write("empty.dat", {});
    ASSERT_TRUE(write(path, kPassword, kPlain));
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

TEST_F(ProtectedFileTest, ReadWithAWarmKeyCacheIsFast) {
    const QString path = writeSample();
    ASSERT_EQ(read(path, kPassword).result, OpenResult::Opened);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 10; ++i) ASSERT_EQ(read(path, kPassword).result, OpenResult::Opened);
    EXPECT_LT(timer.nsecsElapsed() / 10, 2'000'000);
}

}  // namespace
}  // namespace orvane::protectedfile
