#include "text/Gbk.h"
#include "text/Numbers.h"

#include <gtest/gtest.h>

#include <limits>

namespace orvane::text {
namespace {

TEST(GbkTest, ChineseTextSurvivesTheRoundTrip) {
    const QString text = QStringLiteral("分类信息[管理员] 口令=abc；“真”");
    EXPECT_EQ(fromGbk(toGbk(text)), text);
    EXPECT_EQ(toGbkExact(text), toGbk(text));
}

TEST(GbkTest, EncodesToTheGbkBytes) {
    EXPECT_EQ(toGbk(QStringLiteral("口令ab")), QByteArray::fromHex("bfdac1ee6162"));
    EXPECT_EQ(fromGbk(QByteArray::fromHex("b9dcc0edd4b1")), QStringLiteral("管理员"));
}

TEST(GbkTest, LengthCountsTwoBytesPerChineseCharacter) {
    EXPECT_EQ(gbkLength(QStringLiteral("Orvane 工具箱 6.3")), 17);
    EXPECT_EQ(gbkLength(QString()), 0);
}

TEST(GbkTest, Md5DigestIsTakenOverTheGbkBytes) {
    EXPECT_EQ(md5Hex(QStringLiteral("管理员")), QStringLiteral("8178134ede762c42e41a7b1695082e28"));
    EXPECT_EQ(md5Hex(QStringLiteral("abc")), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    EXPECT_EQ(md5Hex(QString()), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
}

// Every byte that starts no GBK character reads as one replacement character, wherever it stands.
TEST(GbkTest, InvalidBytesDecodeAsOneReplacementCharacterEach) {
    struct Case {
        const char* why;
        QByteArray bytes;
        QString text;
    };
    const Case cases[] = {
        {"empty", QByteArray(), QString()},
        {"lead byte alone", QByteArray("\xb9"), QStringLiteral("\uFFFD")},
        {"lead byte at the end", QByteArray("ab\xb9"), QStringLiteral("ab\uFFFD")},
        {"after a whole character", QByteArray("\xb9\xdc\x81"), QStringLiteral("管\uFFFD")},
        {"before an ASCII byte", QByteArray("\x81 z"), QStringLiteral("\uFFFD z")},
        {"before a line end", QByteArray("\xb9\r\n"), QStringLiteral("\uFFFD\r\n")},
        {"line end kept", QByteArray("a\n"), QStringLiteral("a\n")},
    };
    GbkDecoder decoder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(fromGbk(c.bytes), c.text);
        // One decoder for many pieces: nothing of one piece reaches into the next.
        EXPECT_EQ(decoder.decode(c.bytes), c.text);
    }
}

// Characters the converter would turn into "?" or drop without a trace.
const QString kOutsideGbk[] = {
    QStringLiteral("\u200D"),  // zero-width joiner
    QStringLiteral("\uFE0F"),  // variation selector
    QStringLiteral("\uFEFF"),  // BOM
    QStringLiteral("\u200B"),  // zero-width space
    QStringLiteral("\u00AD"),  // soft hyphen
    QStringLiteral("\u30FB"),  // katakana middle dot
    QStringLiteral("😀"),
};

TEST(GbkTest, TextGbkCannotHoldIsReportedNotHidden) {
    for (const QString& c : kOutsideGbk) {
        const QString text = QStringLiteral("口令") + c + QStringLiteral("ab");
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(toGbkExact(text).has_value());
        EXPECT_FALSE(fitsGbk(text));
        // Two passwords that differ only in such a character never share a digest.
        EXPECT_NE(md5Hex(text), md5Hex(QStringLiteral("口令ab")));
        EXPECT_TRUE(md5Hex(text).isEmpty());
        // Only what will be written counts.
        EXPECT_EQ(gbkLength(text), 6);
    }
    EXPECT_TRUE(fitsGbk(QStringLiteral("€·—　")));
}

struct NumberCase {
    const char* text;
    double number;
    int whole;
};

TEST(NumbersTest, LeadingNumberRule) {
    constexpr int Max = std::numeric_limits<int>::max();
    constexpr int Min = std::numeric_limits<int>::min();
    const NumberCase cases[] = {
        {"", 0, 0},
        {"0", 0, 0},
        {"1", 1, 1},
        {"  \t12abc", 12, 12},
        {"abc", 0, 0},
        {"-1", -1, -1},
        {"+3", 3, 3},
        {"1.9", 1.9, 1},
        {"-1.9", -1.9, -1},
        {".5", 0.5, 0},
        {"2.", 2, 2},
        {"1e3x", 1000, 1000},
        {"1e", 1, 1},
        {"- 1", 0, 0},
        {"\xe3\x80\x80"
         "1",
         0, 0},  // an ideographic space is no blank
        {"99999999999", 99999999999.0, Max},
        {"-99999999999", -99999999999.0, Min},
        {"1e999", std::numeric_limits<double>::infinity(), Max},
        {"-1e999", -std::numeric_limits<double>::infinity(), Min},
        {"1e-999", 0, 0},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_DOUBLE_EQ(leadingNumber(text), c.number);
        EXPECT_EQ(leadingWholeNumber(text), c.whole);
    }
}

}  // namespace
}  // namespace orvane::text
