#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace orvane::protectedfile {

// A small text file kept encrypted under a password: libsodium, key derived by Argon2id from the
// password and the file's salt (derived keys are cached in memory per password and salt),
// XChaCha20-Poly1305 over the whole plain text. A byte copy of the file is a valid file again.

enum class OpenResult {
    Opened,      // plain text returned (empty for a missing or zero-length file)
    Unreadable,  // cannot be read, or damaged, foreign, or encrypted under another password
};

struct ReadOutcome {
    OpenResult result = OpenResult::Unreadable;
    QByteArray plain;
};

// Reads the plain bytes. A missing or zero-length file opens as empty.
ReadOutcome read(const QString& path, const QString& password);

// True when the file exists and holds content that this password cannot open; such a file is
// never overwritten.
bool isUnreadable(const QString& path, const QString& password);

// Replaces the content atomically (temporary file + rename). Keeps the file's salt when it has
// one. Refuses (false) to overwrite a file that this password cannot open.
bool write(const QString& path, const QString& password, const QByteArray& plain);

}  // namespace orvane::protectedfile
