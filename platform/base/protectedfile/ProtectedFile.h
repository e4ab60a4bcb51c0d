#pragma once

#include "files/WholeFile.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace orvane::protectedfile {

// A small text file kept encrypted under a password: libsodium XChaCha20-Poly1305 over the whole
// plain text, with a key derived from the password and the file's salt. The password is a setting
// stored beside the file, so a slow derivation would guard nothing: the key comes from BLAKE2b,
// what keeps the file private is its owner-only mode, and the cipher's tag detects any damage.
// Files of the earlier format (key by Argon2id) still open; a change writes them in the current
// one. A byte copy of the file is a valid file again.
//
// Every change is a read-modify-write under the file's lock (taken on a lock file that stays beside
// it), so writers in several processes follow one another instead of losing each other's changes,
// and ends in an atomic replacement (a temporary file beside it, then a rename). A file created here
// is readable and writable by its owner only; an existing file keeps its mode, and one whose mode
// allows no writing is never replaced.

// Only a regular file up to this size is read; anything else (a device, a pipe, a folder, a larger
// file) counts as unreadable, and no write produces a larger one.
constexpr qint64 MaximumStoredSize = files::SettingsFileLimit;

enum class OpenResult {
    Opened,      // plain text returned (empty for a missing file)
    Unreadable,  // cannot be read, empty, damaged, foreign, too large, or under another password
};

struct ReadOutcome {
    OpenResult result = OpenResult::Unreadable;
    QByteArray plain;
};

// Reads the plain bytes. A missing file opens as empty; a zero-length file is unreadable, since
// no write of this facility ever leaves one.
ReadOutcome read(const QString& path, const QString& password);

// True when the file exists and holds content that this password cannot open; such a file is
// never overwritten.
bool isUnreadable(const QString& path, const QString& password);

// Receives the current plain text (empty for a missing file) and returns the new one, or nothing
// to leave the file as it is.
using Change = std::function<std::optional<QByteArray>(const QByteArray& plain)>;

// Applies the change under the file's lock. False when the lock cannot be had in reasonable time,
// the file cannot be opened with this password, its mode allows no writing, or the new content
// cannot be written. Keeps the file's salt when it has one.
bool update(const QString& path, const QString& password, const Change& change);

// Replaces the whole content (an update that ignores the old one). Refuses (false) to overwrite a
// file that this password cannot open.
bool write(const QString& path, const QString& password, const QByteArray& plain);

// What stored bytes are to this password: no file of this facility at all, one it opens, or one it
// does not open. The cipher cannot tell damage from another password: both fail its check.
enum class StoredKind { Foreign, Opens, DoesNotOpen };
StoredKind examine(const QByteArray& stored, const QString& password);

// Puts stored bytes (a byte copy of such a file, a backup say) in the file's place as they are,
// under the file's lock like every other write: only when this password opens them and accept
// agrees with their plain text. The file replaced need not open, but one whose mode allows no
// writing stays.
bool replace(const QString& path, const QString& password, const QByteArray& stored,
             const std::function<bool(const QByteArray& plain)>& accept);

// Removes the temporary files that writes interrupted by the end of their process left beside the
// file. Runs under the file's lock, so the temporary file of a write in progress is never touched.
// False when the lock cannot be had or a leftover cannot be removed.
bool removeLeftovers(const QString& path);

}  // namespace orvane::protectedfile
