/*
 * Reads and writes settings files protected by a password, each operation parsing the file's plain
 * text into an ini::Document. Every operation first normalises the caller's path in place, placing
 * a bare name in a folder that is set once for the whole process. Reads open only an existing file
 * and treat any failure to open as no document. Writes go through editFile, which runs
 * protectedfile::update on the file a link leads to and applies an edit that may decline. The
 * section operations record, in variables captured by that edit, what they found, and turn it into
 * a SectionChange once the write returns.
 */
#include "account/ProtectedIni.h"

#include "ini/IniDocument.h"
#include "paths/Paths.h"
#include "protectedfile/ProtectedFile.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <optional>

namespace orvane::core {

namespace {

// A function-local static keeps one setting for the process; while it is empty, the folder is
// taken from the running program.
std::optional<QString>& bareNameFolderSetting() {
    static std::optional<QString> folder;
    return folder;
}

QString bareNameFolder() {
    const std::optional<QString>& folder = bareNameFolderSetting();
    return folder ? *folder : paths::Folders::fromRunningProgram().systemFolder;
}

// Only a name with neither kind of separator gets the folder, so "accounts.ini" becomes
// "<folder>/accounts.ini".
void normalisePath(QString& file) {
    if (!file.contains(QLatin1Char('/')) && !file.contains(QLatin1Char('\\'))) {
        file = bareNameFolder() + QLatin1Char('/') + file;
    }
    // Each replace works left to right without overlap, so "a//b" becomes "a/b" but "a///b"
    // becomes "a//b"; it also collapses the "//" that joining makes when the folder ends in a
    // slash.
    file.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    file.replace(QStringLiteral("//"), QStringLiteral("/"));
}

// Whitespace alone counts as blank.
bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }

// A link whose target is missing (a disk not mounted, say) is a file that cannot be read, never a
// missing one: it is neither read as empty nor written over.
bool danglingLink(const QString& file) {
    const QFileInfo info(file);
    return info.isSymLink() && !info.exists();
}

// Reads open an existing file only.
std::optional<ini::Document> openForReading(const QString& file, const QString& password) {
    // A missing file and a file that will not open both give no document, so callers cannot tell
    // them apart.
    if (!QFileInfo::exists(file)) return std::nullopt;
    const protectedfile::ReadOutcome outcome = protectedfile::read(file, password);
    if (outcome.result != protectedfile::OpenResult::Opened) return std::nullopt;
    return ini::Document::fromBytes(outcome.plain);
}

// Applies the edit to the file's lines under its lock; an edit that returns false leaves the file
// as it is. False when the file could not be changed, or its encoding cannot hold the new text.
bool editFile(const QString& file, const QString& password, const std::function<bool(ini::Document&)>& edit) {
    if (danglingLink(file)) return false;
    // Only a failed toBytes turns this false, so an edit that declines is judged by update's
    // result alone.
    bool encoded = true;
    const bool written =
        protectedfile::update(writtenFile(file), password, [&](const QByteArray& plain) -> std::optional<QByteArray> {
            ini::Document doc = ini::Document::fromBytes(plain);
            if (!edit(doc)) return std::nullopt;
            std::optional<QByteArray> bytes = doc.toBytes();
            encoded = bytes.has_value();
            return bytes;
        });
    return written && encoded;
}

// Blank values are left out, as a single write refuses them; nothing is kept when any value left
// could not be written as itself.
QList<ProtectedIniEntry> writableEntries(const QList<ProtectedIniEntry>& entries) {
    // For example, the entries (A,k,"") and (A,k2,"x") keep only the second; one entry that
    // canWrite refuses empties the whole list, so the caller writes nothing and reports false.
    QList<ProtectedIniEntry> kept;
    for (const ProtectedIniEntry& e : entries) {
        if (isBlank(e.section) || isBlank(e.key) || isBlank(e.value)) continue;
        if (!ini::Document::canWrite(e.section, e.key, e.value)) return {};
        kept.append(e);
    }
    return kept;
}

}  // namespace

// This affects every later normalisation of a bare name in the process.
void setBareNameFolder(const QString& folder) { bareNameFolderSetting() = folder; }

QString ReadProtectedIniValue(QString& file, const QString& password, const QString& section, const QString& key,
                              const QString& defaultValue) {
    // The caller's file argument is changed to the normalised path.
    normalisePath(file);
    const std::optional<ini::Document> doc = openForReading(file, password);
    // A missing key, an unreadable file and an empty value all give defaultValue.
    const QString value = doc ? doc->value(section, key).value_or(QString()) : QString();
    return value.isEmpty() ? defaultValue : value;
}

bool ReadProtectedIniKeys(QString& file, const QString& password, const QString& section, QStringList& keys) {
    normalisePath(file);
    const std::optional<ini::Document> doc = openForReading(file, password);
    // On failure, keys is left as the caller passed it.
    if (!doc) return false;
    keys = doc->keys(section);
    return true;
}

bool ReadProtectedIniSections(QString& file, const QString& password, QStringList& names) {
    normalisePath(file);
    const std::optional<ini::Document> doc = openForReading(file, password);
    if (!doc) return false;
    names = doc->sections();
    return true;
}

bool WriteProtectedIniValue(QString& file, const QString& password, const QString& section, const QString& key,
                            const QString& value) {
    // A single blank value is refused here, while the write of several values skips it instead.
    if (isBlank(file) || isBlank(section) || isBlank(key) || isBlank(value)) return false;
    return writeProtectedIniValues(file, password, {{section, key, value}});
}

bool writeProtectedIniValues(QString& file, const QString& password, const QList<ProtectedIniEntry>& entries) {
    const QList<ProtectedIniEntry> kept = writableEntries(entries);
    if (isBlank(file) || kept.isEmpty()) return false;
    normalisePath(file);
    // All values are set in one edit, so they reach the file in a single write.
    return editFile(file, password, [&kept](ini::Document& doc) {
        for (const ProtectedIniEntry& e : kept) doc.setValue(e.section, e.key, e.value);
        return true;
    });
}

bool DeleteProtectedIniSection(QString& file, const QString& password, const QString& section) {
    // Exists, Missing and Failed all come back as false.
    return removeProtectedIniSection(file, password, section) == SectionChange::Done;
}

SectionChange addProtectedIniSection(QString& file, const QString& password, const QString& section,
                                     const QList<std::pair<QString, QString>>& keysAndValues) {
    QList<ProtectedIniEntry> entries;
    for (const auto& [key, value] : keysAndValues) entries.append({section, key, value});
    const QList<ProtectedIniEntry> kept = writableEntries(entries);
    if (isBlank(file) || kept.isEmpty()) return SectionChange::Failed;
    normalisePath(file);
    bool exists = false;
    const bool written = editFile(file, password, [&](ini::Document& doc) {
        exists = doc.hasSection(section);
        // Declining leaves the file as it is; exists tells this case apart from a failed write.
        if (exists) return false;
        for (const ProtectedIniEntry& e : kept) doc.setValue(e.section, e.key, e.value);
        return true;
    });
    // A failed write wins over what the edit found.
    if (!written) return SectionChange::Failed;
    return exists ? SectionChange::Exists : SectionChange::Done;
}

SectionChange removeProtectedIniSection(QString& file, const QString& password, const QString& section) {
    normalisePath(file);
    bool found = false;
    const bool written = editFile(file, password, [&](ini::Document& doc) {
        found = doc.removeSection(section);
        // A missing file is created even when there is nothing to delete.
        return found || !QFileInfo::exists(file);
    });
    if (!written) return SectionChange::Failed;
    // Missing covers both an untouched file and one that was only created.
    return found ? SectionChange::Done : SectionChange::Missing;
}

SectionChange writeProtectedIniValueOfSection(QString& file, const QString& password, const QString& section,
                                              const QString& key, const QString& value,
                                              const std::optional<QString>& expected) {
    // canWrite is checked before the write, so a value the encoding cannot hold never starts one.
    if (isBlank(file) || isBlank(section) || isBlank(key) || isBlank(value) ||
        !ini::Document::canWrite(section, key, value))
        return SectionChange::Failed;
    normalisePath(file);
    // Starts as Done and is lowered only by the edit; a failed write replaces it with Failed.
    SectionChange change = SectionChange::Done;
    const bool written = editFile(file, password, [&](ini::Document& doc) {
        if (!doc.hasSection(section)) {
            change = SectionChange::Missing;
        } else if (expected && doc.value(section, key).value_or(QString()) != *expected) {
            change = SectionChange::ValueDiffers;
        } else {
            doc.setValue(section, key, value);
        }
        return change == SectionChange::Done;
    });
    return written ? change : SectionChange::Failed;
}

QString writtenFile(const QString& file) {
    QFileInfo target(file);
    // Stops after 40 links so that a cycle of links ends; a -> b -> c, with c a plain file, gives
    // c.
    for (int links = 0; target.isSymLink() && links < 40; ++links) target.setFile(target.symLinkTarget());
    return target.filePath();
}

bool nameExists(const QString& file) {
    const QFileInfo info(file);
    // exists() is false for a link that leads nowhere, so isSymLink counts it.
    return info.exists() || info.isSymLink();
}

bool EnsureDirectoryPath(const QString& path) {
    if (QFileInfo(path).isDir()) return true;
    const QChar separator = QDir::separator();
    // QDir::separator is the platform's own separator; a path without one is a single mkdir
    // relative to the current folder.
    if (!path.contains(separator)) return QDir().mkdir(path);

    // Creates each prefix that ends before a separator and skips a leading one: "a\b\c" makes "a"
    // and "a\b", and then the final mkdir makes the whole path; two separators in a row, as in
    // "a\\b", give false.
    qsizetype levelStart = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (path[i] != separator) continue;
        if (i == 0) {
            levelStart = 1;
            continue;
        }
        if (i == levelStart) return false;
        const QString level = path.left(i);
        if (!QFileInfo::exists(level) && !QDir().mkdir(level)) return false;
        levelStart = i + 1;
    }
    // mkdir fails on a folder that already exists, so isDir accepts a path that ends in a
    // separator, whose last level the loop made.
    return QDir().mkdir(path) || QFileInfo(path).isDir();
}

}  // namespace orvane::core
