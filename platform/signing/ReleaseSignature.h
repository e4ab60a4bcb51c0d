#pragma once

#include <QByteArray>
#include <QString>

namespace orvane::signing {

// Detached Ed25519 signatures over a whole program file: 64 raw bytes, published beside the file.
constexpr int SignatureBytes = 64;
constexpr int PublicKeyBytes = 32;

enum class Verdict {
    Valid,
    NoKey,             // no usable public key is configured
    MissingFile,       // the program file cannot be read
    MissingSignature,  // no signature, or not 64 bytes
    Invalid,           // the signature does not match the file and key
};

// The public key as written in the settings: base64 of the 32 key bytes; empty when unusable.
QByteArray decodePublicKey(const QString& base64);

Verdict verify(const QByteArray& content, const QByteArray& signature, const QByteArray& publicKey);
// The file and its signature file "<file>.sig", both read afresh.
Verdict verifyFile(const QString& file, const QByteArray& publicKey);

// For publishing and for tests: a new key pair (public 32 bytes, secret 64 bytes) and a signature.
struct KeyPair {
    QByteArray publicKey;
    QByteArray secretKey;
};
KeyPair makeKeyPair();
QByteArray sign(const QByteArray& content, const QByteArray& secretKey);

}  // namespace orvane::signing
