#include "ini/IniFile.h"

#include "files/FileLock.h"
#include "files/FileReplacement.h"
#include "files/WholeFile.h"

#include <algorithm>
#include <optional>

namespace orvane::ini {

namespace {

// Whether every value already reads as what it would be set to, so that writing would change
// nothing the file's readers see.
bool holdsAlready(const files::WholeFile& whole, const QString& section,
                  const QList<std::pair<QString, QString>>& values) {
    if (whole.state != files::WholeFile::State::Read) return false;
    const ValueLookup lookup(whole.bytes, section);
    return std::all_of(values.begin(), values.end(), [&](const auto& pair) {
        return lookup.value(section, pair.first) == std::optional<QString>(pair.second);
    });
}

}  // namespace

FileValues::FileValues(const QString& file) {
    files::WholeFile whole = files::readWholeFile(file, files::SettingsFileLimit);
    tooLarge_ = whole.state == files::WholeFile::State::TooLarge;
    if (whole.state == files::WholeFile::State::Read) lookup_.emplace(std::move(whole.bytes));
}

QString FileValues::value(const QString& section, const QString& key) const {
    return lookup_ ? lookup_->value(section, key).value_or(QString()) : QString();
}

QString readValue(const QString& file, const QString& section, const QString& key) {
    // One value of a large file: looked up in its bytes rather than taken apart whole.
    const files::WholeFile whole = files::readWholeFile(file, files::SettingsFileLimit);
    if (whole.state != files::WholeFile::State::Read) return {};
    return Document::valueIn(whole.bytes, section, key).value_or(QString());
}

bool isTooLarge(const QString& file) {
    return files::readWholeFile(file, files::SettingsFileLimit).state == files::WholeFile::State::TooLarge;
}

bool writeValue(const QString& file, const QString& section, const QString& key, const QString& value) {
    return writeValues(file, section, {{key, value}});
}

bool writeValues(const QString& file, const QString& section, const QList<std::pair<QString, QString>>& values) {
    return storeValues(file, section, values) == Stored::Done;
}

Stored storeValues(const QString& file, const QString& section, const QList<std::pair<QString, QString>>& values) {
    if (values.isEmpty()) return Stored::Done;
    for (const auto& [key, value] : values) {
        if (!Document::canWrite(section, key, value)) return Stored::Failed;
    }
    // Read without the lock: a replacement is atomic, so what is read is a whole version of the file,
    // and one that holds the values already is left as it is, its lock file included.
    if (holdsAlready(files::readWholeFile(file, files::SettingsFileLimit), section, values)) return Stored::Done;
    files::FileLock lock(file);
    if (!lock.acquire()) return Stored::Failed;

    // Content it could not see (a folder, a device, a file over the limit, an unreadable one) is
    // never replaced; a missing file starts empty.
    const files::WholeFile whole = files::readWholeFile(file, files::SettingsFileLimit);
    switch (whole.state) {
        case files::WholeFile::State::TooLarge:
            return Stored::TooLarge;
        case files::WholeFile::State::Refused:
            return Stored::Failed;
        case files::WholeFile::State::Missing:
        case files::WholeFile::State::Read:
            break;
    }
    const std::optional<QByteArray> bytes = Document::withValues(whole.bytes, section, values);
    if (!bytes) return Stored::Failed;
    // The next read would refuse the whole file: the old content stays readable instead.
    if (bytes->size() > files::SettingsFileLimit) return Stored::TooLarge;
    return files::saveAtomically(file, *bytes) ? Stored::Done : Stored::Failed;
}

}  // namespace orvane::ini
