#include "LauncherFixture.h"
#include "launcher/LauncherTables.h"

#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QStandardPaths>
#include <QTest>

// Runs under Xvfb with the real X platform (see tests/cmake/launcher.cmake), where Qt names the
// near-empty "hicolor" theme: every row must still show the fitting icon of an installed theme.
// With ORVANE_LAUNCHER_SHOT set, the window is also written to that picture file.
namespace orvane::testing {
namespace {

const QString kCommon = QStringLiteral("常用软件");

class LauncherIconsX11Test : public LauncherFixture {
protected:
    QString executable(const QString& relative, const QByteArray& content) {
        const QString path = folder_.write(relative, content);
        QFile file(path);
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        return path;
    }
};

struct Row {
    const char* name;
    QString path;
    const char* icon;  // the theme icon the row shows
};

TEST_F(LauncherIconsX11Test, EveryRowShowsTheFittingThemeIcon) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "needs a real X server";
    const Row rows[] = {
        // A program named by an installed desktop entry (tests/data/xdg) shows that entry's icon.
        {"计算工具", executable(QStringLiteral("bin/orvane-test-tool"), "#!/bin/sh\nexit 0\n"),
         "accessories-calculator"},
        {"脚本", executable(QStringLiteral("bin/build.sh"), "#!/bin/sh\nexit 0\n"), "text-x-script"},
        {"编辑器",
         folder_.write(QStringLiteral("desk/editor.desktop"),
                       "[Desktop Entry]\nType=Application\nName=Editor\nExec=true\nIcon=accessories-text-editor\n"),
         "accessories-text-editor"},
        {"报告", existingFile(QStringLiteral("docs/report.pdf")), "x-office-document"},
        {"笔记", existingFile(QStringLiteral("docs/notes.txt")), "text-x-generic"},
        {"挂载的文档", executable(QStringLiteral("fat/mount.txt"), "plain text\n"), "text-x-generic"},
        {"信件", existingFile(QStringLiteral("docs/letter.odt")), "x-office-document"},
        {"账目", existingFile(QStringLiteral("docs/sheet.ods")), "x-office-spreadsheet"},
        {"照片", existingFile(QStringLiteral("docs/photo.png")), "image-x-generic"},
        {"歌曲", existingFile(QStringLiteral("docs/song.mp3")), "audio-x-generic"},
        {"压缩包", existingFile(QStringLiteral("docs/archive.zip")), "package-x-generic"},
        {"网页", existingFile(QStringLiteral("docs/page.html")), "text-html"},
        {"下载", folder_.makeFolder(QStringLiteral("Downloads")), "folder"},
        {"音乐", folder_.makeFolder(QStringLiteral("Music")), "folder"},
    };
    for (const Row& row : rows) addEntry(kCommon, QString::fromUtf8(row.name), row.path);
    panel_->MainMenuMyProgramsButtonClick();
    radio(kCommon)->click();
    ASSERT_EQ(list()->count(), static_cast<int>(std::size(rows)));

    QStringList shown;
    QStringList expected;
    for (int i = 0; i < list()->count(); ++i) {
        const QIcon icon = list()->item(i)->icon();
        shown.append(icon.name());
        expected.append(QString::fromLatin1(rows[i].icon));
        EXPECT_TRUE(QIcon::hasThemeIcon(icon.name())) << rows[i].name;
        EXPECT_FALSE(icon.pixmap(32, 32).isNull()) << rows[i].name;
    }
    EXPECT_EQ(shown, expected);

    // The folder and games categories start their image lists with the theme's own pictures.
    addEntry(QStringLiteral("文件夹"), QStringLiteral("照片夹"), folder_.makeFolder(QStringLiteral("Pictures")));
    addEntry(QStringLiteral("游戏"), QStringLiteral("棋"), folder_.file(QStringLiteral("games/chess")));
    radio(QStringLiteral("文件夹"))->click();
    EXPECT_EQ(list()->item(0)->icon().name(), QStringLiteral("folder"));
    radio(QStringLiteral("游戏"))->click();
    EXPECT_EQ(panel_->imageList().icon(0).name(), QStringLiteral("applications-games"));
    radio(kCommon)->click();

    // Each caption fits its radio's place and ends clearly before the next radio's indicator.
    const char* order[] = {"常用软件", "文档", "表格", "游戏", "文件夹", "其他软件"};
    for (std::size_t i = 0; i < std::size(order); ++i) {
        QRadioButton* button = radio(QString::fromUtf8(order[i]));
        const int end = button->x() + button->sizeHint().width();
        EXPECT_LE(button->sizeHint().width(), button->width()) << order[i];
        if (i + 1 < std::size(order)) {
            EXPECT_GE(radio(QString::fromUtf8(order[i + 1]))->x() - end, 4) << order[i];
        }
    }

    const QString shot = qEnvironmentVariable("ORVANE_LAUNCHER_SHOT");
    if (!shot.isEmpty()) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host_.get()));
        ASSERT_TRUE(host_->grab().save(shot));
    }
}

}  // namespace
}  // namespace orvane::testing
