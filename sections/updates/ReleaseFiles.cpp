/*
 * Maps the update server's program names to local file names, builds server addresses from the
 * configured base, and starts a program from a folder only after checking its signature against
 * the configured key. The two public start functions share one decision table in startProgram.
 * They differ only in whether a keyless or unsigned program may still run.
 */
#include "updates/ReleaseFiles.h"

#include "paths/Paths.h"
#include "signing/ReleaseSignature.h"

#include <QFileInfo>
#include <QUrl>

namespace orvane::download {

namespace {

struct ProgramName {
    const char* server;
    const char* platform;
};

const ProgramName ProgramNames[] = {
    {"Orvane.exe", "Orvane"},
    {"Upgrade orv.exe", "Upgrade orv"},
    {"help.exe", "help"},
};

}  // namespace

QString platformFileName(const QString& serverName) {
    // A linear match on the server name. A name not in the table comes back unchanged, so
    // "orv.txt" stays "orv.txt" while "help.exe" becomes "help".
    for (const ProgramName& name : ProgramNames)
        if (serverName == QLatin1String(name.server)) return QString::fromUtf8(name.platform);
    return serverName;
}

UpdateSource UpdateSource::fromSettings(const QString& baseAddress, const QString& publicKeyBase64) {
    UpdateSource source;
    source.baseAddress = baseAddress.trimmed();
    while (source.baseAddress.endsWith(QLatin1Char('/'))) source.baseAddress.chop(1);
    source.publicKey = signing::decodePublicKey(publicKeyBase64);
    return source;
}

QString UpdateSource::address(const QString& serverName) const {
    if (baseAddress.isEmpty()) return {};
    // Kept as written, so that the engine sees the backslash and refuses the address.
    if (baseAddress.contains(QLatin1Char('\\')))
        return baseAddress + QStringLiteral("/Tollis/Update/orv/") + serverName;
    const QUrl url(baseAddress + QStringLiteral("/Tollis/Update/orv/") + serverName);
    // QUrl encodes what a URL cannot hold, so the space in "Upgrade orv.exe" is sent as %20.
    return url.toString(QUrl::FullyEncoded);
}

namespace {

StartOutcome startProgram(services::Shell& shell, const QString& folder, const QString& serverName,
                          const QByteArray& publicKey, bool unsignedRuns) {
    const QString file = paths::join(folder, QStringLiteral("\\") + platformFileName(serverName));
    const auto start = [&] {
        return shell.startProgram(file, {}, folder) ? StartOutcome::Started : StartOutcome::StartFailed;
    };
    switch (signing::verifyInstalled(file, serverName, publicKey)) {
        case signing::Verdict::Valid:
            return start();
        case signing::Verdict::NoKey:
            // With no key nothing can be verified. The program runs only when unsigned runs are
            // allowed and the file actually exists.
            if (unsignedRuns && QFileInfo(file).isFile()) return start();
            return StartOutcome::NoKey;
        case signing::Verdict::MissingFile:
            return StartOutcome::Missing;
        case signing::Verdict::MissingSignature:
            return unsignedRuns ? start() : StartOutcome::Unsigned;
        case signing::Verdict::Invalid:
        case signing::Verdict::WrongName:
        case signing::Verdict::WrongContent:
        case signing::Verdict::OlderVersion:
            return StartOutcome::BadSignature;
    }
    // Reached only by a verdict outside the listed values, which is refused like a bad signature.
    return StartOutcome::BadSignature;
}

}  // namespace

StartOutcome startVerifiedProgram(services::Shell& shell, const QString& folder, const QString& serverName,
                                  const QByteArray& publicKey) {
    return startProgram(shell, folder, serverName, publicKey, false);
}

StartOutcome startInstalledProgram(services::Shell& shell, const QString& folder, const QString& serverName,
                                   const QByteArray& publicKey) {
    return startProgram(shell, folder, serverName, publicKey, true);
}

}  // namespace orvane::download
