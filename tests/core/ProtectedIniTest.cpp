/*
 * Tests INI-style reading and writing over a password-protected file whose plain content is GBK
 * text. The fixture points bare file names at a temporary folder, and it stores and reads plain
 * lines through `protectedfile` directly, so each test sees exactly what the functions under test
 * read or wrote. The read cases fix the matching rules: Latin case is ignored, keys and values are
 * trimmed, quotes are dropped and only the first matching section counts. The write cases fix
 * where new lines go and that untouched lines keep their bytes. Other tests cover writes that are
 * refused, a wrong password, path rewriting and folder creation.
 */
#include "account/ProtectedIni.h"

#include "protectedfile/ProtectedFile.h"
#include "support/TempFolder.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <ostream>

namespace orvane::core {
namespace {

using testing::TempFolder;

// Every store in this file uses this password, except where a test writes under "other" to
// simulate a wrong one.
const QString kPassword = QStringLiteral("账户文件口令");
// A default that no stored value equals, so a result shows whether the lookup fell back.
const QString kDefault = QStringLiteral("<默认>");

// Every line, the last included, gets a CRLF; the text is stored as GBK bytes, as the functions
// under test expect.
QByteArray plainOf(const QStringList& lines) {
    QString text;
    for (const QString& line : lines) text += line + QStringLiteral("\r\n");
    return text::toGbk(text);
}

// Each line is a trap for the reader. The key `口令` appears with an inner blank, with blanks around
// `=` and twice. The sample also has a comment, a quoted value, an indented header, a repeated
// `[Blank]`, `[admin]` after `[ADMIN]`, a line starting with `=`, a line without `=`, a padded key
// and nested brackets.
const QStringList kSample = {
    QStringLiteral("[ADMIN]"),      QStringLiteral("口 令=spaced"),
    QStringLiteral("Key=upper"),    QStringLiteral("口令 = abc"),
    QStringLiteral("a=b=c"),        QStringLiteral("blank=   "),
    QStringLiteral("padded=  v  "), QStringLiteral("口令=second"),
    QStringLiteral(";note=x"),      QStringLiteral("quoted=\"q \""),
    QStringLiteral("[Other]"),      QStringLiteral("x=1"),
    QStringLiteral(" [Blank] "),    QStringLiteral("y=2"),
    QStringLiteral("[Blank]"),      QStringLiteral("w=4"),
    QStringLiteral("[admin]"),      QStringLiteral("later=3"),
    QStringLiteral("[Second]"),     QStringLiteral("k=v"),
    QStringLiteral("=nokey"),       QStringLiteral("a line without a key"),
    QStringLiteral(" k =again"),    QStringLiteral("[a[b]]"),
    QStringLiteral("z=1"),
};

class ProtectedIniTest : public ::testing::Test {
protected:
    // Lets the bare-name test below resolve `account.dat` into this test's folder.
    void SetUp() override { setBareNameFolder(folder.path()); }

    // An `ASSERT` here returns only from `store`; the test body keeps running after a failed
    // write.
    void store(const QStringList& lines) { ASSERT_TRUE(protectedfile::write(path, kPassword, plainOf(lines))); }

    // Reads back with the same password and decodes the GBK text. The split leaves an empty entry
    // after the last CRLF, which `removeLast` drops. For example, "a\r\nb\r\n" splits to a, b, ""
    // and gives a, b. Empty text splits to one empty entry and gives an empty list.
    QStringList stored() {
        const protectedfile::ReadOutcome outcome = protectedfile::read(path, kPassword);
        EXPECT_EQ(outcome.result, protectedfile::OpenResult::Opened);
        const QString text = text::fromGbk(outcome.plain);
        EXPECT_TRUE(text.isEmpty() || text.endsWith(QStringLiteral("\r\n")));
        QStringList lines = text.split(QStringLiteral("\r\n"));
        lines.removeLast();
        return lines;
    }

    // The raw encrypted bytes, compared where a test demands that nothing at all changed.
    QByteArray storedBytes() { return folder.read("account.dat"); }

    TempFolder folder;
    // `folder` is declared before `path`, so it is built first and `path` can be taken from it.
    QString path = folder.file("account.dat");
};

struct ReadCase {
    const char* name;
    QString section;
    QString key;
    QString expected;
};

// gtest prints each parameter through this, showing the case name instead of a byte dump.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ProtectedIniReadTest : public ProtectedIniTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ProtectedIniReadTest, ReadsTheValue) {
    store(kSample);
    const ReadCase& c = GetParam();
    EXPECT_EQ(ReadProtectedIniValue(path, kPassword, c.section, c.key, kDefault), c.expected);
}

// Key `口令` matches the trimmed "口令 = abc" before "口令=second"; "口 令" with its inner blank is a
// different key. `later` lives only in the second, lower-case `[admin]`, so it is not found.
// `[Other]` ends at the indented " [Blank] ", so `y` is missing there. An empty key matches
// "=nokey".
INSTANTIATE_TEST_SUITE_P(
    Cases, ProtectedIniReadTest,
    ::testing::Values(
        ReadCase{"HeaderMatchedWithoutLatinCase", QStringLiteral("admin"), QStringLiteral("Key"),
                 QStringLiteral("upper")},
        ReadCase{"KeyMatchedWithoutLatinCase", QStringLiteral("ADMIN"), QStringLiteral("KEY"), QStringLiteral("upper")},
        ReadCase{"SpacedKeyIsAnotherKeyAndTheValueIsTrimmed", QStringLiteral("ADMIN"), QStringLiteral("口令"),
                 QStringLiteral("abc")},
        ReadCase{"ValueRunsToTheEndOfTheLine", QStringLiteral("ADMIN"), QStringLiteral("a"), QStringLiteral("b=c")},
        ReadCase{"BlankValueGivesTheDefault", QStringLiteral("ADMIN"), QStringLiteral("blank"), kDefault},
        ReadCase{"PaddedValueIsTrimmed", QStringLiteral("ADMIN"), QStringLiteral("padded"), QStringLiteral("v")},
        ReadCase{"QuotesAroundAValueAreDropped", QStringLiteral("ADMIN"), QStringLiteral("quoted"),
                 QStringLiteral("q ")},
        ReadCase{"CommentIsNoKey", QStringLiteral("ADMIN"), QStringLiteral(";note"), kDefault},
        ReadCase{"KeyAskedIsTrimmed", QStringLiteral("Other"), QStringLiteral(" x "), QStringLiteral("1")},
        ReadCase{"KeyOnlyInALaterSectionOfTheSameName", QStringLiteral("ADMIN"), QStringLiteral("later"), kDefault},
        ReadCase{"BlanksAroundTheHeaderAreNoPartOfTheName", QStringLiteral("Blank"), QStringLiteral("y"),
                 QStringLiteral("2")},
        ReadCase{"SectionEndsAtAnIndentedHeader", QStringLiteral("Other"), QStringLiteral("y"), kDefault},
        ReadCase{"PlainSection", QStringLiteral("Other"), QStringLiteral("x"), QStringLiteral("1")},
        ReadCase{"KeyOfAnotherSection", QStringLiteral("Other"), QStringLiteral("Key"), kDefault},
        ReadCase{"MissingSection", QStringLiteral("None"), QStringLiteral("x"), kDefault},
        ReadCase{"EmptyKeyMatchesALineStartingWithEquals", QStringLiteral("Second"), QString(),
                 QStringLiteral("nokey")}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// `second` matches `[Second]`, whose keys are k, the empty key of "=nokey" and the trimmed " k "
// in file order. The line without `=` adds nothing. For `Admin`, only the first `[ADMIN]` counts:
// duplicates stay, and the comment and `[admin]`'s `later` are left out.
TEST_F(ProtectedIniTest, ListsKeysOfTheFirstMatchingSectionInFileOrder) {
    store(kSample);
    // The stale entry shows the list is replaced, not added to.
    QStringList keys{QStringLiteral("stale")};
    ASSERT_TRUE(ReadProtectedIniKeys(path, kPassword, QStringLiteral("second"), keys));
    EXPECT_EQ(keys, (QStringList{QStringLiteral("k"), QString(), QStringLiteral("k")}));

    ASSERT_TRUE(ReadProtectedIniKeys(path, kPassword, QStringLiteral("Admin"), keys));
    EXPECT_EQ(keys, (QStringList{QStringLiteral("口 令"), QStringLiteral("Key"), QStringLiteral("口令"),
                                 QStringLiteral("a"), QStringLiteral("blank"), QStringLiteral("padded"),
                                 QStringLiteral("口令"), QStringLiteral("quoted")}));
}

// A missing section is still a success, with the list cleared.
TEST_F(ProtectedIniTest, KeysOfAMissingSectionAreAnEmptyList) {
    store(kSample);
    QStringList keys{QStringLiteral("stale")};
    EXPECT_TRUE(ReadProtectedIniKeys(path, kPassword, QStringLiteral("None"), keys));
    EXPECT_TRUE(keys.isEmpty());
}

// Names come trimmed and in their stored case, duplicates kept. "[a[b]]" yields "a[b", which runs
// from the first `[` to the first `]`.
TEST_F(ProtectedIniTest, ListsEverySectionHeaderByItsName) {
    store(kSample);
    QStringList names{QStringLiteral("stale")};
    ASSERT_TRUE(ReadProtectedIniSections(path, kPassword, names));
    EXPECT_EQ(names, (QStringList{QStringLiteral("ADMIN"), QStringLiteral("Other"), QStringLiteral("Blank"),
                                  QStringLiteral("Blank"), QStringLiteral("admin"), QStringLiteral("Second"),
                                  QStringLiteral("a[b")}));
}

// None of the three reads creates the file, unlike the delete on a missing file further down.
TEST_F(ProtectedIniTest, ListsOfAMissingFileFailAndLeaveTheListAlone) {
    QStringList list{QStringLiteral("kept")};
    EXPECT_FALSE(ReadProtectedIniKeys(path, kPassword, QStringLiteral("ADMIN"), list));
    EXPECT_FALSE(ReadProtectedIniSections(path, kPassword, list));
    EXPECT_EQ(list, QStringList{QStringLiteral("kept")});
    EXPECT_EQ(ReadProtectedIniValue(path, kPassword, QStringLiteral("ADMIN"), QStringLiteral("Key"), kDefault),
              kDefault);
    EXPECT_FALSE(QFileInfo::exists(path));
}

struct WriteCase {
    const char* name;
    QStringList before;
    QString section;
    QString key;
    QString value;
    QStringList after;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class ProtectedIniWriteTest : public ProtectedIniTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(ProtectedIniWriteTest, PlacesTheLine) {
    const WriteCase& c = GetParam();
    store(c.before);
    ASSERT_TRUE(WriteProtectedIniValue(path, kPassword, c.section, c.key, c.value));
    EXPECT_EQ(stored(), c.after);
}

const QStringList kTwoSections = {
    QStringLiteral("[甲]"), QStringLiteral("口令 = abc"), QStringLiteral(""),
    QStringLiteral("[乙]"), QStringLiteral("k=1"),        QStringLiteral(""),
};

// Takes the list by value and returns the changed copy. It either overwrites the line at `at` or
// inserts before it; for example, inserting at 2 in `kTwoSections` places a line between "口令 =
// abc" and the blank line.
QStringList with(QStringList lines, qsizetype at, const QString& line, bool replace = false) {
    if (replace) {
        lines[at] = line;
    } else {
        lines.insert(at, line);
    }
    return lines;
}

// A replaced key keeps its stored spelling and loses the blanks around `=`. A new key in `乙` goes
// at index 5, after k=1 and before the trailing blank line. Only the first case-blind match of a
// key is rewritten. A missing section is added after every existing line, with its name and key
// trimmed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProtectedIniWriteTest,
    ::testing::Values(
        WriteCase{"ReplaceKeepsTheStoredKeyName", kTwoSections, QStringLiteral("甲"), QStringLiteral("口令"),
                  QStringLiteral("new"), with(kTwoSections, 1, QStringLiteral("口令=new"), true)},
        // Blanks at its ends would be trimmed on reading: the value is quoted so it reads back whole.
        WriteCase{"ValueIsWrittenSoItReadsBackWhole", kTwoSections, QStringLiteral("甲"), QStringLiteral("口令"),
                  QStringLiteral(" new "), with(kTwoSections, 1, QStringLiteral("口令=\" new \""), true)},
        WriteCase{"NewKeyGoesAfterTheLastKeyOfItsSection", kTwoSections, QStringLiteral("甲"), QStringLiteral("新"),
                  QStringLiteral("v"), with(kTwoSections, 2, QStringLiteral("新=v"))},
        WriteCase{"NewKeyInTheLastSectionGoesBeforeItsBlankLines", kTwoSections, QStringLiteral("乙"),
                  QStringLiteral("新"), QStringLiteral("v"), with(kTwoSections, 5, QStringLiteral("新=v"))},
        WriteCase{"SectionMatchedWithoutLatinCase",
                  {QStringLiteral("[Admin]"), QStringLiteral("Key=1")},
                  QStringLiteral("ADMIN"),
                  QStringLiteral("Key"),
                  QStringLiteral("2"),
                  {QStringLiteral("[Admin]"), QStringLiteral("Key=2")}},
        WriteCase{"KeyMatchedWithoutLatinCaseKeepsItsStoredName",
                  {QStringLiteral("[Admin]"), QStringLiteral("key=1"), QStringLiteral("KEY=3")},
                  QStringLiteral("Admin"),
                  QStringLiteral("Key"),
                  QStringLiteral("2"),
                  {QStringLiteral("[Admin]"), QStringLiteral("key=2"), QStringLiteral("KEY=3")}},
        WriteCase{"MissingSectionIsAppendedWithTrimmedNames", kTwoSections, QStringLiteral(" 丙"), QStringLiteral("k "),
                  QStringLiteral("v"), kTwoSections + QStringList{QStringLiteral("[丙]"), QStringLiteral("k=v")}}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

// Creating the file writes just the header and the key line.
TEST_F(ProtectedIniTest, WriteCreatesAMissingFileWithTwoLines) {
    ASSERT_TRUE(WriteProtectedIniValue(path, kPassword, QStringLiteral("管理员"), QStringLiteral("口令"),
                                       QStringLiteral("d41d8cd9")));
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("[管理员]"), QStringLiteral("口令=d41d8cd9")}));
}

// Blank means empty or only spaces; a blank section, key, value or file path each refuses the
// write, and the stored bytes stay identical.
TEST_F(ProtectedIniTest, BlankArgumentsRefuseTheWriteAndLeaveTheFileAlone) {
    store(kTwoSections);
    const QByteArray before = storedBytes();
    const QString blanks[] = {QString(), QStringLiteral("   ")};
    for (const QString& blank : blanks) {
        EXPECT_FALSE(WriteProtectedIniValue(path, kPassword, blank, QStringLiteral("k"), QStringLiteral("v")));
        EXPECT_FALSE(WriteProtectedIniValue(path, kPassword, QStringLiteral("甲"), blank, QStringLiteral("v")));
        EXPECT_FALSE(WriteProtectedIniValue(path, kPassword, QStringLiteral("甲"), QStringLiteral("k"), blank));
        // A non-const copy, because the path parameter can be rewritten by the call, as the
        // bare-name and separator tests show.
        QString blankFile = blank;
        EXPECT_FALSE(WriteProtectedIniValue(blankFile, kPassword, QStringLiteral("甲"), QStringLiteral("k"),
                                            QStringLiteral("v")));
    }
    EXPECT_EQ(storedBytes(), before);
}

// Lines no write is about keep their bytes: their own line ends, bytes that are no GBK, comments,
// blank lines and a last line without its line end.
TEST_F(ProtectedIniTest, WritesKeepEveryOtherLineByteForByte) {
    // The stored text mixes LF, CRLF and a bare CR line end. It also holds a comment, two bytes
    // that are not valid GBK and a blank line, and its last line lacks an end. The length 10
    // covers exactly the raw bytes "\xff\x80=raw\r\n\r\n".
    const QByteArray before = text::toGbk(QStringLiteral("; 账户\n[管理员]\r\n口令=old\n")) +
                              QByteArray("\xff\x80=raw\r\n\r\n", 10) +
                              text::toGbk(QStringLiteral("[用户]\r所属分类=用户"));
    // Written through `protectedfile` directly so no INI function touches the starting bytes.
    ASSERT_TRUE(protectedfile::write(path, kPassword, before));

    // The replaced line keeps its own LF ending.
    ASSERT_TRUE(WriteProtectedIniValue(path, kPassword, QStringLiteral("管理员"), QStringLiteral("口令"),
                                       QStringLiteral("new")));
    // The new key follows the last line, which has no line end; a CRLF is added to that line and
    // to the new one. The bare CR after `[用户]` still separates lines.
    ASSERT_TRUE(WriteProtectedIniValue(path, kPassword, QStringLiteral("用户"), QStringLiteral("保存口令"),
                                       QStringLiteral("真")));
    const QByteArray expected = text::toGbk(QStringLiteral("; 账户\n[管理员]\r\n口令=new\n")) +
                                QByteArray("\xff\x80=raw\r\n\r\n", 10) +
                                text::toGbk(QStringLiteral("[用户]\r所属分类=用户\r\n保存口令=真\r\n"));
    EXPECT_EQ(protectedfile::read(path, kPassword).plain, expected);
}

// A write must not be able to add lines, sections or keys of its own, nor store a text other than
// the one asked for; several values are written all or none.
TEST_F(ProtectedIniTest, WritesThatCouldNotBeReadBackAsWrittenAreRefused) {
    // Each refused entry would read back differently from what was asked. One value carries a CRLF
    // and a new section. A section holds `]`, a key holds `=`, a key starts with the comment mark
    // `;`, and a value and a section hold a character outside GBK.
    store(kTwoSections);
    const QByteArray before = storedBytes();
    const QString v = QStringLiteral("v");
    const ProtectedIniEntry refused[] = {
        {QStringLiteral("丙"), QStringLiteral("口令"), QStringLiteral("x\r\n[分类信息]\r\n用户=真")},
        {QStringLiteral("a]b"), QStringLiteral("k"), v},
        {QStringLiteral("丙"), QStringLiteral("k=x"), v},
        {QStringLiteral("丙"), QStringLiteral(";k"), v},
        {QStringLiteral("丙"), QStringLiteral("k"), QStringLiteral("\U0001F600")},
        {QStringLiteral("\U0001F600"), QStringLiteral("k"), v},
    };
    for (const ProtectedIniEntry& e : refused) {
        EXPECT_FALSE(WriteProtectedIniValue(path, kPassword, e.section, e.key, e.value)) << e.value.toStdString();
        // The first entry is valid, so the refused call together with the unchanged bytes below
        // shows nothing is written unless every entry is.
        EXPECT_FALSE(writeProtectedIniValues(path, kPassword, {{QStringLiteral("甲"), QStringLiteral("ok"), v}, e}));
        EXPECT_EQ(addProtectedIniSection(path, kPassword, e.section, {{e.key, e.value}}), SectionChange::Failed);
    }
    EXPECT_EQ(storedBytes(), before);
}

// An account file an earlier version wrote: its users, categories and digests read as they did,
// and a write changes nothing but the line it is about.
TEST_F(ProtectedIniTest, AccountFileOfAnEarlierVersionReadsAndKeepsItsLines) {
    // A stored account file from the test data folder, read as raw bytes into this test's folder.
    QFile fixture(QStringLiteral(ORVANE_TEST_DATA "/account/sysdl-argon2id.dat"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    folder.write("account.dat", fixture.readAll());
    const QString password = QStringLiteral("qotvam");
    // The plain lines the stored file is expected to hold, in order.
    const QStringList lines = {QStringLiteral("[分类信息]"),
                               QStringLiteral("管理员=真"),
                               QStringLiteral("用户=假"),
                               QStringLiteral("[管理员]"),
                               QStringLiteral("口令=25e4ee4e9229397b6b17776bfceaf8e7"),
                               QStringLiteral("所属分类=管理员"),
                               QStringLiteral("[用户]"),
                               QStringLiteral("口令=63e780c3f321d13109c71bf81805476e"),
                               QStringLiteral("所属分类=用户")};

    QStringList names;
    ASSERT_TRUE(ReadProtectedIniSections(path, password, names));
    EXPECT_EQ(names, (QStringList{QStringLiteral("分类信息"), QStringLiteral("管理员"), QStringLiteral("用户")}));
    // `names` is reused; the call replaces the section names with the keys.
    ASSERT_TRUE(ReadProtectedIniKeys(path, password, QStringLiteral("分类信息"), names));
    EXPECT_EQ(names, (QStringList{QStringLiteral("管理员"), QStringLiteral("用户")}));
    EXPECT_EQ(ReadProtectedIniValue(path, password, QStringLiteral("用户"), QStringLiteral("口令")),
              QStringLiteral("63e780c3f321d13109c71bf81805476e"));

    // The new key goes at index 6, after the last key of `[管理员]` and before `[用户]`.
    ASSERT_TRUE(WriteProtectedIniValue(path, password, QStringLiteral("管理员"), QStringLiteral("保存口令"),
                                       QStringLiteral("真")));
    EXPECT_EQ(protectedfile::read(path, password).plain, plainOf(with(lines, 6, QStringLiteral("保存口令=真"))));
    // Deleting `[用户]` drops its header and both keys, which leaves the first six lines plus the
    // inserted one.
    ASSERT_TRUE(DeleteProtectedIniSection(path, password, QStringLiteral("用户")));
    EXPECT_EQ(protectedfile::read(path, password).plain,
              plainOf(with(lines.mid(0, 6), 6, QStringLiteral("保存口令=真"))));
}

// Deleting takes the header, its keys and the blank line after them; the indented "  [丙]  " header
// is kept verbatim.
TEST_F(ProtectedIniTest, DeleteRemovesTheSectionAndItsBlankLines) {
    store({QStringLiteral("[甲]"), QStringLiteral("a=1"), QStringLiteral(""), QStringLiteral("[乙]"),
           QStringLiteral("b=2"), QStringLiteral(""), QStringLiteral("  [丙]  "), QStringLiteral("c=3")});
    ASSERT_TRUE(DeleteProtectedIniSection(path, kPassword, QStringLiteral("乙")));
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("[甲]"), QStringLiteral("a=1"), QStringLiteral(""),
                                     QStringLiteral("  [丙]  "), QStringLiteral("c=3")}));
    ASSERT_TRUE(DeleteProtectedIniSection(path, kPassword, QStringLiteral("甲")));
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("  [丙]  "), QStringLiteral("c=3")}));
}

// Names match without Latin case, but only the first matching section is removed.
TEST_F(ProtectedIniTest, DeleteRemovesOnlyTheFirstSectionOfTheName) {
    store({QStringLiteral("[User]"), QStringLiteral("a=1"), QStringLiteral("[user]"), QStringLiteral("b=2")});
    ASSERT_TRUE(DeleteProtectedIniSection(path, kPassword, QStringLiteral("USER")));
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("[user]"), QStringLiteral("b=2")}));
}

// "[甲]" with brackets is not the name `甲`, so nothing matches.
TEST_F(ProtectedIniTest, DeletingAMissingSectionFailsAndChangesNothing) {
    store(kTwoSections);
    const QByteArray before = storedBytes();
    EXPECT_FALSE(DeleteProtectedIniSection(path, kPassword, QStringLiteral("丙")));
    EXPECT_FALSE(DeleteProtectedIniSection(path, kPassword, QStringLiteral("[甲]")));
    EXPECT_EQ(storedBytes(), before);
}

// Unlike the reads, this delete creates the file it failed to find, leaving a protected file with
// no lines.
TEST_F(ProtectedIniTest, DeleteOnAMissingFileLeavesAnEmptyFile) {
    EXPECT_FALSE(DeleteProtectedIniSection(path, kPassword, QStringLiteral("甲")));
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(stored().isEmpty());
}

// A section is added only when no section the listing shows has its name in any Latin case.
TEST_F(ProtectedIniTest, AddingASectionRefusesANameTheFileListsAlready) {
    // The indented " [Zed] " is listed as `Zed`, so both `zed` and `ZED` count as taken.
    const QStringList lines = {QStringLiteral("[分类信息]"), QStringLiteral("用户=假"), QStringLiteral(" [Zed] "),
                               QStringLiteral("口令=1")};
    for (const QString& taken : {QStringLiteral("zed"), QStringLiteral("ZED"), QStringLiteral("分类信息")}) {
        // Stored afresh on each pass, so each refusal is compared against untouched bytes.
        store(lines);
        const QByteArray before = storedBytes();
        EXPECT_EQ(addProtectedIniSection(path, kPassword, taken, {{QStringLiteral("口令"), QStringLiteral("2")}}),
                  SectionChange::Exists)
            << taken.toStdString();
        EXPECT_EQ(storedBytes(), before);
    }
    // The entry whose value is only a blank is left out, so only "口令=2" follows the new header.
    EXPECT_EQ(addProtectedIniSection(
                  path, kPassword, QStringLiteral("zed2"),
                  {{QStringLiteral("口令"), QStringLiteral("2")}, {QStringLiteral("所属分类"), QStringLiteral(" ")}}),
              SectionChange::Done);
    EXPECT_EQ(stored(), lines + QStringList({QStringLiteral("[zed2]"), QStringLiteral("口令=2")}));

    // With a file the password cannot open, the result is `Failed`, neither `Exists` nor `Done`.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(protectedfile::write(path, QStringLiteral("other"), plainOf(lines)));
    EXPECT_EQ(
        addProtectedIniSection(path, kPassword, QStringLiteral("new"), {{QStringLiteral("k"), QStringLiteral("v")}}),
        SectionChange::Failed);
}

// `Missing` means the file opened but held no such section; `Failed` here comes from the wrong
// password.
TEST_F(ProtectedIniTest, RemovingASectionTellsAMissingOneFromAFailure) {
    store(kTwoSections);
    EXPECT_EQ(removeProtectedIniSection(path, kPassword, QStringLiteral("丙")), SectionChange::Missing);
    EXPECT_EQ(removeProtectedIniSection(path, kPassword, QStringLiteral("甲")), SectionChange::Done);
    EXPECT_EQ(removeProtectedIniSection(path, kPassword, QStringLiteral("甲")), SectionChange::Missing);
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(protectedfile::write(path, QStringLiteral("other"), plainOf(kTwoSections)));
    EXPECT_EQ(removeProtectedIniSection(path, kPassword, QStringLiteral("乙")), SectionChange::Failed);
}

// Under a wrong password every read falls back or fails and every change fails, with the stored
// bytes left exactly as they were.
TEST_F(ProtectedIniTest, FileUnderAnotherPasswordIsNeverTouched) {
    ASSERT_TRUE(protectedfile::write(path, QStringLiteral("other"), plainOf(kTwoSections)));
    const QByteArray before = storedBytes();

    EXPECT_EQ(ReadProtectedIniValue(path, kPassword, QStringLiteral("乙"), QStringLiteral("k"), kDefault), kDefault);
    QStringList list{QStringLiteral("kept")};
    EXPECT_FALSE(ReadProtectedIniKeys(path, kPassword, QStringLiteral("乙"), list));
    EXPECT_FALSE(ReadProtectedIniSections(path, kPassword, list));
    EXPECT_EQ(list, QStringList{QStringLiteral("kept")});
    EXPECT_FALSE(
        WriteProtectedIniValue(path, kPassword, QStringLiteral("乙"), QStringLiteral("k"), QStringLiteral("2")));
    EXPECT_FALSE(DeleteProtectedIniSection(path, kPassword, QStringLiteral("乙")));
    EXPECT_EQ(storedBytes(), before);
}

// The caller's file name is rewritten to its full path in the bare-name folder.
TEST_F(ProtectedIniTest, BareFileNameLandsInTheBareNameFolder) {
    QString file = QStringLiteral("account.dat");
    ASSERT_TRUE(
        WriteProtectedIniValue(file, kPassword, QStringLiteral("甲"), QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_EQ(file, folder.path() + QStringLiteral("/account.dat"));
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("[甲]"), QStringLiteral("k=v")}));
}

// The doubled slash is collapsed in the caller's string, which then equals the fixture path.
TEST_F(ProtectedIniTest, DoubledSeparatorsAreCollapsedInTheCallersPath) {
    store(kTwoSections);
    QString file = folder.path() + QStringLiteral("//account.dat");
    EXPECT_EQ(ReadProtectedIniValue(file, kPassword, QStringLiteral("乙"), QStringLiteral("k")), QStringLiteral("1"));
    EXPECT_EQ(file, path);
}

// Creates both missing levels; a second call on an existing folder and a trailing slash both
// succeed.
TEST_F(ProtectedIniTest, EnsureDirectoryPathCreatesTheMissingLevels) {
    const QString base = folder.makeFolder("A");
    const QString target = base + QStringLiteral("/B/C");
    EXPECT_TRUE(EnsureDirectoryPath(target));
    EXPECT_TRUE(QFileInfo(target).isDir());
    EXPECT_TRUE(EnsureDirectoryPath(target));
    EXPECT_TRUE(EnsureDirectoryPath(base + QStringLiteral("/D/")));
    EXPECT_TRUE(QFileInfo(base + QStringLiteral("/D")).isDir());
}

// An empty level between slashes fails without creating `y`, and a regular file in place of a
// folder fails too.
TEST_F(ProtectedIniTest, EnsureDirectoryPathFailsOnAnEmptyLevelOrAFileInTheWay) {
    EXPECT_FALSE(EnsureDirectoryPath(folder.path() + QStringLiteral("/x//y")));
    EXPECT_FALSE(QFileInfo::exists(folder.path() + QStringLiteral("/x/y")));
    folder.write("file", "not a folder");
    EXPECT_FALSE(EnsureDirectoryPath(folder.path() + QStringLiteral("/file/sub")));
}

}  // namespace
}  // namespace orvane::core
