#pragma once

#include "ini/IniDocument.h"

#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace orvane::ini {

// Settings files in the Windows profile-file dialect: GBK text with CR LF line ends (a file that
// starts with the UTF-16LE mark stays UTF-16LE), section and key names compared without regard
// to Latin case, the first of duplicate names wins, only ASCII blanks and tabs trimmed, and one
// pair of matching quotes around a value dropped. No default on reading: anything missing reads
// as the empty text. Only a regular file (or a link to one) of at most files::SettingsFileLimit
// bytes is read: anything else in a settings file's place reads as holding nothing and is never
// written.
QString readValue(const QString& file, const QString& section, const QString& key);

// A settings file read once, for many lookups: each value is what readValue would give.
class FileValues {
public:
    explicit FileValues(const QString& file);
    QString value(const QString& section, const QString& key) const;
    // Whether it was refused for being over the size limit.
    bool tooLarge() const { return tooLarge_; }

private:
    bool tooLarge_ = false;
    std::optional<ValueLookup> lookup_;
};

// Whether a regular file stands there that is larger than any settings file may be, so that its
// values read as empty only because it is refused whole.
bool isTooLarge(const QString& file);

// Creates file, section and key as needed and keeps every other line byte for byte. The old
// content is replaced atomically so a crash leaves the old or the new file, never a torn one,
// and the whole read-modify-write holds the file's lock so that concurrent writers take turns.
// Fails, changing nothing, when the file's folder is missing, the file cannot be read or is no
// settings file, the new content would be over the limit, its mode forbids writing, the lock is not had in time, a name
// or the value holds a line break (or would read back as another name), or the file's encoding
// cannot hold the text.
bool writeValue(const QString& file, const QString& section, const QString& key, const QString& value);

// Sets several keys of one section (pairs of key and value, in order) in one replacement of the
// file, so that a crash leaves all of them or none. Fails, changing nothing, as writeValue does
// when any one of them could not be written.
bool writeValues(const QString& file, const QString& section, const QList<std::pair<QString, QString>>& values);

enum class Stored {
    Done,
    TooLarge,  // the file is over the limit already, or the change would take it over
    Failed,    // any other reason writeValue gives
};

// writeValues telling why it failed: a change that would make the file larger than its readers
// accept is refused before anything is written, like every other failure.
Stored storeValues(const QString& file, const QString& section, const QList<std::pair<QString, QString>>& values);

}  // namespace orvane::ini
