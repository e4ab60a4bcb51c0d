#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace orvane::protectedfile {

// A small text file kept encrypted under a password: libsodium, key derived by Argon2id from the
// password and the file's salt (derived keys are cached in memory per password and salt),
// XChaCha20-Poly1305 over the whole plain text. A byte copy of the file is a valid file again.
//
// Every change is a read-modify-write under the file's lock (taken on a lock file that stays beside
// it), so writers in several processes follow one another instead of losing each other's changes,
// and ends in an atomic replacement (a temporary file beside it, then a rename). A file created here is readable
// and writable by its owner only; an existing file keeps its mode.

enum class OpenResult {
    Opened,      // plain text returned (empty for a missing file)
    Unreadable,  // cannot be read, empty, damaged, foreign, or encrypted under another password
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
// the file cannot be opened with this password, or the new content cannot be written. Keeps the
// file's salt when it has one.
bool update(const QString& path, const QString& password, const Change& change);

// Replaces the whole content (an update that ignores the old one). Refuses (false) to overwrite a
// file that this password cannot open.
bool write(const QString& path, const QString& password, const QByteArray& plain);

// Removes the temporary files that writes interrupted by the end of their process left beside the
// file. Runs under the file's lock, so the temporary file of a write in progress is never touched.
// False when the lock cannot be had or a leftover cannot be removed.
bool removeLeftovers(const QString& path);

// Derives the key for the file's salt into the cache ahead of the first read, so that a program can
// do it on a worker thread while it sets itself up; the first read then finds the key (or waits for
// the derivation in progress). Where the system has child processes, the derivation's own work runs
// in one, so that its memory work does not stall the program's other threads. False, and nothing
// derived, for a missing, short or foreign file.
bool prewarmKey(const QString& path, const QString& password);

// How many keys this process has derived from a password so far (the key cache's misses).
int keyDerivations();

}  // namespace orvane::protectedfile
