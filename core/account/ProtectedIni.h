#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace orvane::core {

// The operations on a password-protected settings file. Each normalises the path in place, opens
// the file afresh and works through its plain text as an ini::Document: names found as the
// settings files find them, a line no write is about kept byte for byte. A value that reads as
// empty reads as the default.
QString ReadProtectedIniValue(QString& file, const QString& password, const QString& section, const QString& key,
                              const QString& defaultValue = {});
bool ReadProtectedIniKeys(QString& file, const QString& password, const QString& section, QStringList& keys);
bool ReadProtectedIniSections(QString& file, const QString& password, QStringList& names);
bool WriteProtectedIniValue(QString& file, const QString& password, const QString& section, const QString& key,
                            const QString& value);
// Several values in one write: all of them reach the file, or none does. Entries with a blank
// section, key or value are left out, as a single write would refuse them; false when none is left
// or one of them cannot be written as itself (a line break, a bracket in a section name, ...).
struct ProtectedIniEntry {
    QString section;
    QString key;
    QString value;
};
bool writeProtectedIniValues(QString& file, const QString& password, const QList<ProtectedIniEntry>& entries);
bool DeleteProtectedIniSection(QString& file, const QString& password, const QString& section);

// What a change of a whole section came to.
enum class SectionChange { Done, Exists, Missing, ValueDiffers, Failed };
// Adds a section with its values in one locked read-modify-write, unless the file holds a section of
// that name already (in any Latin case): the section another process added in the meantime is never
// written over. Keys or values that are blank are left out, as writeProtectedIniValues leaves them out.
SectionChange addProtectedIniSection(QString& file, const QString& password, const QString& section,
                                     const QList<std::pair<QString, QString>>& keysAndValues);
// DeleteProtectedIniSection, telling a section that is not there from a write that failed.
SectionChange removeProtectedIniSection(QString& file, const QString& password, const QString& section);

// Writes a value only into a section that the file holds at the time of the write and, when expected
// is given, only while the key still holds that value, all in one locked read-modify-write: a
// section another process deleted meanwhile is never made again (Missing), a value it changed is
// never written over (ValueDiffers).
SectionChange writeProtectedIniValueOfSection(QString& file, const QString& password, const QString& section,
                                              const QString& key, const QString& value,
                                              const std::optional<QString>& expected = std::nullopt);

// The file that a write of the path replaces: through a link, the file it leads to, as the settings
// files are written, so that a link the user made stays a link; the path itself when it is no link.
QString writtenFile(const QString& file);

// True when anything stands at the path, a link that leads nowhere included.
bool nameExists(const QString& file);

// Creates a folder level by level; true when it exists afterwards.
bool EnsureDirectoryPath(const QString& path);

// A bare file name (no folder in it) is placed in this folder by the normalisation.
void setBareNameFolder(const QString& folder);

}  // namespace orvane::core
