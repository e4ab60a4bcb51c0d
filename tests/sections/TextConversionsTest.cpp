/*
 * Checks the text conversions of the text tools against fixed expectations: hex pairs read into
 * decimal numbers, both in one call and fed in parts; the integer part of a number written in
 * Chinese capital numerals, or refused with an outcome; the look-alike ("martian") character table
 * in both directions; simplified and traditional conversion; and pinyin readings. Most checks are
 * gtest parameter lists in which each row holds an input and the exact output expected. A change
 * to any conversion therefore shows up as the rows it breaks.
 */
#include "texttools/TextConversions.h"

#include <gtest/gtest.h>

#include <QString>
#include <functional>

namespace tt = orvane::desk::texttools;

namespace {

// Chinese literals in this file are UTF-8, so every expected text goes through fromUtf8 rather
// than an implicit conversion.
QString u(const char* text) { return QString::fromUtf8(text); }

// One row of the hex table: the text typed in and the exact decimal text expected back.
struct HexCase {
    const char* input;
    const char* decimal;
};

class HexTest : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexTest, PairsBecomeDecimalNumbersEachFollowedByAComma) {
    EXPECT_EQ(tt::hexPairsToDecimal(u(GetParam().input)), u(GetParam().decimal));
}

// Worked rows: "0A ff" drops the blank, then 0A gives 10 and ff gives 255, each with its comma.
// "ABC" pairs AB into 171 and drops the lone C. "1G" counts G as 0, so 1*16+0 = 16. "汉1" pairs the
// two GBK bytes of 汉, which are not hex digits, into 0 and drops the lone 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, HexTest,
    ::testing::Values(HexCase{"0A ff", "10,255,"}, HexCase{"ABC", "171,"}, HexCase{"GZ", "0,"}, HexCase{"1G", "16,"},
                      HexCase{"", ""}, HexCase{" 0 a", "10,"},
                      HexCase{"83F822750AE896000000EB5190909083F823751D8B45FC33C9",
                              "131,248,34,117,10,232,150,0,0,0,235,81,144,144,144,131,248,35,117,29,139,69,252,51,"
                              "201,"},
                      // Lines count as CR LF bytes, and a Chinese character as its two GBK bytes.
                      HexCase{"0A\nff", "10,0,255,"}, HexCase{"汉1", "0,"}));

// In parts, the numbers are those of the whole text.
TEST(HexTest, InPartsTheNumbersAreThoseOfTheWholeText) {
    // The text is built to at least 200*1024 characters from Chinese, LF, CR LF, blanks and hex.
    // Every kind of byte therefore crosses some part border.
    QString text;
    for (int i = 0; text.size() < 200 * 1024; ++i)
        text += i % 7 == 0 ? u("汉\n") : i % 5 == 0 ? u("a\r\nB ") : u("83F8227");
    QString parts;
    // The text comes in parts of odd lengths, so that pairs and CR LF pairs straddle them.
    const std::function<QString()> next = tt::hexPairsToDecimalInParts([&text, at = qsizetype(0)]() mutable {
        const QString part = text.mid(at, 1001);
        at += part.size();
        return part;
    });
    int count = 0;
    // The loop stops at the first empty part. An empty part before the end would cut the output
    // short and fail the comparison below, so the conversion must not yield one early.
    for (QString part = next(); !part.isEmpty(); part = next(), ++count) parts += part;
    // More than one part proves that the output really came piecewise and not in a single call.
    EXPECT_GT(count, 1);
    EXPECT_EQ(parts, tt::hexPairsToDecimal(text));
    EXPECT_TRUE(parts.startsWith(u("0,0,131,248,"))) << "汉, a line break as CR LF, then 83F8";
}

TEST(HexPairToNumber, ReadsEachCharacterOnItsOwn) {
    // Each character is read on its own, and anything that is not a hex digit counts as 0. So "g1"
    // is 0*16+1 = 1, and "9:" is 9*16+0 = 144, even though ':' comes right after '9'.
    EXPECT_EQ(tt::HexPairToNumber("fF"), 255);
    EXPECT_EQ(tt::HexPairToNumber("g1"), 1);
    EXPECT_EQ(tt::HexPairToNumber("9:"), 144);
}

using Outcome = tt::CapitalNumerals::Outcome;

// A null numerals entry means the input is refused, and outcome then names the reason. Written
// rows keep the default outcome.
struct CapitalsCase {
    const char* input;
    const char* numerals;  // nullptr: refused with this outcome
    Outcome outcome = Outcome::Written;
};

class CapitalsTest : public ::testing::TestWithParam<CapitalsCase> {};

TEST_P(CapitalsTest, TheWholePartInCapitalNumeralsOrARefusal) {
    const tt::CapitalNumerals capitals = tt::capitalNumeralsOf(u(GetParam().input));
    EXPECT_EQ(capitals.outcome, GetParam().outcome);
    EXPECT_EQ(capitals.numerals, GetParam().numerals ? u(GetParam().numerals) : QString());
}

// Only the integer part is written, cut toward zero. "12.9" gives 壹拾贰, and "-0.5" gives 零 with no
// 负. In "100010" the run of zeros inside is written as a single 零: 壹拾万零壹拾. The rows also reach
// both ends of the signed 32-bit range.
INSTANTIATE_TEST_SUITE_P(
    WithinThirtyTwoBits, CapitalsTest,
    ::testing::Values(CapitalsCase{"12.9", "壹拾贰"}, CapitalsCase{"-12.9", "负壹拾贰"}, CapitalsCase{"0", "零"},
                      CapitalsCase{"-0.5", "零"}, CapitalsCase{"10", "壹拾"}, CapitalsCase{"100010", "壹拾万零壹拾"},
                      CapitalsCase{"1010", "壹仟零壹拾"}, CapitalsCase{"100000001", "壹亿零壹"},
                      CapitalsCase{"110000000", "壹亿壹仟万"}, CapitalsCase{"101000000", "壹亿零壹佰万"},
                      CapitalsCase{"20030405", "贰仟零叁万零肆佰零伍"}, CapitalsCase{" +1e3 ", "壹仟"},
                      CapitalsCase{".5", "零"}, CapitalsCase{"7.", "柒"},
                      CapitalsCase{"2147483647", "贰拾壹亿肆仟柒佰肆拾捌万叁仟陆佰肆拾柒"},
                      CapitalsCase{"-2147483648", "负贰拾壹亿肆仟柒佰肆拾捌万叁仟陆佰肆拾捌"},
                      // Full-width digits are digits.
                      CapitalsCase{"１２３", "壹佰贰拾叁"}, CapitalsCase{"－１２．５", "负壹拾贰"}));

// Values up to twenty digits are written. 99999999999999999999 still gets numerals, while 1e20 is
// TooLarge. The size of the value decides, not the length of the exponent: a zero mantissa with a
// huge exponent and a tiny value with a huge negative exponent both give 零.
INSTANTIATE_TEST_SUITE_P(
    BeyondThirtyTwoBits, CapitalsTest,
    ::testing::Values(CapitalsCase{"2147483648", "贰拾壹亿肆仟柒佰肆拾捌万叁仟陆佰肆拾捌"},
                      CapitalsCase{"3000000000", "叁拾亿"}, CapitalsCase{"-3000000000.7", "负叁拾亿"},
                      CapitalsCase{"4294967297", "肆拾贰亿玖仟肆佰玖拾陆万柒仟贰佰玖拾柒"},
                      CapitalsCase{"1000000000000", "壹万亿"}, CapitalsCase{"1000100000000", "壹万零壹亿"},
                      CapitalsCase{"10000000000000000", "壹亿亿"}, CapitalsCase{"1e16", "壹亿亿"},
                      CapitalsCase{"10000000100000000", "壹亿零壹亿"}, CapitalsCase{"10000000000000001", "壹亿亿零壹"},
                      CapitalsCase{"12345678901234567890",
                                   "壹仟贰佰叁拾肆亿伍仟陆佰柒拾捌万玖仟零壹拾贰亿叁仟肆佰伍拾陆万柒仟捌佰玖拾"},
                      // The largest value the numerals write, and the first beyond it.
                      CapitalsCase{"99999999999999999999",
                                   "玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖"},
                      CapitalsCase{"-99999999999999999999.9",
                                   "负玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖"},
                      CapitalsCase{"100000000000000000000", nullptr, Outcome::TooLarge},
                      CapitalsCase{"1e20", nullptr, Outcome::TooLarge},
                      CapitalsCase{"-1e400", nullptr, Outcome::TooLarge},
                      CapitalsCase{"1e99999999999999999999", nullptr, Outcome::TooLarge},
                      CapitalsCase{"0e99999999999999999999", "零"}, CapitalsCase{"5e-99999999999999999999", "零"}));

// Anything but a single number is NotANumber. That covers thousands separators, a trailing unit, a
// bare sign or point, an exponent with no digits, inf, nan, and two numbers separated by a blank.
INSTANTIATE_TEST_SUITE_P(NoNumber, CapitalsTest,
                         ::testing::Values(CapitalsCase{"abc", nullptr, Outcome::NotANumber},
                                           CapitalsCase{"1,000", nullptr, Outcome::NotANumber},
                                           CapitalsCase{" 7元", nullptr, Outcome::NotANumber},
                                           CapitalsCase{"", nullptr, Outcome::NotANumber},
                                           CapitalsCase{"-", nullptr, Outcome::NotANumber},
                                           CapitalsCase{".", nullptr, Outcome::NotANumber},
                                           CapitalsCase{"1e", nullptr, Outcome::NotANumber},
                                           CapitalsCase{"inf", nullptr, Outcome::NotANumber},
                                           CapitalsCase{"nan", nullptr, Outcome::NotANumber},
                                           CapitalsCase{"1 2", nullptr, Outcome::NotANumber}));

// Pins the table's pair count, which the round-trip test below walks position by position.
TEST(MartianTable, HoldsEveryPair) { EXPECT_EQ(tt::martianTableSize(), 2826); }

// The first pair in the table that holds a character decides its mapping in each direction. 他
// becomes 彵, yet both 彵 and 怹 come back as 他. 骇 becomes 駭, but 駭 comes back as 孩. 璃 maps to
// itself.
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
    // Each plain character is collected once, in table order, with 骇 left out.
    for (int position = 0; position < tt::martianTableSize(); ++position) {
        const QString plain = tt::martianPlainAt(position);
        if (plain != u("骇") && !text.contains(plain)) text += plain;
    }
    const QString martian = tt::ConvertMartianText(text, true);
    const QString back = tt::ConvertMartianText(martian, false);
    // The comparison below is position by position, so one character in must give exactly one
    // character out.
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
    // Every listed character must change. The round trip therefore proves a real reverse
    // conversion rather than text passing through untouched.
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
    // A table character between plain letters is still converted, while its neighbours stay.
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

struct PinyinCase {
    const char* text;
    const char* pinyin;
};

class PinyinTest : public ::testing::TestWithParam<PinyinCase> {};

// Each Chinese character gives its capitalised syllable and a blank. Each run of one-byte
// characters is kept as it stands and also gets a blank. In "中 文" the blank forms its own run, so
// three blanks separate Zhōng and Wén. A line break is likewise a run and gets its own blanks.
TEST_P(PinyinTest, EachCharacterInTurnAndEachRunOfOneByteCharactersAsItStands) {
    EXPECT_EQ(tt::pinyinOfText(u(GetParam().text)), u(GetParam().pinyin));
}

INSTANTIATE_TEST_SUITE_P(Cases, PinyinTest,
                         ::testing::Values(PinyinCase{"中文拼音", "Zhōng Wén Pīn Yīn "},
                                           // A sign written in two bytes gives an empty reading and its blank.
                                           PinyinCase{"你好，世界", "Nǐ Hǎo  Shì Jiè "},
                                           PinyinCase{"中国人A重庆银行", "Zhōng Guó Rén A Zhòng Qìng Yín Xíng "},
                                           PinyinCase{"中国A人", "Zhōng Guó A Rén "},
                                           PinyinCase{"2026年", "2026 Nián "}, PinyinCase{"a中", "a Zhōng "},
                                           PinyinCase{"ab中x", "ab Zhōng x "}, PinyinCase{"中 文", "Zhōng   Wén "},
                                           PinyinCase{"Qt6.4 版本!", "Qt6.4  Bǎn Běn ! "},
                                           PinyinCase{"第一行\n第二行", "Dì Yī Xíng \n Dì Èr Xíng "},
                                           PinyinCase{"", ""}));

}  // namespace
