#include "protectedfile/ProtectedFile.h"

#include <sodium.h>

#include <QFile>
#include <QSaveFile>
#include <array>
#include <map>
#include <mutex>
#include <utility>

namespace orvane::protectedfile {

namespace {

constexpr char kMagic[] = {'O', 'R', 'V', 'P', 'F', '1', '\0', '\0'};
constexpr qsizetype kMagicSize = sizeof(kMagic);
constexpr qsizetype kSaltSize = crypto_pwhash_SALTBYTES;
constexpr qsizetype kNonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr qsizetype kTagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;
constexpr qsizetype kHeaderSize = kMagicSize + kSaltSize;
constexpr qsizetype kMinimumSize = kHeaderSize + kNonceSize + kTagSize;

using Key = std::array<unsigned char, crypto_aead_xchacha20poly1305_ietf_KEYBYTES>;

// Wipes a key when it leaves scope, so copies taken out of the cache do not linger on the stack.
struct ScopedKey {
    Key bytes{};
    ~ScopedKey() { sodium_memzero(bytes.data(), bytes.size()); }
};

bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Argon2id is slow by design; every later read or write of the same file reuses the key. The cache
// is keyed by a hash of the password so the password itself is not kept.
class KeyCache {
public:
    ~KeyCache() {
        for (auto& [id, key] : keys_) sodium_memzero(key.data(), key.size());
    }

    // Argon2id at the widely recommended floor (19 MiB, two passes): the account file is opened at
    // every start, and the login window must not wait long for it.
    static constexpr unsigned long long KdfOpsLimit = 2;
    static constexpr size_t KdfMemLimit = 19u * 1024u * 1024u;

    bool derive(const QString& password, const QByteArray& salt, Key& key) {
        const QByteArray secret = password.toUtf8();
        std::array<unsigned char, crypto_generichash_BYTES> passwordHash{};
        crypto_generichash(passwordHash.data(), passwordHash.size(),
                           reinterpret_cast<const unsigned char*>(secret.constData()), secret.size(), nullptr, 0);
        const std::pair<QByteArray, QByteArray> id{
            QByteArray(reinterpret_cast<const char*>(passwordHash.data()), passwordHash.size()), salt};

        std::lock_guard lock(mutex_);
        if (const auto found = keys_.find(id); found != keys_.end()) {
            key = found->second;
            return true;
        }
        if (crypto_pwhash(key.data(), key.size(), secret.constData(), secret.size(),
                          reinterpret_cast<const unsigned char*>(salt.constData()), KdfOpsLimit, KdfMemLimit,
                          crypto_pwhash_ALG_ARGON2ID13) != 0) {
            return false;
        }
        keys_.emplace(id, key);
        return true;
    }

private:
    std::mutex mutex_;
    std::map<std::pair<QByteArray, QByteArray>, Key> keys_;
};

KeyCache& keyCache() {
    static KeyCache cache;
    return cache;
}

const unsigned char* bytesOf(const QByteArray& data) {
    return reinterpret_cast<const unsigned char*>(data.constData());
}

struct Stored {
    bool readable = false;
    QByteArray bytes;  // empty for a missing file
};

Stored readStored(const QString& path) {
    QFile file(path);
    if (!file.exists()) return {true, {}};
    if (!file.open(QIODevice::ReadOnly)) return {};
    return {true, file.readAll()};
}

ReadOutcome decrypt(const QByteArray& stored, const QString& password) {
    if (stored.isEmpty()) return {OpenResult::Opened, {}};
    if (stored.size() < kMinimumSize || !stored.startsWith(QByteArray::fromRawData(kMagic, kMagicSize))) return {};
    if (!sodiumReady()) return {};

    const QByteArray header = stored.left(kHeaderSize);
    const QByteArray salt = stored.mid(kMagicSize, kSaltSize);
    const QByteArray nonce = stored.mid(kHeaderSize, kNonceSize);
    const QByteArray cipher = stored.mid(kHeaderSize + kNonceSize);

    ScopedKey key;
    if (!keyCache().derive(password, salt, key.bytes)) return {};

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

}  // namespace

ReadOutcome read(const QString& path, const QString& password) {
    const Stored stored = readStored(path);
    if (!stored.readable) return {};
    return decrypt(stored.bytes, password);
}

bool isUnreadable(const QString& path, const QString& password) {
    return read(path, password).result == OpenResult::Unreadable;
}

bool write(const QString& path, const QString& password, const QByteArray& plain) {
    if (!sodiumReady()) return false;
    const Stored stored = readStored(path);
    if (!stored.readable) return false;

    QByteArray salt;
    if (stored.bytes.isEmpty()) {
        salt.resize(kSaltSize);
        randombytes_buf(salt.data(), salt.size());
    } else {
        ReadOutcome previous = decrypt(stored.bytes, password);
        sodium_memzero(previous.plain.data(), previous.plain.size());
        if (previous.result != OpenResult::Opened) return false;
        salt = stored.bytes.mid(kMagicSize, kSaltSize);
    }

    ScopedKey key;
    if (!keyCache().derive(password, salt, key.bytes)) return false;

    QByteArray nonce(kNonceSize, '\0');
    randombytes_buf(nonce.data(), nonce.size());
    const QByteArray header = QByteArray(kMagic, kMagicSize) + salt;

    QByteArray cipher(plain.size() + kTagSize, '\0');
    unsigned long long cipherSize = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(reinterpret_cast<unsigned char*>(cipher.data()), &cipherSize,
                                               bytesOf(plain), plain.size(), bytesOf(header), header.size(), nullptr,
                                               bytesOf(nonce), key.bytes.data());
    cipher.resize(static_cast<qsizetype>(cipherSize));

    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = header + nonce + cipher;
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

}  // namespace orvane::protectedfile
