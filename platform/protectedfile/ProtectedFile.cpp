#include "protectedfile/ProtectedFile.h"

#include "files/FileLock.h"
#include "files/FileReplacement.h"

#include <sodium.h>

#include <QFile>
#include <array>
#include <atomic>
#include <cerrno>
#include <map>
#include <mutex>
#include <utility>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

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

// Argon2id at the widely recommended floor (19 MiB, two passes): the account file is opened at
// every start, and the login window must not wait long for it.
constexpr unsigned long long KdfOpsLimit = 2;
constexpr size_t KdfMemLimit = 19u * 1024u * 1024u;

bool argon2id(const QByteArray& secret, const QByteArray& salt, Key& key) {
    return crypto_pwhash(key.data(), key.size(), secret.constData(), secret.size(),
                         reinterpret_cast<const unsigned char*>(salt.constData()), KdfOpsLimit, KdfMemLimit,
                         crypto_pwhash_ALG_ARGON2ID13) == 0;
}

using Derivation = bool (*)(const QByteArray& secret, const QByteArray& salt, Key& key);

// Argon2id is slow by design; every later read or write of the same file reuses the key. The cache
// is keyed by a hash of the password so the password itself is not kept.
class KeyCache {
public:
    ~KeyCache() {
        for (auto& [id, key] : keys_) sodium_memzero(key.data(), key.size());
    }

    bool derive(const QString& password, const QByteArray& salt, Key& key, Derivation derivation = argon2id) {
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
        if (!derivation(secret, salt, key)) return false;
        ++derivations_;
        keys_.emplace(id, key);
        return true;
    }

    int derivations() const { return derivations_; }

private:
    std::atomic<int> derivations_ = 0;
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
    bool exists = false;
    QByteArray bytes;
};

Stored readStored(const QString& path) {
    QFile file(path);
    if (!file.exists()) return {true, false, {}};
    if (!file.open(QIODevice::ReadOnly)) return {};
    return {true, true, file.readAll()};
}

ReadOutcome decrypt(const QByteArray& stored, const QString& password) {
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

std::optional<QByteArray> seal(const QString& password, const QByteArray& salt, const QByteArray& plain) {
    ScopedKey key;
    if (!keyCache().derive(password, salt, key.bytes)) return std::nullopt;

    QByteArray nonce(kNonceSize, '\0');
    randombytes_buf(nonce.data(), nonce.size());
    const QByteArray header = QByteArray(kMagic, kMagicSize) + salt;

    QByteArray cipher(plain.size() + kTagSize, '\0');
    unsigned long long cipherSize = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(reinterpret_cast<unsigned char*>(cipher.data()), &cipherSize,
                                               bytesOf(plain), plain.size(), bytesOf(header), header.size(), nullptr,
                                               bytesOf(nonce), key.bytes.data());
    cipher.resize(static_cast<qsizetype>(cipherSize));
    return header + nonce + cipher;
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
        salt = stored.bytes.mid(kMagicSize, kSaltSize);
    } else {
        salt.resize(kSaltSize);
        randombytes_buf(salt.data(), salt.size());
    }

    std::optional<QByteArray> next = change(current.plain);
    sodium_memzero(current.plain.data(), current.plain.size());
    if (!next) return true;
    const std::optional<QByteArray> sealed = seal(password, salt, *next);
    sodium_memzero(next->data(), next->size());
    return sealed && replaceAtomically(path, *sealed);
}

bool write(const QString& path, const QString& password, const QByteArray& plain) {
    return update(path, password, [&plain](const QByteArray&) { return std::optional<QByteArray>(plain); });
}

bool removeLeftovers(const QString& path) {
    files::FileLock lock(path);
    return lock.acquire() && files::removeLeftoversOf(path);
}

namespace {

#ifdef Q_OS_LINUX
// Runs step (a read or a write of at most the bytes left, at an offset) until all size bytes have
// gone through; false at an error or an early end.
template <class Step>
bool wholeTransfer(size_t size, Step step) {
    for (size_t done = 0; done < size;) {
        const ssize_t moved = step(done, size - done);
        if (moved < 0 && errno == EINTR) continue;
        if (moved <= 0) return false;
        done += size_t(moved);
    }
    return true;
}

bool writeWhole(int fd, const unsigned char* data, size_t size) {
    return wholeTransfer(size, [&](size_t at, size_t left) { return ::write(fd, data + at, left); });
}

bool readWhole(int fd, unsigned char* data, size_t size) {
    return wholeTransfer(size, [&](size_t at, size_t left) { return ::read(fd, data + at, left); });
}

// Argon2id maps its memory with every page populated at once, which holds the process's memory map
// for the whole mapping: every other thread that maps anything (loading a library, a font, a large
// picture) stalls meanwhile. A child process has a memory map of its own. The child only derives,
// hands the key over a pipe and ends; it touches nothing of Qt. Where no child can be started, or it
// brings no key, the key is derived here.
bool argon2idInChildProcess(const QByteArray& secret, const QByteArray& salt, Key& key) {
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return argon2id(secret, salt, key);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        Key derived{};
        const bool handedOver =
            argon2id(secret, salt, derived) && writeWhole(pipeEnds[1], derived.data(), derived.size());
        sodium_memzero(derived.data(), derived.size());
        ::_exit(handedOver ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    const bool received = child > 0 && readWhole(pipeEnds[0], key.data(), key.size());
    ::close(pipeEnds[0]);
    if (child > 0) {
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    return received || argon2id(secret, salt, key);
}

constexpr Derivation AheadOfTime = argon2idInChildProcess;
#else
constexpr Derivation AheadOfTime = argon2id;
#endif

}  // namespace

bool prewarmKey(const QString& path, const QString& password) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray header = file.read(kHeaderSize);
    if (header.size() < kHeaderSize || !header.startsWith(QByteArray::fromRawData(kMagic, kMagicSize))) return false;
    if (!sodiumReady()) return false;
    ScopedKey key;
    return keyCache().derive(password, header.mid(kMagicSize, kSaltSize), key.bytes, AheadOfTime);
}

int keyDerivations() { return keyCache().derivations(); }

}  // namespace orvane::protectedfile
