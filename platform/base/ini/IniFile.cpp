#include "ini/IniFile.h"

#include "files/FileLock.h"
#include "files/FileReplacement.h"
#include "files/WholeFile.h"
#include "ini/IniDocument.h"

#include <optional>

namespace orvane::ini {

namespace {

// The file's lines; an empty document for a missing file, nothing when something other than a
// settings file stands there (a folder, a device, something far too large) or it cannot be read, so
// a write never replaces content it could not see.
std::optional<Document> readDocument(const QString& file) {
    const files::WholeFile whole = files::readWholeFile(file, files::SettingsFileLimit);
    if (whole.state == files::WholeFile::State::Missing) return Document{};
    if (whole.state != files::WholeFile::State::Read) return std::nullopt;
    return Document::fromBytes(whole.bytes);
}

}  // namespace

QString readValue(const QString& file, const QString& section, const QString& key) {
    const std::optional<Document> doc = readDocument(file);
    return doc ? doc->value(section, key).value_or(QString()) : QString();
}

bool writeValue(const QString& file, const QString& section, const QString& key, const QString& value) {
    return writeValues(file, section, {{key, value}});
}

bool writeValues(const QString& file, const QString& section, const QList<std::pair<QString, QString>>& values) {
    if (values.isEmpty()) return true;
    for (const auto& [key, value] : values) {
        if (!Document::canWrite(section, key, value)) return false;
    }
    files::FileLock lock(file);
    if (!lock.acquire()) return false;

    std::optional<Document> doc = readDocument(file);
    if (!doc) return false;
    for (const auto& [key, value] : values) doc->setValue(section, key, value);
    const std::optional<QByteArray> bytes = doc->toBytes();
    return bytes && files::saveAtomically(file, *bytes);
}

}  // namespace orvane::ini
