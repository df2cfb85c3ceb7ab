/*
 * Encrypts short texts with libsodium's secretbox under a key kept in a file. Protecting and
 * opening both get the key from one accessor, which on first need reads the key file, or creates
 * it when absent, and then keeps the bytes in the object until destruction. A key file of the
 * wrong type, owner, mode or size is refused before its content is read. The const methods change
 * this cached key without a lock, so threads sharing an object must take turns.
 */
#include "platform/ProtectedSecret.h"

#include "platform/CurrentUser.h"
#include "platform/Sodium.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sodium.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelmora::platform {

namespace {

// Recognising a protected text and cutting off its head both rely on this prefix; if it changes,
// values already stored are taken for clear text.
const QString protectedPrefix = QStringLiteral("pelmora-secret:1:");

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Owns one descriptor and closes it on every way out of a scope, exceptions included; the negative
// result of a failed open is kept for the caller to test.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;

    int get() const { return m_fd; }

private:
    int m_fd;
};

// Reads or writes exactly size bytes, retrying after signals; false with errno set otherwise.
template<typename Transfer, typename Buffer>
bool transferAll(Transfer transfer, int fd, Buffer *buffer, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        // A transfer may be partial: if 20 of 32 bytes pass, the next call asks for the remaining
        // 12 at buffer + 20.
        const ssize_t n = transfer(fd, buffer + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A return of zero sets no errno, so EIO is stored for the callers, which build their
            // message from errno.
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

QString homeFolder()
{
    const QString home = qEnvironmentVariable("HOME");
    if (!home.isEmpty())
        return home;
    const auto entry = currentPasswdEntry();
    return entry ? entry->home : QDir::rootPath();
}

} // namespace

ExposedKeyFileError::ExposedKeyFileError(const QString &keyFile)
    : SecretError(QStringLiteral("The key file %1 is readable by other users or owned by another user; it is not used.")
                      .arg(keyFile))
    , m_keyFile(keyFile)
{
}

ProtectedSecret::ProtectedSecret(QString keyFile)
    : m_keyFile(std::move(keyFile))
{
    // Ties the header's literal 32, written there without including sodium.h, to the library's key
    // size; a mismatch stops the build.
    static_assert(keySize == crypto_secretbox_KEYBYTES);
}

ProtectedSecret::~ProtectedSecret()
{
    // A plain memset just before the object dies could be optimised away; sodium_memzero is not.
    sodium_memzero(m_key.data(), m_key.size());
}

QString ProtectedSecret::defaultKeyFile()
{
    QString configFolder = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative or empty setting is to be ignored.
    if (!QDir::isAbsolutePath(configFolder))
        configFolder = homeFolder() + QStringLiteral("/.config");
    return configFolder + QStringLiteral("/pelmora/secret.key");
}

bool ProtectedSecret::isProtected(const QString &text)
{
    return text.startsWith(protectedPrefix);
}

const unsigned char *ProtectedSecret::key() const
{
    if (!m_keyLoaded) {
        ensureSodium();
        if (!readKeyFile())
            createKeyFile();
        // Set only once a whole key is in m_key; if reading or creating throws, the next call
        // starts over.
        m_keyLoaded = true;
    }
    return m_key.data();
}

bool ProtectedSecret::readKeyFile() const
{
    const auto unreadable = [this](int error) {
        return SecretError(QStringLiteral("The key file %1 cannot be read: %2.").arg(m_keyFile, systemError(error)));
    };
    const FileDescriptor file(::open(QFile::encodeName(m_keyFile).constData(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        // Only a missing file permits creating a key. Other failures throw, so a key that exists
        // but cannot be opened is not mistaken for an absent one.
        if (errno == ENOENT)
            return false;
        throw unreadable(errno);
    }
    struct stat status {};
    // fstat examines the descriptor that is read below, so the checks hold for that file even if
    // the name is replaced meanwhile.
    if (::fstat(file.get(), &status) != 0)
        throw unreadable(errno);
    if (!S_ISREG(status.st_mode))
        throw SecretError(QStringLiteral("The key file %1 is not a regular file.").arg(m_keyFile));
    // Mode 0600 has no group or other bits and passes; 0640 leaves 0040 after the mask and is
    // refused.
    if (status.st_uid != ::geteuid() || (status.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        throw ExposedKeyFileError(m_keyFile);
    if (status.st_size != static_cast<off_t>(keySize))
        throw SecretError(QStringLiteral("The key file %1 holds %2 bytes instead of %3; it was left unchanged, "
                                         "because replacing it would make the secrets protected with it unreadable.")
                              .arg(m_keyFile).arg(status.st_size).arg(keySize));
    if (!transferAll(::read, file.get(), m_key.data(), m_key.size()))
        throw unreadable(errno);
    return true;
}

// The new key is written to a private temporary file and linked into place, so that the key file
// appears whole or not at all; when another process links its key first, that key is the one used.
void ProtectedSecret::createKeyFile() const
{
    const QString folder = QFileInfo(m_keyFile).absolutePath();
    if (!QDir().mkpath(folder))
        throw SecretError(QStringLiteral("The folder %1 of the key file cannot be created.").arg(folder));

    const auto uncreatable = [this](int error) {
        return SecretError(QStringLiteral("The key file %1 cannot be created: %2.").arg(m_keyFile, systemError(error)));
    };
    // The temporary file lies in the key file's own folder because a hard link cannot cross file
    // systems.
    QByteArray temporary = QFile::encodeName(m_keyFile) + ".new.XXXXXX";
    const FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (file.get() < 0)
        throw uncreatable(errno);
    randombytes_buf(m_key.data(), m_key.size());
    // mkostemp creates the file exclusively with mode 0600, which the link keeps.
    const bool written = transferAll(::write, file.get(), m_key.data(), m_key.size()) && ::fsync(file.get()) == 0
        && ::link(temporary.constData(), QFile::encodeName(m_keyFile).constData()) == 0;
    // Saved before unlink and close can overwrite errno; the EEXIST test below depends on it.
    const int error = errno;
    ::unlink(temporary.constData());
    if (written) {
        // Syncing the folder makes the new name durable as well. A failure is ignored, since the
        // key file is already complete and in place.
        const FileDescriptor directory(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (directory.get() >= 0)
            ::fsync(directory.get());
        return;
    }
    // Unlike rename, link fails when the name exists. Reading then overwrites the key just
    // generated in m_key with the one on disk, so both processes use the same key.
    if (error == EEXIST && readKeyFile())
        return;
    throw uncreatable(error);
}

QString ProtectedSecret::protect(const QString &clear) const
{
    // Fetched before the clear text is copied, so an exception over the key file leaves no unwiped
    // copy behind.
    const unsigned char *secretKey = key();
    QByteArray message = clear.toUtf8();
    // The layout is nonce (24 bytes), tag (16) and ciphertext as long as the message: a text of 10
    // bytes gives 50, which is 68 characters in base64.
    QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(), '\0');
    auto *nonce = reinterpret_cast<unsigned char *>(box.data());
    // A nonce must not repeat under one key, so each call draws a new one; protecting the same
    // text twice gives different results.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char *>(message.constData()),
                          static_cast<unsigned long long>(message.size()), nonce, secretKey);
    sodium_memzero(message.data(), message.size());
    return protectedPrefix + QString::fromLatin1(box.toBase64());
}

std::optional<QString> ProtectedSecret::unprotect(const QString &text) const
{
    if (!isProtected(text))
        return std::nullopt;
    const auto result = QByteArray::fromBase64Encoding(text.sliced(protectedPrefix.size()).toLatin1(),
                                                       QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray &box = result.decoded;
    const qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // Must precede the subtraction below, which would go negative for a short box. Exactly 40
    // bytes is valid and opens to an empty text.
    if (!result || box.size() < overhead)
        throw SecretError(QStringLiteral("The protected text is damaged: it is not a complete protected value."));
    const auto *nonce = reinterpret_cast<const unsigned char *>(box.constData());
    QByteArray clear(box.size() - overhead, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(clear.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   static_cast<unsigned long long>(box.size() - crypto_secretbox_NONCEBYTES), nonce,
                                   key())
        != 0)
        throw SecretError(QStringLiteral("The protected text cannot be opened with the key file %1: it was protected "
                                         "with another key or has been altered.").arg(m_keyFile));
    const QString opened = QString::fromUtf8(clear);
    sodium_memzero(clear.data(), clear.size());
    return opened;
}

} // namespace pelmora::platform
