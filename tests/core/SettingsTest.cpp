/*
 * Tests the settings layer beneath the panel. It checks that each settings file kind maps to its
 * own file under the program and current folders, and that every declared setting and section lock
 * has a distinct place in those files. It also checks that reads fall back to defaults, that
 * switches are on only at their exact value, that grouped writes succeed only within one section
 * of one file, and that oversized files are refused. Finally, reportWrite turns a Stored result
 * into at most one message box. The fixture builds temporary program and current folders, with the
 * subfolders that some kinds of settings files live in.
 */
#include "files/WholeFile.h"
#include "ini/IniDocument.h"
#include "ini/IniFile.h"
#include "mainwindow/MainWindowLayout.h"
#include "program/Settings.h"
#include "program/SettingsFiles.h"
#include "program/WriteFailure.h"
#include "support/TempFolder.h"
#include "testing/FakeServices.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>

namespace settings = orvane::core::settings;
using orvane::core::SettingsFile;
using orvane::ini::Stored;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    // The subfolders are made up front so that files of those kinds, such as program/dll/TJ.dll
    // below, have a folder to go in.
    SettingsTest() {
        folders.programFolder = tmp.makeFolder(QStringLiteral("program"));
        folders.currentFolder = tmp.makeFolder(QStringLiteral("current"));
        for (const char* sub : {"program/dll", "current/txt", "current/My background"})
            tmp.makeFolder(QString::fromUtf8(sub));
    }
    orvane::testing::TempFolder tmp;
    orvane::paths::Folders folders;
};

TEST_F(SettingsTest, EveryDeclarationHasItsOwnPlaceInAFileOfItsOwnKind) {
    QSet<QString> files;
    for (int kind = 0; kind < orvane::core::SettingsFileCount; ++kind) {
        const QString file = orvane::core::settingsFile(static_cast<SettingsFile>(kind), folders);
        EXPECT_FALSE(file.isEmpty()) << kind;
        files.insert(file);
    }
    // The set only reaches the count of kinds if every path is distinct.
    EXPECT_EQ(files.size(), orvane::core::SettingsFileCount) << "two kinds share a file";

    QList<settings::Setting> all = settings::declared();
    for (const auto& lock : orvane::core::layout::sectionLocks())
        all.append(settings::sectionLock(QString::fromUtf8(lock.key)).setting);
    for (qsizetype i = 0; i < all.size(); ++i) {
        const settings::Setting& a = all[i];
        SCOPED_TRACE((a.section + QLatin1Char('/') + a.key).toStdString());
        EXPECT_TRUE(files.contains(orvane::core::settingsFile(a.file, folders)));
        EXPECT_FALSE(a.section.isEmpty());
        EXPECT_FALSE(a.key.isEmpty());
        // Pairs are compared once each (j > i), using ini::sameName rather than ==, so two names
        // the ini would treat as one still count as declared twice.
        for (qsizetype j = i + 1; j < all.size(); ++j) {
            const settings::Setting& b = all[j];
            EXPECT_FALSE(a.file == b.file && orvane::ini::sameName(a.section, b.section) &&
                         orvane::ini::sameName(a.key, b.key))
                << "declared twice: " << b.key.toStdString();
        }
    }
}

TEST_F(SettingsTest, ReadsGiveTheStoredValueOrTheDefaultAndASwitchIsOnOnlyAtItsValue) {
    const settings::Setting withDefault{SettingsFile::Program, QStringLiteral("Config"), QStringLiteral("试验"),
                                        QStringLiteral("默认")};
    const settings::Switch music = settings::StartMusicAtStart;
    EXPECT_EQ(settings::read(folders, withDefault), QStringLiteral("默认"));
    EXPECT_FALSE(settings::isOn(folders, music)) << "a missing switch is off";

    struct Case {
        const char* stored;
        const char* read;
        bool on;
    };
    // An empty stored value reads as the default, as an absent key does. The switch is on only at
    // exactly "0": "00" and "1" are both off.
    const Case cases[] = {{"0", "0", true}, {"1", "1", false}, {"", "默认", false}, {"00", "00", false}};
    const QString file = orvane::core::programSettingsFile(folders);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(orvane::ini::writeValue(file, QStringLiteral("Config"), QStringLiteral("试验"),
                                            QString::fromUtf8(c.stored)));
        ASSERT_TRUE(
            orvane::ini::writeValue(file, music.setting.section, music.setting.key, QString::fromUtf8(c.stored)));
        EXPECT_EQ(settings::read(folders, withDefault), QString::fromUtf8(c.read));
        EXPECT_EQ(settings::isOn(folders, music), c.on);
    }
}

// A program folder whose name ends in a blank is stored so that it reads back whole: the desktop
// entry made from it starts the program in that folder, not in one without the blank.
TEST_F(SettingsTest, AFolderWithBlanksAtItsEndsReadsBackWhole) {
    // Leading and trailing blanks, a tab and quotes must all survive the write and the read
    // unchanged.
    for (const char* folder : {"/home/u/程序 ", " /opt/a", "/opt/\"q\"", "/opt/b\t"}) {
        ASSERT_EQ(settings::write(folders, settings::ShortcutStartFolder, QString::fromUtf8(folder)), Stored::Done);
        EXPECT_EQ(settings::read(folders, settings::ShortcutStartFolder), QString::fromUtf8(folder)) << folder;
    }
}

TEST_F(SettingsTest, AWriteStoresKeysOfOneSectionTogetherAndRefusesAMixture) {
    EXPECT_EQ(settings::write(folders, {{settings::SearchCategory, QStringLiteral("新闻")},
                                        {settings::SearchEngine, QStringLiteral("百度")}}),
              Stored::Done);
    EXPECT_EQ(settings::read(folders, settings::SearchCategory), QStringLiteral("新闻"));
    EXPECT_EQ(settings::read(folders, settings::SearchEngine), QStringLiteral("百度"));

    // Another file, or another section of the same file, cannot join the same replacement.
    EXPECT_EQ(settings::write(folders, {{settings::SearchCategory, QStringLiteral("图片")},
                                        {settings::UpdaterVersion, QStringLiteral("2.0")}}),
              Stored::Failed);
    // Both keys belong to the Version file but to different sections, so this write is refused
    // too.
    EXPECT_EQ(settings::write(folders, {{settings::UpdaterVersion, QStringLiteral("2.0")},
                                        {settings::HelpVersion, QStringLiteral("2.0")}}),
              Stored::Failed);
    EXPECT_EQ(settings::read(folders, settings::SearchCategory), QStringLiteral("新闻"));
    // A refused group writes nothing: the earlier value stays, and the Version file is not even
    // created.
    EXPECT_FALSE(QFile::exists(orvane::core::settingsFile(SettingsFile::Version, folders)));

    // A file over the size limit reads as refused and takes no more.
    tmp.write(QStringLiteral("program/dll/TJ.dll"), QByteArray(orvane::files::SettingsFileLimit + 1, 'x'));
    // A file over the limit is reported as TooLarge rather than Failed.
    EXPECT_TRUE(settings::tooLarge(folders, SettingsFile::WebPages));
    EXPECT_EQ(settings::write(folders, settings::webPageAddress(1), QStringLiteral("http://a/")), Stored::TooLarge);
}

// reportWrite returns true only for Done. Any other result shows one Information box titled "错误":
// TooLarge uses the second text when one is given, and otherwise falls back to the first.
TEST(WriteFailureTest, EachResultTellsItsTextInTheFailuresBox) {
    const orvane::core::WriteFailure both{QStringLiteral("写不了"), QStringLiteral("太大了")};
    const orvane::core::WriteFailure failedOnly{QStringLiteral("写不了")};
    struct Case {
        const orvane::core::WriteFailure& failure;
        Stored stored;
        const char* text;  // nullptr: nothing is shown
    };
    const Case cases[] = {
        {both, Stored::Done, nullptr},
        {both, Stored::Failed, "写不了"},
        {both, Stored::TooLarge, "太大了"},
        {failedOnly, Stored::TooLarge, "写不了"},
    };
    for (const Case& c : cases) {
        // A fresh fake for each case, so the count of shown boxes belongs to that case alone.
        orvane::testing::FakeMessageBoxes boxes;
        EXPECT_EQ(orvane::core::reportWrite(boxes, nullptr, c.stored, c.failure), c.text == nullptr);
        ASSERT_EQ(boxes.shown.size(), c.text ? 1 : 0);
        if (!c.text) continue;
        EXPECT_EQ(boxes.shown[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(boxes.shown[0].style, orvane::services::MessageStyle(orvane::services::MessageIcon::Information));
        EXPECT_EQ(boxes.shown[0].title, QStringLiteral("错误"));
    }
}

}  // namespace
