#include "program/DeploymentSettings.h"

#include "Resources.h"
#include "ini/IniFile.h"
#include "paths/Paths.h"

namespace orvane::core {

namespace {

const QString Section = QStringLiteral("Account");

}  // namespace

QString deploymentValue(const QString& programFolder, const QString& section, const QString& key) {
    resources::initialize();
    const QString installed = paths::join(programFolder, QStringLiteral("\\orvane.conf"));
    const QString value = ini::readValue(installed, section, key);
    return value.isEmpty() ? ini::readValue(QStringLiteral(":/deployment/orvane.conf"), section, key) : value;
}

DeploymentSettings DeploymentSettings::load(const QString& programFolder) {
    DeploymentSettings s;
    s.accountFilePassword = deploymentValue(programFolder, Section, QStringLiteral("FilePassword"));
    s.defaultAdministratorDigest = deploymentValue(programFolder, Section, QStringLiteral("AdministratorDigest"));
    s.defaultUserDigest = deploymentValue(programFolder, Section, QStringLiteral("UserDigest"));
    s.updateServer = deploymentValue(programFolder, QStringLiteral("Update"), QStringLiteral("ServerAddress"));
    s.updatePublicKey = deploymentValue(programFolder, QStringLiteral("Update"), QStringLiteral("PublicKey"));
    return s;
}

}  // namespace orvane::core
