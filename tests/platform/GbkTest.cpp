#include "text/Gbk.h"

#include <gtest/gtest.h>

namespace orvane::text {
namespace {

TEST(GbkTest, ChineseTextSurvivesTheRoundTrip) {
    const QString text = QStringLiteral("分类信息[管理员] 口令=abc；“真”");
    EXPECT_EQ(fromGbk(toGbk(text)), text);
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

}  // namespace
}  // namespace orvane::text
