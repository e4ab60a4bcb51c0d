/*
 * Checks readUpdateSource against the settings file in a temporary program folder: the shipped
 * values with no file, and the file's values when present.
 */
#include "UpdaterProgram.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace orvane;
using orvane::testing::LoopbackHttpServer;
using orvane::testing::TempFolder;

TEST(UpdaterProgram, UpdateSourceComesFromTheInstalledSettingsThenTheShippedOnes) {
    TempFolder folder;
    const download::UpdateSource shipped = updater::readUpdateSource(folder.path());
    // With no settings file, the shipped server address applies and no public key is set.
    EXPECT_EQ(shipped.baseAddress, QStringLiteral("http://update.orvane.org"));
    EXPECT_TRUE(shipped.publicKey.isEmpty());

    const QByteArray key(32, '\x07');
    folder.write(QStringLiteral("orvane.conf"),
                 "[Update]\r\nServerAddress=http://127.0.0.1:8080/\r\nPublicKey=" + key.toBase64() + "\r\n");
    const download::UpdateSource installed = updater::readUpdateSource(folder.path());
    // The trailing slash of the configured address is dropped.
    EXPECT_EQ(installed.baseAddress, QStringLiteral("http://127.0.0.1:8080"));
    EXPECT_EQ(installed.publicKey, key);
    // The file name is percent-encoded (the space becomes %20) under the fixed update path.
    EXPECT_EQ(installed.address(QStringLiteral("Upgrade orv.exe")),
              QStringLiteral("http://127.0.0.1:8080/Tollis/Update/orv/Upgrade%20orv.exe"));

    // A key that is not base64 of 32 bytes leaves the key empty.
    folder.write(QStringLiteral("orvane.conf"), "[Update]\r\nPublicKey=not base64 of 32 bytes\r\n");
    EXPECT_TRUE(updater::readUpdateSource(folder.path()).publicKey.isEmpty());

    // Something that is no settings file in its place reads as no file: the shipped settings apply.
    QFile::remove(folder.file(QStringLiteral("orvane.conf")));
    // A link to /dev/zero stands in for the settings file; the last check shows reading leaves the
    // link in place.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), folder.file(QStringLiteral("orvane.conf"))));
    EXPECT_EQ(updater::readUpdateSource(folder.path()).baseAddress, shipped.baseAddress);
    EXPECT_EQ(QFileInfo(folder.file(QStringLiteral("orvane.conf"))).symLinkTarget(), QStringLiteral("/dev/zero"));
}
