#pragma once

#include "services/Shell.h"

#include <QByteArray>
#include <QString>

namespace orvane::download {

// The programs keep their Windows file names on the update server ("Orvane.exe", ...); on this
// platform each is the executable named in this table, laid out beside the others.
QString platformFileName(const QString& serverName);

// Where the update server is and the key its programs are signed with.
struct UpdateSource {
    QString baseAddress;   // "http://host[:port]", without the path
    QByteArray publicKey;  // 32 bytes, empty when none is configured

    // Builds the source from the deployment settings' values (the key in base64).
    static UpdateSource fromSettings(const QString& baseAddress, const QString& publicKeyBase64);
    // A file under the server's update path, for instance "orv.txt" or "Orvane.exe".
    QString address(const QString& serverName) const;
};

enum class StartOutcome { Started, NoKey, Missing, Unsigned, BadSignature, StartFailed };

// Starts a downloaded program from the folder only when its signed statement beside it
// ("<file>.sig", or the one an interrupted install left) verifies against the key, names the
// program and describes the file; the program runs with the folder as its working folder.
StartOutcome startVerifiedProgram(services::Shell& shell, const QString& folder, const QString& serverName,
                                  const QByteArray& publicKey);

// Starts the program that was in place before a download that installed nothing: verified as
// above when it is signed, and also when no key is configured or it carries no statement, as the
// run command lays programs out; never when its statement shows it was changed.
StartOutcome startInstalledProgram(services::Shell& shell, const QString& folder, const QString& serverName,
                                   const QByteArray& publicKey);

}  // namespace orvane::download
