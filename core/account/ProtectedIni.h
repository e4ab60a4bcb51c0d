#pragma once

#include <QString>
#include <QStringList>

namespace orvane::core {

// The five operations on a password-protected INI-like file. Each normalises the path in place,
// opens the file afresh and works through its plain lines (GBK, CR LF) from the start.
QString ReadProtectedIniValue(QString& file, const QString& password, const QString& section, const QString& key,
                              const QString& defaultValue = {});
bool ReadProtectedIniKeys(QString& file, const QString& password, const QString& section, QStringList& keys);
bool ReadProtectedIniSections(QString& file, const QString& password, QStringList& names);
bool WriteProtectedIniValue(QString& file, const QString& password, const QString& section, const QString& key,
                            const QString& value);
bool DeleteProtectedIniSection(QString& file, const QString& password, const QString& section);

// Creates a folder level by level; true when it exists afterwards.
bool EnsureDirectoryPath(const QString& path);

// A bare file name (no folder in it) is placed in this folder by the normalisation.
void setBareNameFolder(const QString& folder);

}  // namespace orvane::core
