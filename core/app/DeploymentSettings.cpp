/*
 * Loads the installation's deployment values from "orvane.conf" in the program folder, taking a
 * key's value from the shipped resource copy of that file when the installed file has no value for
 * it.
 */
#include "app/DeploymentSettings.h"

#include "Resources.h"
#include "ini/IniFile.h"
#include "paths/Paths.h"

namespace orvane::core {

namespace {

const QString Section = QStringLiteral("Account");

QString settingValue(const QString& installed, const QString& key, const QString& section = Section) {
    const QString value = ini::readValue(installed, section, key);
    // Any empty value falls back, so an installation cannot set a key to empty over a shipped
    // default.
    return value.isEmpty() ? ini::readValue(QStringLiteral(":/deployment/orvane.conf"), section, key) : value;
}

}  // namespace

DeploymentSettings DeploymentSettings::load(const QString& programFolder) {
    resources::initialize();
    // The account password and both digests come from the Account section; the update values come
    // from the Update section.
    const QString installed = paths::join(programFolder, QStringLiteral("\\orvane.conf"));
    DeploymentSettings s;
    s.accountFilePassword = settingValue(installed, QStringLiteral("FilePassword"));
    s.defaultAdministratorDigest = settingValue(installed, QStringLiteral("AdministratorDigest"));
    s.defaultUserDigest = settingValue(installed, QStringLiteral("UserDigest"));
    s.updateServer = settingValue(installed, QStringLiteral("ServerAddress"), QStringLiteral("Update"));
    s.updatePublicKey = settingValue(installed, QStringLiteral("PublicKey"), QStringLiteral("Update"));
    return s;
}

}  // namespace orvane::core
