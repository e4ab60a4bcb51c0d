#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace orvane::signing {

// A release is published as a program and its signed statement ("<file>.sig"): a few text lines
// naming the file as the server serves it, its version, size and SHA-512, and an Ed25519
// signature over those lines. A program is accepted only under the name its statement gives, so a
// file signed for one program can never pass as another.
//
//   Orvane release
//   name=Orvane.exe
//   version=6.03.34
//   size=123456
//   sha512=<128 lowercase hex digits>
//   signature=<base64 of the 64 signature bytes over every line above, line ends included>
constexpr int SignatureBytes = 64;
constexpr int PublicKeyBytes = 32;
constexpr int Sha512Bytes = 64;
constexpr qint64 MaxStatementBytes = 4096;

struct ReleaseStatement {
    QString name;     // the server's name of the file, for instance "Orvane.exe"
    QString version;  // digits separated by dots, for instance "6.03.34"
    qint64 size = 0;
    QByteArray sha512;  // 64 raw bytes
};

enum class Verdict {
    Valid,
    NoKey,             // no usable public key is configured
    MissingFile,       // the program file cannot be read
    MissingSignature,  // no statement, or not in the statement's form
    Invalid,           // the signature does not match the statement and key
    WrongName,         // signed for another program
    WrongContent,      // the file is not the one the statement describes
    OlderVersion,      // signed for a version older than the one installed
};

// The public key as written in the settings: base64 of the 32 key bytes; empty when unusable.
QByteArray decodePublicKey(const QString& base64);

// Verifies a statement's signature and reads it. Valid, NoKey, MissingSignature or Invalid.
Verdict readStatement(const QByteArray& signedText, const QByteArray& publicKey, ReleaseStatement& statement);

// Orders version texts by their numbers: "6.03.33" equals "6.3.33" and comes before "6.3.100".
// Texts that are not digits and dots order before every proper version.
int compareVersions(const QString& a, const QString& b);
bool isVersionText(const QString& text);

// SHA-512 over data given in parts, so that a file of any size is hashed in a small buffer.
class Sha512 {
public:
    Sha512();
    ~Sha512();
    void add(const char* data, qint64 size);
    QByteArray result();  // 64 bytes; the hash is done afterwards

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The file's SHA-512, read in small parts; empty when it cannot be read.
QByteArray sha512OfFile(const QString& file);

// Checks a file against a statement already verified: size and hash.
bool describes(const ReleaseStatement& statement, const QString& file);

// An installed program and its statement beside it. The statement of a new release is put beside
// the program as "<file>.sig.next" before the program moves and takes the place of "<file>.sig"
// after it, so an install cut short at any moment leaves one of the two matching the program that
// is there. Trusts the program when either statement verifies, names it and describes it; finishes
// or clears what an interrupted install left. The statement read is returned in `statement`.
// MissingSignature when no statement lies beside the program; a statement that cannot be read as
// one (a pipe, a folder, a damaged text) is Invalid.
Verdict verifyInstalled(const QString& file, const QString& name, const QByteArray& publicKey,
                        ReleaseStatement* statement = nullptr);

// Puts a downloaded program, already verified against its statement, in the place of the installed
// one, executable, with the statement beside it, in the order verifyInstalled relies on. The
// optional observer hears of each step done (1: statement ready, 2: program in place, 3: statement
// in place). False when a step failed; the installed program is then as it was unless step 2 was
// done.
bool installRelease(const QString& downloaded, const QString& target, const QByteArray& statement,
                    const std::function<void(int step)>& afterStep = {});

// The file name of the statement beside a program, and of the one an install puts there first.
QString statementFile(const QString& program);
QString pendingStatementFile(const QString& program);

// For publishing and for tests: a new key pair (public 32 bytes, secret 64 bytes) and a signed
// statement.
struct KeyPair {
    QByteArray publicKey;
    QByteArray secretKey;
};
KeyPair makeKeyPair();
QByteArray signStatement(const ReleaseStatement& statement, const QByteArray& secretKey);
// The statement of the given content.
ReleaseStatement describe(const QString& name, const QString& version, const QByteArray& content);

}  // namespace orvane::signing
