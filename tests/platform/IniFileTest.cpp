#include "ini/IniFile.h"

#include "support/FileWritesFail.h"
#include "support/TempFolder.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <ostream>

namespace orvane::ini {
namespace {

using testing::TempFolder;

QByteArray gbkLines(const QStringList& lines) {
    QString text;
    for (const QString& line : lines) text += line + QStringLiteral("\r\n");
    return text::toGbk(text);
}

const QStringList kSample = {
    QStringLiteral("; 设置"),      QStringLiteral("[Main]"),    QStringLiteral("  Width = 800  "),
    QStringLiteral("标题=工具箱"), QStringLiteral("Width=999"), QStringLiteral(""),
    QStringLiteral("[ 搜索 ]"),    QStringLiteral("引擎=百度"), QStringLiteral("[main]"),
    QStringLiteral("Height=600"),
};

struct ReadCase {
    const char* name;
    QString section;
    QString key;
    QString expected;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class IniReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniReadTest, ReadsByProfileRules) {
    TempFolder folder;
    const QString file = folder.write("settings.ini", gbkLines(kSample));
    const ReadCase& c = GetParam();
    EXPECT_EQ(readValue(file, c.section, c.key), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniReadTest,
    ::testing::Values(
        ReadCase{"ExactNames", QStringLiteral("Main"), QStringLiteral("Width"), QStringLiteral("800")},
        ReadCase{"SectionCaseIgnored", QStringLiteral("MAIN"), QStringLiteral("width"), QStringLiteral("800")},
        ReadCase{"ChineseKeyAndValue", QStringLiteral("main"), QStringLiteral("标题"), QStringLiteral("工具箱")},
        ReadCase{"SectionNameTrimmed", QStringLiteral("搜索"), QStringLiteral("引擎"), QStringLiteral("百度")},
        ReadCase{"KeyAskedWithBlanks", QStringLiteral("Main"), QStringLiteral(" Width "), QStringLiteral("800")},
        ReadCase{"OnlyFirstSectionOfTheNameCounts", QStringLiteral("Main"), QStringLiteral("Height"), QString()},
        ReadCase{"MissingKey", QStringLiteral("Main"), QStringLiteral("Depth"), QString()},
        ReadCase{"MissingSection", QStringLiteral("Other"), QStringLiteral("Width"), QString()},
        ReadCase{"KeyOfAnotherSection", QStringLiteral("搜索"), QStringLiteral("Width"), QString()}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(IniFileTest, MissingFileReadsEmpty) {
    TempFolder folder;
    EXPECT_EQ(readValue(folder.file("none.ini"), QStringLiteral("Main"), QStringLiteral("Width")), QString());
}

TEST(IniFileTest, WriteCreatesFileSectionAndKeyAsGbkWithCrLf) {
    TempFolder folder;
    const QString file = folder.file("new.ini");
    ASSERT_TRUE(writeValue(file, QStringLiteral("系统"), QStringLiteral("关机时"), QStringLiteral("23")));
    EXPECT_EQ(folder.read("new.ini"), gbkLines({QStringLiteral("[系统]"), QStringLiteral("关机时=23")}));
    EXPECT_EQ(readValue(file, QStringLiteral("系统"), QStringLiteral("关机时")), QStringLiteral("23"));
}

TEST(IniFileTest, ReplacingAValueKeepsEveryOtherLine) {
    TempFolder folder;
    const QString file = folder.write("settings.ini", gbkLines(kSample));
    ASSERT_TRUE(writeValue(file, QStringLiteral("MAIN"), QStringLiteral("width"), QStringLiteral("1024")));
    QStringList expected = kSample;
    expected[2] = QStringLiteral("Width=1024");
    EXPECT_EQ(folder.read("settings.ini"), gbkLines(expected));
}

TEST(IniFileTest, NewKeyLandsAtTheEndOfItsOwnSection) {
    TempFolder folder;
    const QString file = folder.write("settings.ini", gbkLines(kSample));
    ASSERT_TRUE(writeValue(file, QStringLiteral("Main"), QStringLiteral("Depth"), QStringLiteral("3")));
    QStringList expected = kSample;
    expected.insert(5, QStringLiteral("Depth=3"));
    EXPECT_EQ(folder.read("settings.ini"), gbkLines(expected));
}

TEST(IniFileTest, NewSectionIsAppended) {
    TempFolder folder;
    const QString file = folder.write("settings.ini", gbkLines(kSample));
    ASSERT_TRUE(writeValue(file, QStringLiteral("下载"), QStringLiteral("地址"), QStringLiteral("http://127.0.0.1/")));
    const QStringList expected =
        kSample + QStringList{QStringLiteral("[下载]"), QStringLiteral("地址=http://127.0.0.1/")};
    EXPECT_EQ(folder.read("settings.ini"), gbkLines(expected));
}

TEST(IniFileTest, WriteIntoMissingFolderFailsAndCreatesNothing) {
    TempFolder folder;
    EXPECT_FALSE(writeValue(folder.file("absent/settings.ini"), QStringLiteral("Main"), QStringLiteral("Width"),
                            QStringLiteral("1")));
    EXPECT_FALSE(QFileInfo::exists(folder.file("absent")));
}

TEST(IniFileTest, WritesLeaveNoTemporaryFileBehind) {
    TempFolder folder;
    const QString file = folder.file("settings.ini");
    ASSERT_TRUE(writeValue(file, QStringLiteral("Main"), QStringLiteral("Width"), QStringLiteral("1")));
    ASSERT_TRUE(writeValue(file, QStringLiteral("Main"), QStringLiteral("Width"), QStringLiteral("2")));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("settings.ini")});
    EXPECT_EQ(readValue(file, QStringLiteral("Main"), QStringLiteral("Width")), QStringLiteral("2"));
}

TEST(IniFileTest, FileThatCannotBeReadIsNotReplaced) {
    TempFolder folder;
    const QString file = folder.write("settings.ini", gbkLines(kSample));
    QFile::setPermissions(file, QFileDevice::WriteOwner);
    if (QFile(file).open(QIODevice::ReadOnly)) GTEST_SKIP() << "running with rights that ignore file permissions";
    EXPECT_FALSE(writeValue(file, QStringLiteral("Main"), QStringLiteral("Width"), QStringLiteral("1")));
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(folder.read("settings.ini"), gbkLines(kSample));
}

TEST(IniFileTest, WriteThatCannotBeStoredFailsAndKeepsTheOldFile) {
    TempFolder folder;
    const QString file = folder.write("settings.ini", gbkLines(kSample));
    {
        testing::FileWritesFail failing;
        EXPECT_FALSE(writeValue(file, QStringLiteral("Main"), QStringLiteral("Width"), QStringLiteral("1")));
    }
    EXPECT_EQ(folder.read("settings.ini"), gbkLines(kSample));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("settings.ini")});
}

}  // namespace
}  // namespace orvane::ini
