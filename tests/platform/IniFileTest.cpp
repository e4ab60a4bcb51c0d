/*
 * Tests the file-level INI functions readValue, writeValue, writeValues, storeValues and
 * isTooLarge against real files in a TempFolder. Reads must follow the profile rules listed in
 * IniReadTest. Writes must change only the lines they concern, keep the file's GBK or UTF-16LE
 * encoding and any bytes that are not GBK, and refuse anything that would add lines, lose
 * characters or pass files::SettingsFileLimit. After any failed write, the old file must be left
 * as it was, with no other files beside it. A write that changes no value must leave the file
 * itself, seen through its inode and time, untouched. A write fails while another files::FileLock
 * on the same file is held.
 */
#include "ini/IniFile.h"

#include "files/FileLock.h"
#include "files/WholeFile.h"
#include "support/FileWritesFail.h"
#include "support/ReadOnlyFolder.h"
#include "support/TempFolder.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringEncoder>
#include <memory>
#include <ostream>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <ctime>

namespace orvane::ini {
namespace {

using testing::TempFolder;

// A byte string literal with every byte it holds, NULs and bytes above 0x7F included.
template <std::size_t N>
QByteArray bytes(const char (&literal)[N]) {
    // N - 1 drops the literal's closing NUL, and passing the length keeps any NULs inside it,
    // which a constructor taking only a pointer would stop at.
    return QByteArray(literal, N - 1);
}

// Ends every line, the last one included, with CRLF, then encodes the whole text as GBK. The tests
// expect this shape from files that writeValue creates.
QByteArray gbkLines(const QStringList& lines) {
    QString text;
    for (const QString& line : lines) text += line + QStringLiteral("\r\n");
    return text::toGbk(text);
}

// The first [Main] holds Width twice, with blanks around the first one, and a blank line at index
// 5 ends its keys. [main] repeats the name later, so its Height never counts. The header "[ 搜索 ]"
// has blanks inside its brackets.
const QStringList kSample = {
    QStringLiteral("; 设置"),      QStringLiteral("[Main]"),    QStringLiteral("  Width = 800  "),
    QStringLiteral("标题=工具箱"), QStringLiteral("Width=999"), QStringLiteral(""),
    QStringLiteral("[ 搜索 ]"),    QStringLiteral("引擎=百度"), QStringLiteral("[main]"),
    QStringLiteral("Height=600"),
};

// expected is QString() wherever no value must be found.
struct ReadCase {
    const char* name;
    QString section;
    QString key;
    QString expected;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class IniReadTest : public ::testing::TestWithParam<ReadCase> {};

// Lines the Windows profile functions read in their own way.
QByteArray ruleSample() {
    // [B has no closing bracket, so it is not a header and inB stays in [Spaces]. The [Cr] part is
    // added after the CRLF lines, and its lines end in a lone CR only, the last line included.
    return gbkLines(kSample +
                    QStringList{
                        QStringLiteral("[Quotes]"),
                        QStringLiteral("path = \"C:\\程序 目录\" "),
                        QStringLiteral("single=' x '"),
                        QStringLiteral("mixed=\"x'"),
                        QStringLiteral("twice=\"\"x\"\""),
                        QStringLiteral("lone=\""),
                        QStringLiteral("[Spaces]"),
                        QStringLiteral("名=\u3000值\u3000"),
                        QStringLiteral("\u3000键=1"),
                        QStringLiteral("\ttab\t=\tt\t"),
                        QStringLiteral("[B"),
                        QStringLiteral("inB=2"),
                    }) +
           text::toGbk(QStringLiteral("[Cr]\ra=1\rb=2\r"));
}

// Each case writes ruleSample into a fresh folder, so no two cases share a file.
TEST_P(IniReadTest, ReadsByProfileRules) {
    TempFolder folder;
    const QString file = folder.write("settings.ini", ruleSample());
    const ReadCase& c = GetParam();
    EXPECT_EQ(readValue(file, c.section, c.key), c.expected);
}

// These cases fix how values are read. The first Width of the first [Main] is the value that
// counts. Only ASCII blanks and tabs are trimmed around names and values, never U+3000. One
// matching pair of outer quotes is removed, and a lone quote or mismatched quotes stay. A lone CR
// ends a line.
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
        ReadCase{"KeyOfAnotherSection", QStringLiteral("搜索"), QStringLiteral("Width"), QString()},
        ReadCase{"DoubleQuotesDropped", QStringLiteral("Quotes"), QStringLiteral("path"),
                 QStringLiteral("C:\\程序 目录")},
        ReadCase{"SingleQuotesDropped", QStringLiteral("Quotes"), QStringLiteral("single"), QStringLiteral(" x ")},
        ReadCase{"MismatchedQuotesKept", QStringLiteral("Quotes"), QStringLiteral("mixed"), QStringLiteral("\"x'")},
        ReadCase{"OnlyOnePairDropped", QStringLiteral("Quotes"), QStringLiteral("twice"), QStringLiteral("\"x\"")},
        ReadCase{"LoneQuoteKept", QStringLiteral("Quotes"), QStringLiteral("lone"), QStringLiteral("\"")},
        ReadCase{"IdeographicSpaceKeptInValue", QStringLiteral("Spaces"), QStringLiteral("名"),
                 QStringLiteral("\u3000值\u3000")},
        ReadCase{"IdeographicSpaceKeptInKey", QStringLiteral("Spaces"), QStringLiteral("\u3000键"),
                 QStringLiteral("1")},
        ReadCase{"KeyWithoutItsIdeographicSpace", QStringLiteral("Spaces"), QStringLiteral("键"), QString()},
        ReadCase{"TabsTrimmed", QStringLiteral("Spaces"), QStringLiteral("tab"), QStringLiteral("t")},
        ReadCase{"UnclosedBracketIsNoSection", QStringLiteral("B"), QStringLiteral("inB"), QString()},
        ReadCase{"UnclosedBracketKeepsTheSectionGoing", QStringLiteral("Spaces"), QStringLiteral("inB"),
                 QStringLiteral("2")},
        ReadCase{"LoneCrEndsALine", QStringLiteral("Cr"), QStringLiteral("b"), QStringLiteral("2")},
        ReadCase{"LoneCrEndsTheValueBeforeIt", QStringLiteral("Cr"), QStringLiteral("a"), QStringLiteral("1")}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// A missing file is not an error for a read; it simply yields QString().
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
    // MAIN and width match [Main] and Width regardless of case. Only the first Width, at index 2,
    // is rewritten, with its stored spelling and without its blanks. The duplicate Width=999 stays
    // as it is.
    ASSERT_TRUE(writeValue(file, QStringLiteral("MAIN"), QStringLiteral("width"), QStringLiteral("1024")));
    QStringList expected = kSample;
    expected[2] = QStringLiteral("Width=1024");
    EXPECT_EQ(folder.read("settings.ini"), gbkLines(expected));
}

TEST(IniFileTest, NewKeyLandsAtTheEndOfItsOwnSection) {
    TempFolder folder;
    const QString file = folder.write("settings.ini", gbkLines(kSample));
    // Depth=3 goes in at index 5, before the blank line that ends the first [Main], not into the
    // later [main].
    ASSERT_TRUE(writeValue(file, QStringLiteral("Main"), QStringLiteral("Depth"), QStringLiteral("3")));
    QStringList expected = kSample;
    expected.insert(5, QStringLiteral("Depth=3"));
    EXPECT_EQ(folder.read("settings.ini"), gbkLines(expected));
}

TEST(IniFileTest, NewSectionIsAppended) {
    TempFolder folder;
    const QString file = folder.write("settings.ini", gbkLines(kSample));
    // 下载 exists nowhere in the file, so its header and key are added after the last line.
    ASSERT_TRUE(writeValue(file, QStringLiteral("下载"), QStringLiteral("地址"), QStringLiteral("http://127.0.0.1/")));
    const QStringList expected =
        kSample + QStringList{QStringLiteral("[下载]"), QStringLiteral("地址=http://127.0.0.1/")};
    EXPECT_EQ(folder.read("settings.ini"), gbkLines(expected));
}

// Several keys in one write land as the same writes one by one would leave them.
TEST(IniFileTest, SeveralKeysInOneWriteLandAsSingleWritesWould) {
    TempFolder folder;
    const QList<std::pair<QString, QString>> values = {
        {QStringLiteral("width"), QStringLiteral("1024")},  // replaced in place, its spelling kept
        {QStringLiteral("Depth"), QStringLiteral("3")},     // new, at the end of the section
        {QStringLiteral("Depth"), QStringLiteral("4")},     // the later of two wins
    };
    const QString together = folder.write("together.ini", gbkLines(kSample));
    const QString single = folder.write("single.ini", gbkLines(kSample));
    // writeValues on one file and three writeValue calls on its twin must leave identical bytes.
    // Depth is set twice but ends as a single line holding the later value, 4.
    ASSERT_TRUE(writeValues(together, QStringLiteral("MAIN"), values));
    for (const auto& [key, value] : values) ASSERT_TRUE(writeValue(single, QStringLiteral("MAIN"), key, value));
    QStringList expected = kSample;
    expected[2] = QStringLiteral("Width=1024");
    expected.insert(5, QStringLiteral("Depth=4"));
    EXPECT_EQ(folder.read("together.ini"), gbkLines(expected));
    EXPECT_EQ(folder.read("single.ini"), gbkLines(expected));

    // A new file and a new section take the keys in order.
    const QString fresh = folder.file("fresh.ini");
    // fresh.ini does not exist yet, so writeValues creates it with the header first and the keys
    // in the order given. The next call then adds section x, where an empty value is written as
    // "b=".
    ASSERT_TRUE(writeValues(
        fresh, QStringLiteral("w"),
        {{QStringLiteral("w7"), QStringLiteral("http://a.example/")}, {QStringLiteral("t7"), QStringLiteral("甲")}}));
    EXPECT_EQ(folder.read("fresh.ini"),
              gbkLines({QStringLiteral("[w]"), QStringLiteral("w7=http://a.example/"), QStringLiteral("t7=甲")}));
    ASSERT_TRUE(writeValues(fresh, QStringLiteral("x"),
                            {{QStringLiteral("a"), QStringLiteral("1")}, {QStringLiteral("b"), QString()}}));
    EXPECT_EQ(folder.read("fresh.ini"),
              gbkLines({QStringLiteral("[w]"), QStringLiteral("w7=http://a.example/"), QStringLiteral("t7=甲"),
                        QStringLiteral("[x]"), QStringLiteral("a=1"), QStringLiteral("b=")}));
}

// One key that cannot be written keeps the others out as well.
TEST(IniFileTest, SeveralKeysAreWrittenAllOrNone) {
    TempFolder folder;
    const QString file = folder.write("settings.ini", gbkLines(kSample));
    const std::pair<QString, QString> good{QStringLiteral("Width"), QStringLiteral("1")};
    // Each list pairs a valid Width with one bad entry: a value holding a line break, a key that
    // looks like a header, or a value with a character GBK cannot hold.
    const QList<std::pair<QString, QString>> refused[] = {
        {good, {QStringLiteral("Title"), QStringLiteral("a\r\nb=c")}},
        {good, {QStringLiteral("[x]"), QStringLiteral("1")}},
        {good, {QStringLiteral("Name"), QStringLiteral("a😀")}},  // GBK cannot hold it
    };
    for (const auto& values : refused) EXPECT_FALSE(writeValues(file, QStringLiteral("Main"), values));
    {
        // While the FileWritesFail guard is in scope, the write must be refused even though both
        // of its keys are valid.
        testing::FileWritesFail failing;
        EXPECT_FALSE(
            writeValues(file, QStringLiteral("Main"), {good, {QStringLiteral("Height"), QStringLiteral("2")}}));
    }
    EXPECT_EQ(folder.read("settings.ini"), gbkLines(kSample));
    // Hidden files are listed too, so a temporary or lock file left behind by any refused write
    // would show here.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("settings.ini")});
}

// changes says whether the write must alter the file's bytes, and with them its inode and
// modification time.
struct RewriteCase {
    const char* name;
    QString section;
    QString key;
    QString value;
    bool changes;
};

void PrintTo(const RewriteCase& c, std::ostream* os) { *os << c.name; }

class IniRewriteTest : public ::testing::TestWithParam<RewriteCase> {};

// A write that would leave every value reading as it does leaves the file itself alone: not
// replaced, so its inode and time stay, and no lock file is left beside it.
TEST_P(IniRewriteTest, OnlyAChangeReplacesTheFile) {
    const RewriteCase& c = GetParam();
    TempFolder folder;
    // The quoted value with blanks inside lets one case write the same text, which is no change,
    // and another write the text without its blanks, which is a change.
    const QStringList lines = kSample + QStringList{QStringLiteral("[引号]"), QStringLiteral("目录=\" C:\\旧 \"")};
    const QString file = folder.write("settings.ini", gbkLines(lines));
    // An hour back, so that a replacement shows in the time whatever the clock's grain.
    const timespec past[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
    // With flags 0, utimensat sets both the access and the modification time of the file itself to
    // the hour-old value.
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(file).constData(), past, 0), 0);
    struct stat before {};
    ASSERT_EQ(stat(QFile::encodeName(file).constData(), &before), 0);

    ASSERT_TRUE(writeValue(file, c.section, c.key, c.value));

    struct stat after {};
    ASSERT_EQ(stat(QFile::encodeName(file).constData(), &after), 0);
    EXPECT_EQ(readValue(file, c.section, c.key), c.value);
    EXPECT_EQ(folder.read("settings.ini") != gbkLines(lines), c.changes);
    // A different inode shows that the file was replaced by another one rather than left in place.
    EXPECT_EQ(after.st_ino != before.st_ino, c.changes);
    EXPECT_EQ(after.st_mtim.tv_sec != before.st_mtim.tv_sec, c.changes);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("settings.ini")});
}

// Writing 999 changes the file, because the first Width holds 800 and 999 sits only in the
// duplicate that does not count. An empty value for a missing key or section still adds its lines.
INSTANTIATE_TEST_SUITE_P(
    IniFile, IniRewriteTest,
    ::testing::Values(
        RewriteCase{"SameValue", QStringLiteral("Main"), QStringLiteral("Width"), QStringLiteral("800"), false},
        RewriteCase{"SameValueNamesInOtherCase", QStringLiteral("MAIN"), QStringLiteral("width"), QStringLiteral("800"),
                    false},
        RewriteCase{"SameValueStoredInQuotes", QStringLiteral("引号"), QStringLiteral("目录"),
                    QStringLiteral(" C:\\旧 "), false},
        RewriteCase{"SameChineseValue", QStringLiteral("搜索"), QStringLiteral("引擎"), QStringLiteral("百度"), false},
        RewriteCase{"OtherValue", QStringLiteral("Main"), QStringLiteral("Width"), QStringLiteral("801"), true},
        RewriteCase{"ValueOfTheDuplicateThatDoesNotCount", QStringLiteral("Main"), QStringLiteral("Width"),
                    QStringLiteral("999"), true},
        RewriteCase{"SameValueWithoutItsQuotedBlanks", QStringLiteral("引号"), QStringLiteral("目录"),
                    QStringLiteral("C:\\旧"), true},
        RewriteCase{"EmptyValueOfAMissingKey", QStringLiteral("Main"), QStringLiteral("Depth"), QString(), true},
        RewriteCase{"EmptyValueOfAMissingSection", QStringLiteral("新"), QStringLiteral("键"), QString(), true}),
    [](const ::testing::TestParamInfo<RewriteCase>& info) { return std::string(info.param.name); });

// The write fails and creates no folder for the missing path.
TEST(IniFileTest, WriteIntoMissingFolderFailsAndCreatesNothing) {
    TempFolder folder;
    EXPECT_FALSE(writeValue(folder.file("absent/settings.ini"), QStringLiteral("Main"), QStringLiteral("Width"),
                            QStringLiteral("1")));
    EXPECT_FALSE(QFileInfo::exists(folder.file("absent")));
}

TEST(IniFileTest, WritesLeaveNoTemporaryFileBehind) {
    TempFolder folder;
    const QString file = folder.file("settings.ini");
    // The second write replaces a file that the first write created. Because the listing includes
    // hidden files, a dot-named leftover would make the check fail.
    ASSERT_TRUE(writeValue(file, QStringLiteral("Main"), QStringLiteral("Width"), QStringLiteral("1")));
    ASSERT_TRUE(writeValue(file, QStringLiteral("Main"), QStringLiteral("Width"), QStringLiteral("2")));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("settings.ini")});
    EXPECT_EQ(readValue(file, QStringLiteral("Main"), QStringLiteral("Width")), QStringLiteral("2"));
}

TEST(IniFileTest, FileThatCannotBeReadIsNotReplaced) {
    TempFolder folder;
    const QString file = folder.write("settings.ini", gbkLines(kSample));
    // With write permission only, the file cannot be read. Inside the block, PermissionsObeyed is
    // in scope and the failing open confirms that. The write must then refuse rather than replace
    // a file whose contents it could not read.
    QFile::setPermissions(file, QFileDevice::WriteOwner);
    {
        const orvane::testing::PermissionsObeyed obeyed;
        ASSERT_FALSE(QFile(file).open(QIODevice::ReadOnly));
        EXPECT_FALSE(writeValue(file, QStringLiteral("Main"), QStringLiteral("Width"), QStringLiteral("1")));
    }
    // Read permission is restored so that the file can be checked afterwards.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(folder.read("settings.ini"), gbkLines(kSample));
}

// A file that starts with FF FE is UTF-16LE. readValue drops the quotes around 月亮 just as it does
// in a GBK file, and writes keep both the mark and the encoding.
TEST(IniFileTest, Utf16LeFileIsReadAndWrittenBackAsUtf16Le) {
    TempFolder folder;
    QStringEncoder utf16(QStringEncoder::Utf16LE);
    const QByteArray original =
        bytes("\xFF\xFE") + utf16.encode(QStringLiteral("[音乐]\r\n歌曲=\"月亮\"\r\n\r\n[Other]\r\nx=1\r\n"));
    const QString file = folder.write("utf16.ini", original);
    EXPECT_EQ(readValue(file, QStringLiteral("音乐"), QStringLiteral("歌曲")), QStringLiteral("月亮"));
    // Characters GBK has no room for are fine in a UTF-16 file.
    ASSERT_TRUE(writeValue(file, QStringLiteral("音乐"), QStringLiteral("新"), QStringLiteral("😀")));
    ASSERT_TRUE(writeValue(file, QStringLiteral("Other"), QStringLiteral("x"), QStringLiteral("2")));
    // The new key 新 goes in before the blank line of [音乐], and the stored "月亮" keeps its quotes.
    EXPECT_EQ(
        folder.read("utf16.ini"),
        bytes("\xFF\xFE") + utf16.encode(QStringLiteral("[音乐]\r\n歌曲=\"月亮\"\r\n新=😀\r\n\r\n[Other]\r\nx=2\r\n")));
    EXPECT_EQ(readValue(file, QStringLiteral("音乐"), QStringLiteral("新")), QStringLiteral("😀"));
}

TEST(IniFileTest, WriteThatWouldLoseCharactersFailsAndChangesNothing) {
    TempFolder folder;
    const QString file = folder.write("settings.ini", gbkLines(kSample));
    // Each text holds a character GBK cannot store: an emoji, a zero-width joiner, or a byte-order
    // mark. Each must be refused whether it is used as a value, a key or a section name, and the
    // file must stay byte for byte the same.
    for (const QString& value : {QStringLiteral("a😀"), QStringLiteral("口\u200D令"), QStringLiteral("\uFEFFx")}) {
        EXPECT_FALSE(writeValue(file, QStringLiteral("Main"), QStringLiteral("Width"), value));
        EXPECT_FALSE(writeValue(file, QStringLiteral("Main"), value, QStringLiteral("1")));
        EXPECT_FALSE(writeValue(file, value, QStringLiteral("Width"), QStringLiteral("1")));
    }
    EXPECT_EQ(folder.read("settings.ini"), gbkLines(kSample));
}

TEST(IniFileTest, NamesAndValuesThatWouldAddLinesAreRefused) {
    struct Write {
        const char* why;
        QString section, key, value;
    };
    // Each entry, written as given, would put a line break, a header, an =, a ; or a ] where a
    // single name or value belongs, so each write must be refused and the file must stay
    // unchanged.
    const Write refused[] = {
        {"CrLfInValue", QStringLiteral("Main"), QStringLiteral("Width"), QStringLiteral("1\r\n[Lock]\r\nA=0")},
        {"LfInValue", QStringLiteral("Main"), QStringLiteral("Width"), QStringLiteral("1\nA=0")},
        {"CrInValue", QStringLiteral("Main"), QStringLiteral("Width"), QStringLiteral("1\rA=0")},
        {"LineBreakInKey", QStringLiteral("Main"), QStringLiteral("A\nB"), QStringLiteral("1")},
        {"LineBreakInSection", QStringLiteral("Ma\r\nin"), QStringLiteral("Width"), QStringLiteral("1")},
        {"KeyThatIsASection", QStringLiteral("Main"), QStringLiteral("[Lock]"), QStringLiteral("1")},
        {"KeyWithEquals", QStringLiteral("Main"), QStringLiteral("A=B"), QStringLiteral("1")},
        {"KeyThatIsAComment", QStringLiteral("Main"), QStringLiteral(";A"), QStringLiteral("1")},
        {"SectionWithBracket", QStringLiteral("Lock]x"), QStringLiteral("Width"), QStringLiteral("1")},
    };
    TempFolder folder;
    const QString file = folder.write("settings.ini", gbkLines(kSample));
    for (const Write& w : refused) {
        SCOPED_TRACE(w.why);
        EXPECT_FALSE(writeValue(file, w.section, w.key, w.value));
    }
    EXPECT_EQ(folder.read("settings.ini"), gbkLines(kSample));
}

TEST(IniFileTest, BytesThatAreNoGbkSurviveAWriteOfAnotherKey) {
    TempFolder folder;
    // A stray byte inside a value, Latin-1 text and a lone lead byte at the very end.
    const QByteArray untouched = bytes("[A]\r\nx=\x80\xff\x81z\r\nname=caf\xe9\r\n[B]\r\nkey=1\r\ntail=\xb9");
    const QString file = folder.write("settings.ini", untouched);
    // y goes after name, at the end of [A], as GBK bytes. Every other line keeps its raw bytes,
    // including the lone lead byte at the very end.
    ASSERT_TRUE(writeValue(file, QStringLiteral("A"), QStringLiteral("y"), QStringLiteral("值")));
    EXPECT_EQ(folder.read("settings.ini"), bytes("[A]\r\nx=\x80\xff\x81z\r\nname=caf\xe9\r\ny=") +
                                               text::toGbk(QStringLiteral("值")) +
                                               bytes("\r\n[B]\r\nkey=1\r\ntail=\xb9"));
    // The last line has no line end, so CRLF is added after it before the new key.
    ASSERT_TRUE(writeValue(file, QStringLiteral("B"), QStringLiteral("new"), QStringLiteral("2")));
    EXPECT_TRUE(folder.read("settings.ini").endsWith(bytes("tail=\xb9\r\nnew=2\r\n")));
}

TEST(IniFileTest, LineEndsOfOtherLinesAreKept) {
    TempFolder folder;
    // The lines end in LF, CR and CRLF in turn; rewriting y must keep each line's own end.
    const QString file = folder.write("settings.ini", QByteArray("[A]\nx=1\ry=2\r\n"));
    ASSERT_TRUE(writeValue(file, QStringLiteral("A"), QStringLiteral("y"), QStringLiteral("3")));
    EXPECT_EQ(folder.read("settings.ini"), QByteArray("[A]\nx=1\ry=3\r\n"));
}

// Three writers at once, each storing 40 keys of its own with one write per key.
TEST(IniFileTest, ConcurrentWritersLoseNoKey) {
    TempFolder folder;
    const QString file = folder.file("shared.ini");
    // There are three rounds. In each, three child processes run the ORVANE_TEST_WRITERS program
    // in ini-keys mode, each with its own key prefix. After every round, all 120 keys of that
    // round must read back with their index as the value.
    for (int round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<QProcess>> children;
        for (const char* prefix : {"a", "b", "c"}) {
            auto child = std::make_unique<QProcess>();
            child->setProcessChannelMode(QProcess::MergedChannels);
            child->start(QStringLiteral(ORVANE_TEST_WRITERS),
                         {QStringLiteral("ini-keys"), file, QString::fromLatin1(prefix) + QString::number(round)});
            children.push_back(std::move(child));
        }
        for (auto& child : children) {
            // Each child gets up to 120000 ms; because its channels are merged, a failing child's
            // whole output goes into the failure message.
            ASSERT_TRUE(child->waitForFinished(120000));
            EXPECT_EQ(child->exitCode(), 0) << child->readAll().toStdString();
        }
        for (const char* prefix : {"a", "b", "c"}) {
            for (int i = 0; i < 40; ++i) {
                const QString key = QString::fromLatin1(prefix) + QString::number(round) + QString::number(i);
                EXPECT_EQ(readValue(file, QStringLiteral("Keys"), key), QString::number(i)) << key.toStdString();
            }
        }
    }
    // Only shared.ini remains after all rounds, so no writer leaves a lock or temporary file
    // behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("shared.ini")});
}

TEST(IniFileTest, WriteWaitsForTheFileLockAndFailsWithoutIt) {
    TempFolder folder;
    const QString file = folder.write("settings.ini", gbkLines(kSample));
    {
        // Another writer holds the lock: the write gives up and changes nothing.
        files::FileLock other(file);
        // other holds the lock until the end of this block.
        ASSERT_TRUE(other.acquire());
        EXPECT_FALSE(writeValue(file, QStringLiteral("Main"), QStringLiteral("Width"), QStringLiteral("1")));
        EXPECT_EQ(folder.read("settings.ini"), gbkLines(kSample));
    }
    // Once other is gone, the same write succeeds.
    EXPECT_TRUE(writeValue(file, QStringLiteral("Main"), QStringLiteral("Width"), QStringLiteral("1")));
    EXPECT_EQ(readValue(file, QStringLiteral("Main"), QStringLiteral("Width")), QStringLiteral("1"));
}

// Whatever stands in a settings file's place that is no settings file reads as holding nothing, and
// no write replaces it.
TEST(IniFileTest, WhatIsNoSettingsFileReadsEmptyAndIsNeverWritten) {
    // The cases are a file of 100 MiB whose start is valid settings, symbolic links to /dev/zero
    // and /dev/urandom, a named pipe, and a folder. Each must read as empty and refuse the write,
    // and it must keep its kind, its link target and its modification time.
    TempFolder folder;
    const QByteArray head = gbkLines(kSample);
    const QString huge = folder.write("huge.ini", head);
    // resize grows the file to 100 MiB; its first bytes stay kSample, as checked at the end.
    QFile(huge).resize(100LL * 1024 * 1024);
    QFile::link(QStringLiteral("/dev/zero"), folder.file("zero.ini"));
    QFile::link(QStringLiteral("/dev/urandom"), folder.file("random.ini"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.file("pipe.ini")).constData(), 0600), 0);
    folder.makeFolder("folder.ini");
    for (const char* name : {"huge.ini", "zero.ini", "random.ini", "pipe.ini", "folder.ini"}) {
        SCOPED_TRACE(name);
        const QString file = folder.file(QString::fromLatin1(name));
        const QFileInfo before(file);
        EXPECT_EQ(readValue(file, QStringLiteral("Main"), QStringLiteral("Width")), QString());
        EXPECT_FALSE(writeValue(file, QStringLiteral("Main"), QStringLiteral("Width"), QStringLiteral("1")));
        const QFileInfo after(file);
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.symLinkTarget(), before.symLinkTarget());
        EXPECT_EQ(after.isDir(), before.isDir());
        EXPECT_EQ(after.lastModified(), before.lastModified());
    }
    EXPECT_EQ(QFileInfo(huge).size(), 100LL * 1024 * 1024);
    QFile in(huge);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.read(head.size()), head);
    // With QDir::System the listing holds the huge file, the two links and the pipe; the folder is
    // not listed because QDir::Dirs is not asked for. Four entries means no write left anything
    // beside them.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 4);
}

// Every reader refuses a settings file over the limit, so no write may make one: a change that would
// is refused before anything is written, and the file stays readable.
TEST(IniFileTest, WritesReachTheSizeLimitButNeverPassIt) {
    TempFolder folder;
    const QByteArray head = "[Main]\r\nKey=";
    const QByteArray end = "\r\n";
    // room is the number of value bytes that fit so that head, value and end together fill exactly
    // SettingsFileLimit bytes. The file starts with room - 1 bytes of value, one byte under the
    // limit.
    const qint64 room = files::SettingsFileLimit - head.size() - end.size();
    const QString file = folder.write("full.ini", head + QByteArray(room - 1, 'x') + end);
    const auto write = [&](qint64 length) {
        return storeValues(file, QStringLiteral("Main"), {{QStringLiteral("Key"), QString(length, QLatin1Char('y'))}});
    };

    // A value of room + 1 would put the file one byte over the limit, so it is refused before
    // anything is written. Adding [Other] would pass the limit as well, so that write fails too.
    EXPECT_EQ(write(room + 1), Stored::TooLarge);
    EXPECT_EQ(QFileInfo(file).size(), files::SettingsFileLimit - 1);
    EXPECT_FALSE(writeValue(file, QStringLiteral("Other"), QStringLiteral("K"), QStringLiteral("v")));
    // A value of exactly room brings the file to the limit, which is still allowed.
    EXPECT_EQ(write(room), Stored::Done);
    EXPECT_EQ(QFileInfo(file).size(), files::SettingsFileLimit);
    EXPECT_EQ(readValue(file, QStringLiteral("Main"), QStringLiteral("Key")).size(), room);
    EXPECT_FALSE(isTooLarge(file));

    // One byte more, put there by something else: refused whole, and told apart from an empty file.
    QFile(file).resize(files::SettingsFileLimit + 1);
    EXPECT_TRUE(isTooLarge(file));
    // Over the limit, the whole file reads as holding nothing; isTooLarge is what tells this case
    // apart from an empty file.
    EXPECT_EQ(readValue(file, QStringLiteral("Main"), QStringLiteral("Key")), QString());
    EXPECT_EQ(write(1), Stored::TooLarge);
    EXPECT_EQ(QFileInfo(file).size(), files::SettingsFileLimit + 1);
    // A missing file is not too large.
    EXPECT_FALSE(isTooLarge(folder.file("missing.ini")));
}

TEST(IniFileTest, LeadByteAtTheEndOfALineReadsAsOneReplacementCharacter) {
    TempFolder folder;
    // last holds a lead byte just before CRLF, next holds one whole two-byte character, and tail
    // ends the file on a lead byte. The byte after a lead byte is never taken as its second byte
    // when that byte is a line end or the end of the file.
    const QString file = folder.write("settings.ini", bytes("[A]\r\nlast=\xb9\r\nnext=\xb9\xdc\r\ntail=x\xb9"));
    EXPECT_EQ(readValue(file, QStringLiteral("A"), QStringLiteral("last")), QStringLiteral("\uFFFD"));
    EXPECT_EQ(readValue(file, QStringLiteral("A"), QStringLiteral("next")), QStringLiteral("管"));
    EXPECT_EQ(readValue(file, QStringLiteral("A"), QStringLiteral("tail")), QStringLiteral("x\uFFFD"));
}

TEST(IniFileTest, WriteThatCannotBeStoredFailsAndKeepsTheOldFile) {
    TempFolder folder;
    const QString file = folder.write("settings.ini", gbkLines(kSample));
    {
        // While the FileWritesFail guard is in scope the write must fail, leaving the old bytes
        // and no temporary file behind.
        testing::FileWritesFail failing;
        EXPECT_FALSE(writeValue(file, QStringLiteral("Main"), QStringLiteral("Width"), QStringLiteral("1")));
    }
    EXPECT_EQ(folder.read("settings.ini"), gbkLines(kSample));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("settings.ini")});
}

}  // namespace
}  // namespace orvane::ini
