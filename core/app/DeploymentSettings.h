#pragma once

#include <QString>

namespace orvane::core {

// Values an installation configures rather than the program's logic: the account file's
// password and the digests of the two accounts written on first start. They come from
// "orvane.conf" beside the executable; the defaults shipped in the program's resources apply
// where that file or a key is missing.
struct DeploymentSettings {
    QString accountFilePassword;
    QString defaultAdministratorDigest;
    QString defaultUserDigest;

    static DeploymentSettings load(const QString& programFolder);
};

// One value of "orvane.conf" in the program folder, or its shipped default when the file or the
// key is missing.
QString deploymentValue(const QString& programFolder, const QString& section, const QString& key);

}  // namespace orvane::core
