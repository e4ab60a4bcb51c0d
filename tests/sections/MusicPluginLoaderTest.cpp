/*
 * Checks loadMusicWindowPlugin end to end. A library of this build loads only once per run and
 * opens a window under the host's parent widget. That plugin reports through the host's
 * openAddress callback. A library of another build, a missing file, a text file and an empty path
 * each give null and a non-empty error.
 */
#include "music/MusicPluginLoader.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <memory>

using orvane::web::loadMusicWindowPlugin;
using orvane::web::MusicWindowHost;

namespace {

// Turns a path macro given as UTF-8 text into the QString the loader takes.
QString standIn(const char* file) { return QString::fromUtf8(file); }

TEST(MusicPluginLoader, APluginOfThisBuildOpensItsWindowForTheHost) {
    QString error;
    orvane::web::MusicWindowPlugin* plugin = loadMusicWindowPlugin(standIn(STAND_IN_PLUGIN), &error);
    ASSERT_NE(plugin, nullptr) << error.toStdString();
    // A second load of the same path, with no error argument, must give back the very same
    // pointer.
    EXPECT_EQ(loadMusicWindowPlugin(standIn(STAND_IN_PLUGIN)), plugin) << "loaded once for the run";

    QWidget parent;
    QStringList opened;
    MusicWindowHost host;
    host.parent = &parent;
    host.playerPage = QUrl(QStringLiteral("http://127.0.0.1:9/player"));
    host.openAddress = [&opened](const QString& address) { opened << address; };
    QWidget* window = plugin->open(host);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parentWidget(), &parent);
    // The plugin reaches the host only through openAddress, called once here with the display
    // version.
    EXPECT_EQ(opened, QStringList{QStringLiteral(ORVANE_DISPLAY_VERSION)}) << "the plugin reports through the host";
}

TEST(MusicPluginLoader, APluginOfAnotherBuildIsRefusedBeforeItsCodeRuns) {
    QString error;
    EXPECT_EQ(loadMusicWindowPlugin(standIn(OTHER_BUILD_PLUGIN), &error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("org.orvane.MusicWindowPlugin/0.0.0"))) << error.toStdString();
    // The test reads this variable as the trace of the other build's code having run; it must not
    // hold that build's mark.
    EXPECT_NE(qgetenv("ORVANE_STAND_IN_MUSIC_PLUGIN_RAN"), QByteArray("0.0.0"));
}

TEST(MusicPluginLoader, NoPluginWhereThereIsNone) {
    const orvane::testing::TempFolder folder;
    QFile text(folder.path() + QStringLiteral("/orvane_music.so"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a plugin\n");
    text.close();
    for (const QString& file : {folder.path() + QStringLiteral("/missing"), text.fileName(), QString()}) {
        SCOPED_TRACE(file.toStdString());
        QString error;
        EXPECT_EQ(loadMusicWindowPlugin(file, &error), nullptr);
        EXPECT_FALSE(error.isEmpty());
    }
}

}  // namespace
