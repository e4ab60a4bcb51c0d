#include "texttools/TextConversions.h"

#include <gtest/gtest.h>

#include <QString>

namespace tt = orvane::desk::texttools;

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

struct HexCase {
    const char* input;
    const char* decimal;
};

class HexTest : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexTest, PairsBecomeDecimalNumbersEachFollowedByAComma) {
    EXPECT_EQ(tt::hexPairsToDecimal(u(GetParam().input)), u(GetParam().decimal));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HexTest,
    ::testing::Values(HexCase{"0A ff", "10,255,"}, HexCase{"ABC", "171,"}, HexCase{"GZ", "0,"}, HexCase{"1G", "16,"},
                      HexCase{"", ""}, HexCase{" 0 a", "10,"},
                      HexCase{"83F822750AE896000000EB5190909083F823751D8B45FC33C9",
                              "131,248,34,117,10,232,150,0,0,0,235,81,144,144,144,131,248,35,117,29,139,69,252,51,"
                              "201,"},
                      // Lines count as CR LF bytes, and a Chinese character as its two GBK bytes.
                      HexCase{"0A\nff", "10,0,255,"}, HexCase{"汉1", "0,"}));

TEST(HexPairToNumber, ReadsEachCharacterOnItsOwn) {
    EXPECT_EQ(tt::HexPairToNumber("fF"), 255);
    EXPECT_EQ(tt::HexPairToNumber("g1"), 1);
    EXPECT_EQ(tt::HexPairToNumber("9:"), 144);
}

struct CapitalsCase {
    const char* input;
    const char* numerals;
};

class CapitalsTest : public ::testing::TestWithParam<CapitalsCase> {};

TEST_P(CapitalsTest, TheWrappedWholeNumberInCapitalNumerals) {
    EXPECT_EQ(tt::capitalNumerals(tt::toWrappedInt32(u(GetParam().input))), u(GetParam().numerals));
}

INSTANTIATE_TEST_SUITE_P(Cases, CapitalsTest,
                         ::testing::Values(CapitalsCase{"12.9", "壹拾贰"}, CapitalsCase{"-12.9", "负壹拾贰"},
                                           CapitalsCase{"0", "零"}, CapitalsCase{"10", "壹拾"},
                                           CapitalsCase{"100010", "壹拾万零壹拾"}, CapitalsCase{"1010", "壹仟零壹拾"},
                                           CapitalsCase{"100000001", "壹亿零壹"},
                                           CapitalsCase{"20030405", "贰仟零叁万零肆佰零伍"},
                                           CapitalsCase{"2147483647", "贰拾壹亿肆仟柒佰肆拾捌万叁仟陆佰肆拾柒"},
                                           // Beyond the 32-bit range the low 32 bits remain.
                                           CapitalsCase{"2147483648", "负贰拾壹亿肆仟柒佰肆拾捌万叁仟陆佰肆拾捌"},
                                           CapitalsCase{"-2147483648", "负贰拾壹亿肆仟柒佰肆拾捌万叁仟陆佰肆拾捌"},
                                           CapitalsCase{"4294967297", "壹"},
                                           // Beyond the 64-bit range, infinities and not-a-number give zero.
                                           CapitalsCase{"1e20", "零"}, CapitalsCase{"-1e20", "零"},
                                           CapitalsCase{"inf", "零"}, CapitalsCase{"nan", "零"},
                                           // The leading number of the text counts; no number is zero.
                                           CapitalsCase{" 7元", "柒"}, CapitalsCase{"abc", "零"},
                                           CapitalsCase{"", "零"}));

TEST(MartianTable, HoldsItsPairsWithTheGivenRowsInPlace) {
    ASSERT_EQ(tt::martianTableSize(), 2826);
    const struct {
        int position;
        const char* plain;
        const char* lookAlike;
    } rows[] = {{0, "字", "芓"},  {1, "他", "彵"},   {2, "它", "咜"},    {3, "新", "噺"},    {4, "叶", "旪"},
                {5, "在", "茬"},  {6, "多", "哆"},   {11, "用", "鼡"},   {12, "孩", "駭"},   {59, "璃", "璃"},
                {66, "用", "鼡"}, {221, "他", "怹"}, {2565, "骇", "駭"}, {2822, "龙", "龍"}, {2825, "龟", "龜"}};
    for (const auto& row : rows) {
        EXPECT_EQ(tt::martianPlainAt(row.position), u(row.plain)) << row.position;
        EXPECT_EQ(tt::martianLookAlikeAt(row.position), u(row.lookAlike)) << row.position;
    }
}

TEST(MartianConversion, FirstOccurrenceDecidesBothWays) {
    EXPECT_EQ(tt::ConvertMartianText(u("字他"), true), u("芓彵"));
    EXPECT_EQ(tt::ConvertMartianText(u("芓彵"), false), u("字他"));
    EXPECT_EQ(tt::ConvertMartianText(u("怹"), false), u("他"));
    EXPECT_EQ(tt::ConvertMartianText(u("駭"), false), u("孩"));
    EXPECT_EQ(tt::ConvertMartianText(u("骇龙龟"), true), u("駭龍龜"));
    EXPECT_EQ(tt::ConvertMartianText(u("璃"), true), u("璃"));
}

TEST(MartianConversion, EveryOrdinaryCharacterOfTheTableComesBack) {
    ASSERT_EQ(tt::martianTableSize(), 2826);
    // 骇 is the one exception: its look-alike 駭 belongs first to 孩.
    QString text;
    for (int position = 0; position < tt::martianTableSize(); ++position) {
        const QString plain = tt::martianPlainAt(position);
        if (plain != u("骇") && !text.contains(plain)) text += plain;
    }
    const QString martian = tt::ConvertMartianText(text, true);
    const QString back = tt::ConvertMartianText(martian, false);
    ASSERT_EQ(back.size(), text.size());
    QString unchanged;
    QString lost;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (martian[i] == text[i]) unchanged += text[i];
        if (back[i] != text[i]) lost += text[i] + u("→") + martian[i] + u("→") + back[i] + u(" ");
    }
    EXPECT_EQ(unchanged, u("璃"));
    EXPECT_TRUE(lost.isEmpty()) << lost.toStdString();
}

TEST(MartianConversion, AnEverydaySentenceComesBackAsItWas) {
    const QString sentence = u("把地图放在桌上，慢慢地看路线");
    const QString martian = tt::ConvertMartianText(sentence, true);
    for (const QChar c : u("把地图放在桌上慢路线")) {
        EXPECT_FALSE(martian.contains(c)) << QString(c).toStdString() << " stays in " << martian.toStdString();
    }
    EXPECT_EQ(tt::ConvertMartianText(martian, false), sentence) << martian.toStdString();
}

TEST(MartianConversion, OtherCharactersPassUnchangedAndNothingBecomesAQuestionMark) {
    // Letters, digits, line breaks and characters outside GBK stay as they are.
    const QString text = u("ab 12\n€😀");
    EXPECT_EQ(tt::ConvertMartianText(text, true), text);
    EXPECT_EQ(tt::ConvertMartianText(text, false), text);
    EXPECT_EQ(tt::ConvertMartianText(u("x在y"), true), u("x茬y"));
}

TEST(SimplifiedTraditional, FollowsOpenCc) {
    // By phrase: 发 becomes 髮 in 头发 and 發 in 发展.
    EXPECT_EQ(tt::toTraditional(u("汉字转换，头发与发展")), u("漢字轉換，頭髮與發展"));
    EXPECT_EQ(tt::toSimplified(u("漢字轉換，頭髮與發展")), u("汉字转换，头发与发展"));
    // Characters GBK cannot hold survive the round trip through the converter.
    EXPECT_EQ(tt::toTraditional(u("a😀")), u("a😀"));
    EXPECT_EQ(tt::toSimplified(QString()), QString());
}

TEST(Pinyin, EachTwoByteUnitWithACapitalAndABlank) {
    EXPECT_EQ(tt::pinyinOfUnits(u("中文拼音")), u("Zhōng Wén Pīn Yīn "));
    // A one-byte character shifts the later units; a unit that is no character gives an empty pinyin.
    EXPECT_EQ(tt::pinyinOfUnits(u("a中")), u(" "));
    EXPECT_EQ(tt::pinyinOfUnits(u("ab中x")), u(" Zhōng ")) << "the odd last byte is ignored";
    EXPECT_EQ(tt::pinyinOfUnits(QString()), QString());
}

}  // namespace
