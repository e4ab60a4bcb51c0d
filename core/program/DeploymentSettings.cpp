#include "program/DeploymentSettings.h"

#include "Resources.h"
#include "ini/IniFile.h"
#include "program/SettingsFiles.h"

namespace orvane::core {

namespace {

const QString Section = QStringLiteral("Account");

}  // namespace

namespace {

QString shippedValue(const QString& section, const QString& key) {
    resources::initialize();
    return ini::readValue(shippedDeploymentSettingsFile(), section, key);
}

template <typename Read>
DeploymentSettings settingsFrom(const Read& read) {
    DeploymentSettings s;
    s.accountFilePassword = read(Section, QStringLiteral("FilePassword"));
    s.defaultAdministratorDigest = read(Section, QStringLiteral("AdministratorDigest"));
    s.defaultUserDigest = read(Section, QStringLiteral("UserDigest"));
    s.updateServer = read(QStringLiteral("Update"), QStringLiteral("ServerAddress"));
    s.updatePublicKey = read(QStringLiteral("Update"), QStringLiteral("PublicKey"));
    return s;
}

}  // namespace

QString deploymentValue(const QString& programFolder, const QString& section, const QString& key) {
    const QString value = ini::readValue(deploymentSettingsFile(programFolder), section, key);
    return value.isEmpty() ? shippedValue(section, key) : value;
}

DeploymentSettings DeploymentSettings::load(const QString& programFolder) {
    return settingsFrom([&programFolder](const QString& section, const QString& key) {
        return deploymentValue(programFolder, section, key);
    });
}

DeploymentSettings DeploymentSettings::shipped() { return settingsFrom(shippedValue); }

}  // namespace orvane::core
