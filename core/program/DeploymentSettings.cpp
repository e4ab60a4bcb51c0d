/*
 * Reads installation values from the configuration file in the program folder, falling back key by
 * key to the file shipped in the program's resources. load takes each value from the
 * program-folder file when it is non-empty and from the shipped file otherwise; shipped reads the
 * resources only. Both fill the same five fields through settingsFrom.
 */
#include "program/DeploymentSettings.h"

#include "Resources.h"
#include "ini/IniFile.h"
#include "program/SettingsFiles.h"

namespace orvane::core {

namespace {

QString shippedValue(DeploymentKey key) {
    // The shipped file lives in the program's resources, which are initialized before it is read.
    resources::initialize();
    return ini::readValue(shippedDeploymentSettingsFile(), QString::fromUtf8(key.section), QString::fromUtf8(key.key));
}

template <typename Read>
DeploymentSettings settingsFrom(const Read& read) {
    DeploymentSettings s;
    s.accountFilePassword = read(deployment::AccountFilePassword);
    s.defaultAdministratorDigest = read(deployment::AdministratorDigest);
    s.defaultUserDigest = read(deployment::UserDigest);
    s.updateServer = read(deployment::UpdateServer);
    s.updatePublicKey = read(deployment::UpdatePublicKey);
    return s;
}

}  // namespace

QString deploymentValue(const QString& programFolder, DeploymentKey key) {
    const QString value = ini::readValue(deploymentSettingsFile(programFolder), QString::fromUtf8(key.section),
                                         QString::fromUtf8(key.key));
    // An empty value counts as missing. For example, a key present but left blank in the
    // installation's file still takes the shipped default.
    return value.isEmpty() ? shippedValue(key) : value;
}

DeploymentSettings DeploymentSettings::load(const QString& programFolder) {
    return settingsFrom([&programFolder](DeploymentKey key) { return deploymentValue(programFolder, key); });
}

DeploymentSettings DeploymentSettings::shipped() { return settingsFrom(shippedValue); }

}  // namespace orvane::core
