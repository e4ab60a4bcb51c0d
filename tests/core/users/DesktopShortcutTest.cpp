#include "shortcut/DesktopShortcut.h"
#include "support/ProgramFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

using orvane::testing::ProgramFixture;

namespace {

bool validates(const QString& entry, QString* output = nullptr) {
    QProcess validate;
    validate.start(QStringLiteral("desktop-file-validate"), {entry});
    validate.waitForFinished(30000);
    if (output) *output = QString::fromUtf8(validate.readAllStandardOutput() + validate.readAllStandardError());
    return validate.exitStatus() == QProcess::NormalExit && validate.exitCode() == 0;
}

class DesktopShortcutTest : public ::testing::Test {
protected:
    DesktopShortcutTest() {
        home = f.folder().makeFolder(QStringLiteral("home"));
        qputenv("HOME", home.toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
    }
    QString desktop() { return QDir(home).filePath(QStringLiteral("Desktop")); }
    QString entry() { return QDir(desktop()).filePath(QStringLiteral("Orvane.desktop")); }
    void start() { orvane::core::CreateDesktopShortcut(f.state(), nullptr); }
    int messages() { return f.fakes().messageBoxes->shown.size(); }

    ProgramFixture f;
    QString home;
};

TEST_F(DesktopShortcutTest, FirstStartMakesOneValidEntryAndSaysSoOnce) {
    ASSERT_TRUE(QDir().mkpath(desktop()));
    ASSERT_EQ(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation), desktop());
    start();
    ASSERT_TRUE(QFile::exists(entry()));
    QString problems;
    EXPECT_TRUE(validates(entry(), &problems)) << problems.toStdString();
    ASSERT_EQ(messages(), 1);
    EXPECT_EQ(f.fakes().messageBoxes->shown[0].text, QStringLiteral("数据加载完毕"));
    EXPECT_EQ(f.fakes().messageBoxes->shown[0].style, 0);
    EXPECT_TRUE(f.fakes().messageBoxes->shown[0].title.isEmpty());
    const QString text = QString::fromUtf8(f.folder().read(QStringLiteral("home/Desktop/Orvane.desktop")));
    EXPECT_TRUE(text.contains(QStringLiteral("Exec=\"") + f.programFolder() + QStringLiteral("/Orvane\"\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Icon=") + f.programFolder() + QStringLiteral("/logo/orvane.svg\n")));
    EXPECT_TRUE(QFile::exists(f.folder().file(QStringLiteral("logo/orvane.svg"))));
    EXPECT_EQ(QDir(desktop()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    // The second start changes nothing and says nothing.
    const QByteArray first = f.folder().read(QStringLiteral("home/Desktop/Orvane.desktop"));
    start();
    EXPECT_EQ(messages(), 1);
    EXPECT_EQ(f.folder().read(QStringLiteral("home/Desktop/Orvane.desktop")), first);

    // A deleted entry comes back.
    QFile::remove(entry());
    start();
    EXPECT_EQ(messages(), 2);
    EXPECT_TRUE(QFile::exists(entry()));
}

TEST_F(DesktopShortcutTest, AForeignFileOrLinkOfThatNameStays) {
    ASSERT_TRUE(QDir().mkpath(desktop()));
    f.folder().write(QStringLiteral("home/Desktop/Orvane.desktop"), "mine");
    start();
    EXPECT_EQ(f.folder().read(QStringLiteral("home/Desktop/Orvane.desktop")), QByteArray("mine"));
    QFile::remove(entry());
    const QString elsewhere = f.folder().file(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QFile::link(elsewhere, entry()));  // dangling
    start();
    EXPECT_FALSE(QFile::exists(elsewhere));
    EXPECT_EQ(messages(), 0);
}

TEST_F(DesktopShortcutTest, WithoutADesktopFolderNothingHappens) {
    start();
    EXPECT_FALSE(QFile::exists(desktop()));
    EXPECT_EQ(QDir(home).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).size(), 0);
    EXPECT_EQ(messages(), 0);
}

TEST_F(DesktopShortcutTest, PathsWithBlanksPercentQuotesAndChineseStayValid) {
    ASSERT_TRUE(QDir().mkpath(desktop()));
    const QString program = QStringLiteral("/opt/我的 程序/100% \"好\" $HOME `x` \\/Orvane");
    const QString text = orvane::core::desktopEntryText(program, QStringLiteral("/opt/我的 程序/100%"),
                                                        QStringLiteral("/opt/我的 程序/logo/orvane.svg"));
    EXPECT_TRUE(text.contains(
        QStringLiteral("Exec=\"/opt/我的 程序/100%% \\\\\"好\\\\\" \\\\$HOME \\\\`x\\\\` \\\\\\\\/Orvane\"\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Path=/opt/我的 程序/100%\n")));
    QFile file(entry());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    file.close();
    QString problems;
    EXPECT_TRUE(validates(entry(), &problems)) << problems.toStdString();
}

}  // namespace
