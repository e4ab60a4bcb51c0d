#pragma once

#include <QString>

namespace orvane::core {

// Values an installation configures rather than the program's logic: the account file's
// password, the digests of the two accounts written on first start and the update server. They come from
// "orvane.conf" beside the executable; the defaults shipped in the program's resources apply
// where that file or a key is missing.
struct DeploymentSettings {
    QString accountFilePassword;
    QString defaultAdministratorDigest;
    QString defaultUserDigest;
    // The update server ("http://host[:port]") and the base64 Ed25519 key its programs are signed with.
    QString updateServer;
    QString updatePublicKey;

    static DeploymentSettings load(const QString& programFolder);
    // The defaults the program ships with, whatever the installation's file says.
    static DeploymentSettings shipped();
};

// One value of "orvane.conf" in the program folder, or its shipped default when the file or the
// key is missing.
QString deploymentValue(const QString& programFolder, const QString& section, const QString& key);

}  // namespace orvane::core
