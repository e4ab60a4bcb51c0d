#include "app/DeploymentSettings.h"

#include "Resources.h"
#include "ini/IniFile.h"
#include "paths/Paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace orvane::core {

namespace {

const QString Section = QStringLiteral("Account");

// The compiled-in defaults, unpacked once so the INI engine can read them like any file.
QString shippedDefaultsFile() {
    static QTemporaryDir folder;
    static const QString file = [] {
        resources::initialize();
        const QString target = folder.filePath(QStringLiteral("orvane.conf"));
        QFile::copy(QStringLiteral(":/deployment/orvane.conf"), target);
        return target;
    }();
    return file;
}

QString settingValue(const QString& installed, const QString& key) {
    const QString value = ini::readValue(installed, Section, key);
    return value.isEmpty() ? ini::readValue(shippedDefaultsFile(), Section, key) : value;
}

}  // namespace

DeploymentSettings DeploymentSettings::load(const QString& programFolder) {
    const QString installed = paths::join(programFolder, QStringLiteral("\\orvane.conf"));
    DeploymentSettings s;
    s.accountFilePassword = settingValue(installed, QStringLiteral("FilePassword"));
    s.defaultAdministratorDigest = settingValue(installed, QStringLiteral("AdministratorDigest"));
    s.defaultUserDigest = settingValue(installed, QStringLiteral("UserDigest"));
    return s;
}

}  // namespace orvane::core
