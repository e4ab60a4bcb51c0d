#include "protectedfile/ProtectedFile.h"

#include "files/FileLock.h"
#include "files/FileReplacement.h"
#include "files/WholeFile.h"

#include <sodium.h>

#include <QFileInfo>
#include <array>

namespace orvane::protectedfile {

namespace {

// Both formats: mark, salt, nonce, then the sealed text, whose tag also covers mark and salt.
constexpr qsizetype kMarkSize = 8;
constexpr char kArgon2idMark[kMarkSize] = {'O', 'R', 'V', 'P', 'F', '1', '\0', '\0'};
constexpr char kBlake2bMark[kMarkSize] = {'O', 'R', 'V', 'P', 'F', '2', '\0', '\0'};
constexpr qsizetype kSaltSize = 16;
constexpr qsizetype kNonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr qsizetype kTagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;
constexpr qsizetype kHeaderSize = kMarkSize + kSaltSize;
constexpr qsizetype kMinimumSize = kHeaderSize + kNonceSize + kTagSize;
static_assert(kSaltSize == crypto_pwhash_SALTBYTES);

using Key = std::array<unsigned char, crypto_aead_xchacha20poly1305_ietf_KEYBYTES>;

// Wipes the key when it leaves scope.
struct ScopedKey {
    Key bytes{};
    ~ScopedKey() { sodium_memzero(bytes.data(), bytes.size()); }
};

bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

const unsigned char* bytesOf(const QByteArray& data) {
    return reinterpret_cast<const unsigned char*>(data.constData());
}

// The key of the current format: BLAKE2b over a fixed context, the password and the salt. The
// context has a fixed length and so has the salt, so no two inputs run together into one.
bool blake2bKey(const QByteArray& secret, const QByteArray& salt, Key& key) {
    static constexpr char kContext[] = "Orvane protected file key 2";
    crypto_generichash_state state;
    return crypto_generichash_init(&state, nullptr, 0, key.size()) == 0 &&
           crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(kContext), sizeof kContext) == 0 &&
           crypto_generichash_update(&state, bytesOf(secret), secret.size()) == 0 &&
           crypto_generichash_update(&state, bytesOf(salt), salt.size()) == 0 &&
           crypto_generichash_final(&state, key.data(), key.size()) == 0;
}

// The key of the earlier format, for reading its files: Argon2id, two passes over 19 MiB.
bool argon2idKey(const QByteArray& secret, const QByteArray& salt, Key& key) {
    return crypto_pwhash(key.data(), key.size(), secret.constData(), secret.size(), bytesOf(salt), 2,
                         19u * 1024u * 1024u, crypto_pwhash_ALG_ARGON2ID13) == 0;
}

using Derivation = bool (*)(const QByteArray& secret, const QByteArray& salt, Key& key);

// The derivation the stored bytes' mark names; none for bytes that are no such file.
Derivation derivationOf(const QByteArray& stored) {
    if (stored.size() < kMinimumSize) return nullptr;
    if (stored.startsWith(QByteArray::fromRawData(kBlake2bMark, kMarkSize))) return blake2bKey;
    if (stored.startsWith(QByteArray::fromRawData(kArgon2idMark, kMarkSize))) return argon2idKey;
    return nullptr;
}

struct Stored {
    bool readable = false;
    bool exists = false;
    QByteArray bytes;
};

// The whole stored file, read only when it is a regular file of at most the maximum size: a link
// to a device or a huge file must not take the program's memory, and reads as unreadable.
Stored readStored(const QString& path) {
    files::WholeFile whole = files::readWholeFile(path, MaximumStoredSize);
    switch (whole.state) {
        case files::WholeFile::State::Missing:
            return {true, false, {}};
        case files::WholeFile::State::Read:
            return {true, true, std::move(whole.bytes)};
        case files::WholeFile::State::TooLarge:
        case files::WholeFile::State::Refused:
            break;
    }
    return {};
}

ReadOutcome decrypt(const QByteArray& stored, const QString& password) {
    const Derivation derivation = derivationOf(stored);
    if (!derivation || !sodiumReady()) return {};

    const QByteArray header = stored.left(kHeaderSize);
    const QByteArray salt = stored.mid(kMarkSize, kSaltSize);
    const QByteArray nonce = stored.mid(kHeaderSize, kNonceSize);
    const QByteArray cipher = stored.mid(kHeaderSize + kNonceSize);

    ScopedKey key;
    QByteArray secret = password.toUtf8();
    const bool derived = derivation(secret, salt, key.bytes);
    sodium_memzero(secret.data(), secret.size());
    if (!derived) return {};

    ReadOutcome outcome;
    outcome.plain.resize(cipher.size() - kTagSize);
    unsigned long long plainSize = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(reinterpret_cast<unsigned char*>(outcome.plain.data()), &plainSize,
                                                   nullptr, bytesOf(cipher), cipher.size(), bytesOf(header),
                                                   header.size(), bytesOf(nonce), key.bytes.data()) != 0) {
        sodium_memzero(outcome.plain.data(), outcome.plain.size());
        return {};
    }
    outcome.plain.resize(static_cast<qsizetype>(plainSize));
    outcome.result = OpenResult::Opened;
    return outcome;
}

// Always in the current format, whatever format the file had.
std::optional<QByteArray> seal(const QString& password, const QByteArray& salt, const QByteArray& plain) {
    ScopedKey key;
    QByteArray secret = password.toUtf8();
    const bool derived = blake2bKey(secret, salt, key.bytes);
    sodium_memzero(secret.data(), secret.size());
    if (!derived) return std::nullopt;

    QByteArray nonce(kNonceSize, '\0');
    randombytes_buf(nonce.data(), nonce.size());
    const QByteArray header = QByteArray(kBlake2bMark, kMarkSize) + salt;

    QByteArray cipher(plain.size() + kTagSize, '\0');
    unsigned long long cipherSize = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(reinterpret_cast<unsigned char*>(cipher.data()), &cipherSize,
                                               bytesOf(plain), plain.size(), bytesOf(header), header.size(), nullptr,
                                               bytesOf(nonce), key.bytes.data());
    cipher.resize(static_cast<qsizetype>(cipherSize));
    return header + nonce + cipher;
}

// An existing file whose mode allows no writing is left as it is, also where the process's rights
// would let it write anyway (root ignores the mode bits).
bool writeProtected(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return false;
    const QFileDevice::Permissions anyWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return !info.isWritable() || !(info.permissions() & anyWrite);
}

// Writes the bytes to a new temporary file beside the target and renames it over the target, so
// a reader or a crash sees the old or the new content, never a part. A new file gets owner-only
// permissions from its creation on; a replaced one keeps its mode.
bool replaceAtomically(const QString& path, const QByteArray& bytes) {
    files::FileReplacement replacement(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner,
                                       files::FileReplacement::ExistingMode::Kept);
    return replacement.write(bytes) && replacement.commit();
}

}  // namespace

ReadOutcome read(const QString& path, const QString& password) {
    const Stored stored = readStored(path);
    if (!stored.readable) return {};
    if (!stored.exists) return {OpenResult::Opened, {}};
    return decrypt(stored.bytes, password);
}

bool isUnreadable(const QString& path, const QString& password) {
    return read(path, password).result == OpenResult::Unreadable;
}

bool update(const QString& path, const QString& password, const Change& change) {
    if (!sodiumReady()) return false;
    files::FileLock lock(path);
    if (!lock.acquire()) return false;

    const Stored stored = readStored(path);
    if (!stored.readable) return false;
    QByteArray salt;
    ReadOutcome current{OpenResult::Opened, {}};
    if (stored.exists) {
        current = decrypt(stored.bytes, password);
        if (current.result != OpenResult::Opened) return false;
        salt = stored.bytes.mid(kMarkSize, kSaltSize);
    } else {
        salt.resize(kSaltSize);
        randombytes_buf(salt.data(), salt.size());
    }

    std::optional<QByteArray> next = change(current.plain);
    sodium_memzero(current.plain.data(), current.plain.size());
    if (!next) return true;
    const std::optional<QByteArray> sealed = seal(password, salt, *next);
    sodium_memzero(next->data(), next->size());
    return sealed && sealed->size() <= MaximumStoredSize && !writeProtected(path) && replaceAtomically(path, *sealed);
}

bool write(const QString& path, const QString& password, const QByteArray& plain) {
    return update(path, password, [&plain](const QByteArray&) { return std::optional<QByteArray>(plain); });
}

StoredKind examine(const QByteArray& stored, const QString& password) {
    if (!derivationOf(stored)) return StoredKind::Foreign;
    ReadOutcome opened = decrypt(stored, password);
    sodium_memzero(opened.plain.data(), opened.plain.size());
    return opened.result == OpenResult::Opened ? StoredKind::Opens : StoredKind::DoesNotOpen;
}

bool replace(const QString& path, const QString& password, const QByteArray& stored,
             const std::function<bool(const QByteArray& plain)>& accept) {
    if (stored.size() > MaximumStoredSize) return false;
    ReadOutcome opened = decrypt(stored, password);
    const bool acceptable = opened.result == OpenResult::Opened && accept(opened.plain);
    sodium_memzero(opened.plain.data(), opened.plain.size());
    if (!acceptable) return false;
    files::FileLock lock(path);
    return lock.acquire() && !writeProtected(path) && replaceAtomically(path, stored);
}

bool removeLeftovers(const QString& path) {
    files::FileLock lock(path);
    return lock.acquire() && files::removeLeftoversOf(path);
}

}  // namespace orvane::protectedfile
