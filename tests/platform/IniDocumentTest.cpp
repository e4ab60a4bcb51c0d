/*
 * Tests Document, which holds INI text in memory, reads values by section and key, and edits them
 * while every untouched byte keeps its value. It also tests ValueLookup and the static
 * Document::valueIn and Document::withValues, which work directly on the bytes. The reading cases
 * run against kSample through all of these paths, both in GBK and in UTF-16LE with a byte-order
 * mark, and every path must agree. The editing cases build a Document with fromBytes, change it
 * with setValue or removeSection, and compare toBytes with exact expected bytes. A refused edit
 * must leave toBytes exactly as it was.
 */
#include "ini/IniDocument.h"

#include "text/Gbk.h"

#include <gtest/gtest.h>

#include <QStringEncoder>

#include <functional>
#include <optional>
#include <ostream>

namespace orvane::ini {
namespace {

// Encodes UTF-8 source text as the GBK bytes that the documents are read from.
QByteArray gbk(const char* utf8) { return text::toGbk(QString::fromUtf8(utf8)); }

// GBK names, names in other Latin cases, duplicates, comments, blank lines inside a section, and a
// last line without its line end.
const QByteArray kSample =
    gbk("; 注释=不是键\r\n"
        "[管理员]\r\n"
        "口令=abc\r\n"
        "口令=dup\r\n"
        "Key=1\r\n"
        "\r\n"
        "; key=commented\r\n"
        "after=blank\r\n"
        "empty=\r\n"
        "[Admin]\r\n"
        "  name = 张三 \r\n"
        "[管理员]\r\n"
        "later=x\r\n"
        "[带]括号]后文\r\n"
        "[无右括号=键\r\n"
        "\t 引号 = ' 保留 ' \r"
        "[末]\n"
        "last=无换行");

// expected is std::nullopt where the key must be absent, which keeps that case apart from
// EmptyValueIsThere, where the key exists with an empty value.
struct ReadCase {
    const char* name;
    const char* section;
    const char* key;
    std::optional<QString> expected;
};

// Lets gtest print a failing case by its name instead of dumping the raw struct.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class IniDocumentReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniDocumentReadTest, FindsTheValue) {
    const ReadCase& c = GetParam();
    // The same lookup runs four ways, and all four must give the same answer: on a parsed
    // Document, through valueIn on the GBK bytes, through a ValueLookup, and through valueIn on a
    // UTF-16LE copy.
    EXPECT_EQ(Document::fromBytes(kSample).value(QString::fromUtf8(c.section), QString::fromUtf8(c.key)), c.expected);
    // The lookup in the bytes gives the same, in GBK and in UTF-16LE.
    EXPECT_EQ(Document::valueIn(kSample, QString::fromUtf8(c.section), QString::fromUtf8(c.key)), c.expected);
    EXPECT_EQ(ValueLookup(kSample).value(QString::fromUtf8(c.section), QString::fromUtf8(c.key)), c.expected);
    QStringEncoder utf16(QStringEncoder::Utf16LE);
    // The UTF-16LE copy is made by decoding kSample with GbkDecoder and encoding the result again,
    // with FF FE in front. Both inputs therefore hold the same characters.
    const QByteArray wide = QByteArray("\xFF\xFE", 2) + QByteArray(utf16.encode(text::GbkDecoder().decode(kSample)));
    EXPECT_EQ(Document::valueIn(wide, QString::fromUtf8(c.section), QString::fromUtf8(c.key)), c.expected);
}

// Together these cases fix the reading rules. Only the first section of a name counts, and the
// first of two duplicate keys wins. A header ends at its first ], so "[带]括号]后文" opens 带. A "["
// line without ] is an ordinary key line, and a lone CR ends a line. One pair of outer quotes is
// removed while the blanks inside it stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniDocumentReadTest,
    ::testing::Values(ReadCase{"GbkNames", "管理员", "口令", QStringLiteral("abc")},
                      ReadCase{"KeyInCapitals", "管理员", "KEY", QStringLiteral("1")},
                      ReadCase{"KeyInSmallLetters", "管理员", "key", QStringLiteral("1")},
                      ReadCase{"SectionAndKeyInOtherCases", "ADMIN", "NAME", QStringLiteral("张三")},
                      ReadCase{"SectionRunsOnPastABlankLineAndAComment", "管理员", "after", QStringLiteral("blank")},
                      ReadCase{"CommentIsNoKey", "管理员", "; key", std::nullopt},
                      ReadCase{"EmptyValueIsThere", "管理员", "empty", QString()},
                      ReadCase{"MissingKey", "管理员", "none", std::nullopt},
                      ReadCase{"KeyOfALaterSectionOfTheSameName", "管理员", "later", std::nullopt},
                      ReadCase{"LastLineWithoutItsLineEnd", "末", "last", QStringLiteral("无换行")},
                      ReadCase{"MissingSection", "无", "口令", std::nullopt},
                      ReadCase{"SectionNameEndsAtItsFirstBracket", "带", "[无右括号", QStringLiteral("键")},
                      ReadCase{"OnePairOfQuotesGoesAndTheBlanksInsideStay", "带", "引号", QStringLiteral(" 保留 ")},
                      ReadCase{"AHeaderWithoutItsBracketIsNoHeader", "无右括号", "引号", std::nullopt}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// sections() lists every header in file order with duplicates kept, so 管理员 appears twice. keys()
// reads only the first section of a name, keeps the duplicate 口令, and skips the blank line and the
// comment. hasSection ignores outer blanks and ASCII case.
TEST(IniDocumentTest, ListsSectionsAndTheKeysOfTheFirstSectionOfAName) {
    const Document doc = Document::fromBytes(kSample);
    EXPECT_EQ(doc.sections(), (QStringList{QStringLiteral("管理员"), QStringLiteral("Admin"), QStringLiteral("管理员"),
                                           QStringLiteral("带"), QStringLiteral("末")}));
    EXPECT_EQ(doc.keys(QStringLiteral("管理员")),
              (QStringList{QStringLiteral("口令"), QStringLiteral("口令"), QStringLiteral("Key"),
                           QStringLiteral("after"), QStringLiteral("empty")}));
    EXPECT_EQ(doc.keys(QStringLiteral("admin")), QStringList{QStringLiteral("name")});
    EXPECT_TRUE(doc.keys(QStringLiteral("无")).isEmpty());
    EXPECT_TRUE(doc.hasSection(QStringLiteral(" ADMIN ")));
    EXPECT_FALSE(doc.hasSection(QStringLiteral("无")));
}

// The one pass over all values finds what value() finds, name by name, and nothing else.
TEST(IniDocumentTest, EachValueVisitedIsTheOneValueReadsAndNoOtherIs) {
    // The appended [ADMIN] and second [末] repeat earlier section names, so their values must not
    // be visited. Each section-and-key pair is visited once, with the value that value() returns.
    const Document doc = Document::fromBytes(kSample + gbk("\r\n[ADMIN]\r\nname=later\r\n[末]\r\nlast=again"));
    QStringList visited;
    doc.forEachValue([&](const QString& section, const QString& key, const QString& value) {
        visited << section + QLatin1Char('/') + key + QLatin1Char('=') + value;
        EXPECT_EQ(doc.value(section, key), value) << visited.last().toStdString();
    });
    // Names come out as first stored, Admin rather than ADMIN, and in file order. The second 口令
    // and the value later=x of the second 管理员 never appear.
    EXPECT_EQ(visited, (QStringList{QStringLiteral("管理员/口令=abc"), QStringLiteral("管理员/Key=1"),
                                    QStringLiteral("管理员/after=blank"), QStringLiteral("管理员/empty="),
                                    QStringLiteral("Admin/name=张三"), QStringLiteral("带/[无右括号=键"),
                                    QStringLiteral("带/引号= 保留 "), QStringLiteral("末/last=无换行")}));
}

TEST(IniDocumentTest, UnchangedDocumentGivesBackItsBytes) {
    // The inputs cover a lone CR used as a line end, a last line with no line end, bytes that
    // decode to no GBK character, and UTF-16LE text behind FF FE. The explicit lengths keep the
    // NUL bytes inside the UTF-16LE sample. Each input must come back byte for byte.
    const QByteArray inputs[] = {
        kSample,
        QByteArray(),
        gbk("[a]\nk=v\n"),
        gbk("[a]\rk=v\r\n\r\nx"),
        QByteArray("[\xff]\r\nk=\x81\r\n", 11),
        QByteArray("\xFF\xFE[\0a\0]\0\r\0\n\0", 12),
    };
    for (const QByteArray& bytes : inputs) {
        EXPECT_EQ(Document::fromBytes(bytes).toBytes(), bytes) << bytes.toHex().toStdString();
    }
}

// edit returns whether the change was accepted; the test asserts that it was before it compares
// any bytes.
struct EditCase {
    const char* name;
    QByteArray before;
    std::function<bool(Document&)> edit;
    QByteArray after;
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class IniDocumentEditTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(IniDocumentEditTest, ChangesOnlyTheLinesItIsAbout) {
    const EditCase& c = GetParam();
    Document doc = Document::fromBytes(c.before);
    ASSERT_TRUE(c.edit(doc));
    EXPECT_EQ(doc.toBytes(), c.after);
}

// section, key and value are captured by value and turned into QString only when the edit runs.
std::function<bool(Document&)> set(const char* section, const char* key, const char* value) {
    return [=](Document& doc) {
        return doc.setValue(QString::fromUtf8(section), QString::fromUtf8(key), QString::fromUtf8(value));
    };
}

std::function<bool(Document&)> remove(const char* section) {
    return [=](Document& doc) { return doc.removeSection(QString::fromUtf8(section)); };
}

// The replaced line takes the new value but keeps the stored key spelling, and loses its outer
// blanks. A new key goes after the last key of its section, ahead of that section's blank lines.
// When the last line has no line end, CRLF is added to it and the new lines end in CRLF. A removed
// section also takes the blank and comment lines that follow it, up to the next header.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniDocumentEditTest,
    ::testing::Values(EditCase{"ReplacedLineKeepsItsLineEnd", gbk("[用户]\nk=1\nx=2"), set("用户", "k", "新"),
                               gbk("[用户]\nk=新\nx=2")},
                      EditCase{"ReplacedLineKeepsTheStoredKeyName", gbk("[A]\r\n  KEY = 1\r\n"), set("a", "key", "2"),
                               gbk("[A]\r\nKEY=2\r\n")},
                      EditCase{"NewKeyGoesBeforeTheBlankLinesOfItsSection", gbk("[a]\r\nk=1\r\n\r\n[b]\r\n"),
                               set("a", "n", "v"), gbk("[a]\r\nk=1\r\nn=v\r\n\r\n[b]\r\n")},
                      EditCase{"NewSectionAfterALastLineWithoutItsLineEnd", gbk("[a]\nk=1"), set("乙", "n", "v"),
                               gbk("[a]\nk=1\r\n[乙]\r\nn=v\r\n")},
                      EditCase{"NewKeyAfterALastLineWithoutItsLineEnd", gbk("[a]\rk=1"), set("A", "n", "v"),
                               gbk("[a]\rk=1\r\nn=v\r\n")},
                      EditCase{"BytesThatAreNoGbkStayOnOtherLines", QByteArray("[a]\r\nk=\xff\r\n", 10),
                               set("a", "n", "v"), QByteArray("[a]\r\nk=\xff\r\nn=v\r\n", 15)},
                      EditCase{"RemovedSectionTakesItsBlankLinesAndComments",
                               gbk("[甲]\r\na=1\r\n [乙] \r\nb=2\r\n\r\n; c\r\n[丙]\r\nc=3"), remove("乙"),
                               gbk("[甲]\r\na=1\r\n[丙]\r\nc=3")},
                      EditCase{"RemovedLastSectionWithoutItsLineEnd", gbk("[甲]\na=1\n[User]\nb=2"), remove("USER"),
                               gbk("[甲]\na=1\n")},
                      EditCase{"OnlyTheFirstSectionOfTheNameIsRemoved", gbk("[u]\r\na=1\r\n[U]\r\nb=2\r\n"),
                               remove("u"), gbk("[U]\r\nb=2\r\n")}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

// The write that takes apart only the section it changes leaves the same bytes as one that takes
// the whole text apart.
TEST(IniDocumentTest, WritingIntoTheBytesGivesWhatTheWholeDocumentGives) {
    QStringEncoder utf16(QStringEncoder::Utf16LE);
    const QByteArray wide = QByteArray("\xFF\xFE", 2) + QByteArray(utf16.encode(text::GbkDecoder().decode(kSample)));
    // The last text has the FF FE pair in the middle rather than at the start, and it holds two
    // [a] sections.
    const QByteArray texts[] = {kSample, wide, QByteArray(), gbk("last=无换行"),
                                QByteArray("k=1\r\n\xFF\xFE[a]\r\n[a]\r\nx=1", 20)};
    // 新节 exists in none of the texts, so the write adds a new section. "[无右括号" is never a header,
    // so 无右括号 is a missing section too.
    const char* writes[][2] = {
        {"管理员", "口令"},   // the first of two sections of the name, with a duplicate key
        {"管理员", "later"},  // only in the second section of the name: added to the first
        {"ADMIN", "NAME"},   {"带", "新"}, {"无右括号", "键"}, {"末", "last"}, {"末", "新"}, {"新节", "键"}, {"a", "x"},
    };
    for (const QByteArray& before : texts) {
        for (const auto& [section, key] : writes) {
            SCOPED_TRACE(before.toHex().toStdString() + " " + section + " " + key);
            // Each write changes two keys in one section: the named key gets a value with a
            // trailing blank, and 另 is usually new.
            const QList<std::pair<QString, QString>> values = {{QString::fromUtf8(key), QStringLiteral("值 ")},
                                                               {QStringLiteral("另"), QStringLiteral("2")}};
            Document whole = Document::fromBytes(before);
            for (const auto& [k, v] : values) ASSERT_TRUE(whole.setValue(QString::fromUtf8(section), k, v));
            // withValues works only on the section it changes, yet it must leave exactly the bytes
            // that setValue gives when applied one by one to the whole parsed document.
            EXPECT_EQ(Document::withValues(before, QString::fromUtf8(section), values), whole.toBytes());
        }
    }
}

TEST(IniDocumentTest, EveryValueReadsBackWhole) {
    // These values have outer blanks, tabs or quote marks that the read rules would strip if the
    // value were written bare. setValue must store each value, in an existing key and in a new
    // section b, in a form that reads back unchanged.
    const char* values[] = {"/home/u/程序 ", " lead",     "\ttab\t", "\"quoted\"", "'single'", "\"",
                            "\"\"",          "a \"b\" c", "plain"};
    for (const char* value : values) {
        Document doc = Document::fromBytes(gbk("[a]\r\nk=old\r\n"));
        ASSERT_TRUE(doc.setValue(QStringLiteral("a"), QStringLiteral("k"), QString::fromUtf8(value))) << value;
        ASSERT_TRUE(doc.setValue(QStringLiteral("b"), QStringLiteral("n"), QString::fromUtf8(value))) << value;
        // toBytes gives an optional; here it is dereferenced because the edited document must
        // produce bytes.
        const Document read = Document::fromBytes(*doc.toBytes());
        EXPECT_EQ(read.value(QStringLiteral("a"), QStringLiteral("k")), QString::fromUtf8(value)) << value;
        EXPECT_EQ(read.value(QStringLiteral("b"), QStringLiteral("n")), QString::fromUtf8(value)) << value;
    }
    // A value that reads back as it stands is written as it stands.
    Document doc = Document::fromBytes(gbk("[a]\r\n"));
    ASSERT_TRUE(doc.setValue(QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("a b")));
    EXPECT_EQ(doc.toBytes(), gbk("[a]\r\nk=a b\r\n"));
}

TEST(IniDocumentTest, RefusedChangesChangeNothing) {
    Document doc = Document::fromBytes(kSample);
    // Four refusals follow: a section that does not exist, a value that carries a line break and a
    // header, a section name containing ], and a key containing =. After all of them, toBytes must
    // still equal kSample.
    EXPECT_FALSE(doc.removeSection(QStringLiteral("无")));
    EXPECT_FALSE(doc.setValue(QStringLiteral("管理员"), QStringLiteral("口令"), QStringLiteral("x\r\n[分类信息]")));
    EXPECT_FALSE(doc.setValue(QStringLiteral("a]b"), QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_FALSE(doc.setValue(QStringLiteral("管理员"), QStringLiteral("k=x"), QStringLiteral("v")));
    EXPECT_EQ(doc.toBytes(), kSample);
}

TEST(IniDocumentTest, NamesAreTheSameWithoutRegardToLatinCaseAndOuterBlanks) {
    EXPECT_TRUE(sameName(QStringLiteral(" Admin\t"), QStringLiteral("ADMIN")));
    EXPECT_TRUE(sameName(QStringLiteral("管理员"), QStringLiteral("管理员")));
    // Only ASCII letters fold, so Ä and ä differ. The ideographic space U+3000 is not a blank to
    // trim.
    EXPECT_FALSE(sameName(QStringLiteral("Ä"), QStringLiteral("ä")));
    EXPECT_FALSE(sameName(QStringLiteral("\u3000a"), QStringLiteral("a")));
    EXPECT_FALSE(sameName(QStringLiteral("ab"), QStringLiteral("a b")));
}

}  // namespace
}  // namespace orvane::ini
