/*
 * Makes and checks signed release statements: a text with a fixed heading, name, version, size and
 * SHA-512 lines, followed by a line holding a base64 libsodium detached signature of everything
 * above it. signStatement writes that form and readStatement verifies the signature before
 * parseFields accepts the form. verifyInstalled looks for a valid statement beside a program,
 * first in the .sig file then in the pending .sig.next file, and finishes an interrupted install.
 * installRelease saves the pending statement, renames the program into place, then renames the
 * statement, calling afterStep after each of the three steps.
 */
#include "signing/ReleaseSignature.h"

#include "files/FileReplacement.h"
#include "files/WholeFile.h"

#include <sodium.h>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace orvane::signing {

namespace {

const QByteArray Heading = "Orvane release\n";
const QByteArray SignatureKey = "signature=";
constexpr qint64 ReadPart = 64 * 1024;

bool sodiumReady() {
    // sodium_init runs once; each later call returns its stored result.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The statement's fields, each exactly once and in order.
bool parseFields(const QByteArray& text, ReleaseStatement& statement) {
    if (!text.startsWith(Heading)) return false;
    const QList<QByteArray> lines = text.mid(Heading.size()).split('\n');
    const char* const keys[] = {"name=", "version=", "size=", "sha512="};
    // Four fields, each ended by a line break: the split gives an empty last piece.
    if (lines.size() != 5 || !lines[4].isEmpty()) return false;
    QByteArray values[4];
    for (int i = 0; i < 4; ++i) {
        if (!lines[i].startsWith(keys[i])) return false;
        values[i] = lines[i].mid(qstrlen(keys[i]));
    }
    statement.name = QString::fromUtf8(values[0]);
    statement.version = QString::fromUtf8(values[1]);
    bool sizeOk = false;
    statement.size = values[2].toLongLong(&sizeOk);
    // 128 lowercase hex digits are exactly 64 bytes.
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{128}$"));
    if (statement.name.isEmpty() || !isVersionText(statement.version) || !sizeOk || statement.size < 0 ||
        !hex.match(QString::fromLatin1(values[3])).hasMatch())
        return false;
    statement.sha512 = QByteArray::fromHex(values[3]);
    return true;
}

}  // namespace

QByteArray decodePublicKey(const QString& base64) {
    const auto decoded =
        QByteArray::fromBase64Encoding(base64.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Surrounding whitespace is dropped; a decoding error or any length but PublicKeyBytes gives
    // an empty key.
    if (!decoded || decoded.decoded.size() != PublicKeyBytes) return {};
    return decoded.decoded;
}

Verdict readStatement(const QByteArray& signedText, const QByteArray& publicKey, ReleaseStatement& statement) {
    if (publicKey.size() != PublicKeyBytes || !sodiumReady()) return Verdict::NoKey;
    // An oversized text is rejected before any search or verification.
    if (signedText.size() > MaxStatementBytes) return Verdict::MissingSignature;
    // The last signature line wins, and the body runs through the line break before it, so the
    // signed bytes end in a line break as signStatement produces them.
    const qsizetype at = signedText.lastIndexOf("\n" + SignatureKey);
    if (at < 0) return Verdict::MissingSignature;
    const QByteArray body = signedText.left(at + 1);
    QByteArray encoded = signedText.mid(at + 1 + SignatureKey.size());
    // One trailing line break after the signature is allowed.
    if (encoded.endsWith('\n')) encoded.chop(1);
    const auto signature = QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
    if (!signature || signature.decoded.size() != SignatureBytes) return Verdict::MissingSignature;
    const int result = crypto_sign_verify_detached(
        reinterpret_cast<const unsigned char*>(signature.decoded.constData()),
        reinterpret_cast<const unsigned char*>(body.constData()), static_cast<unsigned long long>(body.size()),
        reinterpret_cast<const unsigned char*>(publicKey.constData()));
    if (result != 0) return Verdict::Invalid;
    // Signed by the key but not in our form: nothing that can be trusted as a release.
    return parseFields(body, statement) ? Verdict::Valid : Verdict::MissingSignature;
}

bool isVersionText(const QString& text) {
    static const QRegularExpression version(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{1,9})*$"));
    return version.match(text).hasMatch();
}

int compareVersions(const QString& a, const QString& b) {
    const bool aOk = isVersionText(a);
    const bool bOk = isVersionText(b);
    // Invalid texts rank below valid ones, and two invalid ones are equal.
    if (!aOk || !bOk) return aOk == bOk ? 0 : (aOk ? 1 : -1);
    const QStringList x = a.split(QLatin1Char('.'));
    const QStringList y = b.split(QLatin1Char('.'));
    // Missing parts count as 0 and parts compare as numbers: 1.2 equals 1.2.0, and 1.10 is above
    // 1.9. Nine digits at most keeps each part within int.
    for (qsizetype i = 0; i < qMax(x.size(), y.size()); ++i) {
        const int p = i < x.size() ? x[i].toInt() : 0;
        const int q = i < y.size() ? y[i].toInt() : 0;
        if (p != q) return p < q ? -1 : 1;
    }
    return 0;
}

// Keeps the libsodium state type out of the header.
struct Sha512::State {
    crypto_hash_sha512_state state;
};

Sha512::Sha512() : state_(std::make_unique<State>()) {
    sodiumReady();
    crypto_hash_sha512_init(&state_->state);
}

Sha512::~Sha512() = default;

void Sha512::add(const char* data, qint64 size) {
    crypto_hash_sha512_update(&state_->state, reinterpret_cast<const unsigned char*>(data),
                              static_cast<unsigned long long>(size));
}

QByteArray Sha512::result() {
    QByteArray hash(crypto_hash_sha512_BYTES, '\0');
    crypto_hash_sha512_final(&state_->state, reinterpret_cast<unsigned char*>(hash.data()));
    return hash;
}

QByteArray sha512OfFile(const QString& file) {
    // Only a regular file: a pipe in a program's place would hold the open up for good.
    QFile f;
    if (!files::openRegularFile(f, file)) return {};
    Sha512 hash;
    QByteArray part(ReadPart, '\0');
    for (;;) {
        const qint64 n = f.read(part.data(), ReadPart);
        // A read error gives the empty hash, which describes() treats as no match.
        if (n < 0) return {};
        if (n == 0) break;
        hash.add(part.constData(), n);
    }
    return hash.result();
}

bool describes(const ReleaseStatement& statement, const QString& file) {
    QFile f(file);
    // The size is checked first, so a file of the wrong size is never hashed.
    if (!f.exists() || f.size() != statement.size) return false;
    const QByteArray hash = sha512OfFile(file);
    // The hashes are compared with libsodium's constant-time comparison.
    return !hash.isEmpty() && sodium_memcmp(hash.constData(), statement.sha512.constData(), Sha512Bytes) == 0;
}

QString statementFile(const QString& program) { return program + QStringLiteral(".sig"); }
QString pendingStatementFile(const QString& program) { return program + QStringLiteral(".sig.next"); }

Verdict verifyInstalled(const QString& file, const QString& name, const QByteArray& publicKey,
                        ReleaseStatement* statement) {
    if (publicKey.size() != PublicKeyBytes) return Verdict::NoKey;
    if (!QFile::exists(file)) return Verdict::MissingFile;
    Verdict first = Verdict::MissingSignature;
    // The settled statement is tried before the pending one; the first valid one ends the search.
    for (const QString& candidate : {statementFile(file), pendingStatementFile(file)}) {
        ReleaseStatement read;
        const files::WholeFile text = files::readWholeFile(candidate, MaxStatementBytes);
        // A missing statement file yields MissingSignature; any other read state, present or
        // failed, goes through readStatement.
        Verdict verdict = text.state == files::WholeFile::State::Missing ? Verdict::MissingSignature
                                                                         : readStatement(text.bytes, publicKey, read);
        // A statement there that is none: the program was not simply left unsigned.
        if (verdict == Verdict::MissingSignature && text.state != files::WholeFile::State::Missing)
            verdict = Verdict::Invalid;
        // A valid signature over another program's name or other content does not count.
        if (verdict == Verdict::Valid && read.name != name) verdict = Verdict::WrongName;
        if (verdict == Verdict::Valid && !describes(read, file)) verdict = Verdict::WrongContent;
        if (verdict == Verdict::Valid) {
            // The install that put this program here stopped before its statement took its
            // place, or before it cleared the one it had put ready.
            if (candidate == pendingStatementFile(file))
                files::renameOver(candidate, statementFile(file));
            else
                QFile::remove(pendingStatementFile(file));
            if (statement) *statement = read;
            return Verdict::Valid;
        }
        // With no valid statement the result is the main file's verdict, whatever the pending file
        // gave.
        if (candidate == statementFile(file)) first = verdict;
    }
    return first;
}

bool installRelease(const QString& downloaded, const QString& target, const QByteArray& statement,
                    const std::function<void(int step)>& afterStep) {
    auto done = [&](int step) {
        if (afterStep) afterStep(step);
    };
    // A statement that could not take its place would leave a new program no start trusts.
    const QFileInfo place(statementFile(target));
    // Something other than a file in the statement's place would make the final rename fail after
    // the program had already been replaced.
    if (place.exists() && !place.isFile()) return false;
    if (!files::saveAtomically(pendingStatementFile(target), statement)) return false;
    done(1);
    QFile program(downloaded);
    // The new program becomes owner read, write and execute, and read and execute for group and
    // others.
    if (!program.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                QFileDevice::ExeOther) ||
        !files::renameOver(downloaded, target)) {
        // The old program and its statement stay; only the pending statement is cleared.
        QFile::remove(pendingStatementFile(target));
        return false;
    }
    done(2);
    // If this rename fails, the valid pending statement stays beside the new program, and
    // verifyInstalled moves it into place later.
    if (!files::renameOver(pendingStatementFile(target), statementFile(target))) return false;
    done(3);
    return true;
}

KeyPair makeKeyPair() {
    KeyPair pair;
    // When libsodium cannot start, both keys are empty.
    if (!sodiumReady()) return pair;
    pair.publicKey.resize(crypto_sign_PUBLICKEYBYTES);
    pair.secretKey.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(pair.publicKey.data()),
                        reinterpret_cast<unsigned char*>(pair.secretKey.data()));
    return pair;
}

QByteArray signStatement(const ReleaseStatement& statement, const QByteArray& secretKey) {
    if (secretKey.size() != crypto_sign_SECRETKEYBYTES || !sodiumReady()) return {};
    // Lines in exactly the order and form parseFields expects, hash in lowercase hex.
    const QByteArray body = Heading + "name=" + statement.name.toUtf8() + "\nversion=" + statement.version.toUtf8() +
                            "\nsize=" + QByteArray::number(statement.size) + "\nsha512=" + statement.sha512.toHex() +
                            "\n";
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(body.constData()),
                         static_cast<unsigned long long>(body.size()),
                         reinterpret_cast<const unsigned char*>(secretKey.constData()));
    return body + SignatureKey + signature.toBase64() + "\n";
}

ReleaseStatement describe(const QString& name, const QString& version, const QByteArray& content) {
    Sha512 hash;
    hash.add(content.constData(), content.size());
    // Hashes the whole content in memory, unlike sha512OfFile, which reads in 64 KiB parts.
    return {name, version, content.size(), hash.result()};
}

}  // namespace orvane::signing
