#include "signing/ReleaseSignature.h"

#include <sodium.h>
#include <QFile>

namespace orvane::signing {

namespace {

bool sodiumReady() {
    // Initialised once, on the first call. sodium_init returns 0, or 1 when it is already set up,
    // so any non-negative value means ready. A failure stays remembered for the rest of the run.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

QByteArray readAll(const QString& file) {
    QFile f(file);
    // An absent or unreadable signature file yields empty bytes, which verify reports as
    // MissingSignature.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

}  // namespace

QByteArray decodePublicKey(const QString& base64) {
    const auto decoded =
        QByteArray::fromBase64Encoding(base64.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Surrounding blanks are trimmed, and any invalid base64 character aborts the decode. A failed
    // decode or a key of other than 32 bytes comes back empty, which verify then reports as NoKey.
    if (!decoded || decoded.decoded.size() != PublicKeyBytes) return {};
    return decoded.decoded;
}

Verdict verify(const QByteArray& content, const QByteArray& signature, const QByteArray& publicKey) {
    if (publicKey.size() != PublicKeyBytes || !sodiumReady()) return Verdict::NoKey;
    if (signature.size() != SignatureBytes) return Verdict::MissingSignature;
    const int result = crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                                   reinterpret_cast<const unsigned char*>(content.constData()),
                                                   static_cast<unsigned long long>(content.size()),
                                                   reinterpret_cast<const unsigned char*>(publicKey.constData()));
    // libsodium answers 0 only when the signature matches both content and key.
    return result == 0 ? Verdict::Valid : Verdict::Invalid;
}

Verdict verifyFile(const QString& file, const QByteArray& publicKey) {
    if (publicKey.size() != PublicKeyBytes) return Verdict::NoKey;
    QFile program(file);
    if (!program.exists() || !program.open(QIODevice::ReadOnly)) return Verdict::MissingFile;
    const QByteArray content = program.readAll();
    return verify(content, readAll(file + QStringLiteral(".sig")), publicKey);
}

KeyPair makeKeyPair() {
    KeyPair pair;
    if (!sodiumReady()) return pair;
    pair.publicKey.resize(crypto_sign_PUBLICKEYBYTES);
    pair.secretKey.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(pair.publicKey.data()),
                        reinterpret_cast<unsigned char*>(pair.secretKey.data()));
    return pair;
}

QByteArray sign(const QByteArray& content, const QByteArray& secretKey) {
    if (secretKey.size() != crypto_sign_SECRETKEYBYTES || !sodiumReady()) return {};
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(content.constData()),
                         static_cast<unsigned long long>(content.size()),
                         reinterpret_cast<const unsigned char*>(secretKey.constData()));
    return signature;
}

}  // namespace orvane::signing
