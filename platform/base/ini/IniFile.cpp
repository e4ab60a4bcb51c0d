#include "ini/IniFile.h"

#include "files/FileLock.h"
#include "files/FileReplacement.h"
#include "files/WholeFile.h"

#include <optional>

namespace orvane::ini {

namespace {

struct Read {
    files::WholeFile::State state;
    std::optional<Document> document;
};

// The file's lines; an empty document for a missing file, nothing when something other than a
// settings file stands there (a folder, a device, something over the limit) or it cannot be read,
// so a write never replaces content it could not see.
Read readDocument(const QString& file) {
    const files::WholeFile whole = files::readWholeFile(file, files::SettingsFileLimit);
    switch (whole.state) {
        case files::WholeFile::State::Missing:
            return {whole.state, Document{}};
        case files::WholeFile::State::Read:
            return {whole.state, Document::fromBytes(whole.bytes)};
        case files::WholeFile::State::TooLarge:
        case files::WholeFile::State::Refused:
            break;
    }
    return {whole.state, std::nullopt};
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
    files::FileLock lock(file);
    if (!lock.acquire()) return Stored::Failed;

    Read read = readDocument(file);
    if (read.state == files::WholeFile::State::TooLarge) return Stored::TooLarge;
    if (!read.document) return Stored::Failed;
    for (const auto& [key, value] : values) read.document->setValue(section, key, value);
    const std::optional<QByteArray> bytes = read.document->toBytes();
    if (!bytes) return Stored::Failed;
    // The next read would refuse the whole file: the old content stays readable instead.
    if (bytes->size() > files::SettingsFileLimit) return Stored::TooLarge;
    return files::saveAtomically(file, *bytes) ? Stored::Done : Stored::Failed;
}

}  // namespace orvane::ini
