/*
 * Makes and checks password hashes with libsodium, whose text form carries its own salt and cost
 * parameters, so a check needs just the stored text and the typed password. Both operations
 * initialise the library first and hold the password's UTF-8 bytes in a wrapper that wipes them.
 */
#include "platform/PasswordHash.h"

#include "platform/Sodium.h"

#include <sodium.h>

#include <stdexcept>

namespace pelmora::platform {

namespace {

// The clear password's bytes, wiped when they go out of scope.
class ClearBytes
{
public:
    explicit ClearBytes(const QString &clear) : m_bytes(clear.toUtf8()) {}
    ~ClearBytes() { sodium_memzero(m_bytes.data(), m_bytes.size()); }
    // A copy would share the QByteArray's buffer, and data() in the destructor would then detach
    // and wipe a fresh duplicate instead of the original bytes.
    ClearBytes(const ClearBytes &) = delete;
    ClearBytes &operator=(const ClearBytes &) = delete;

    const char *data() const { return m_bytes.constData(); }
    unsigned long long size() const { return static_cast<unsigned long long>(m_bytes.size()); }

private:
    QByteArray m_bytes;
};

} // namespace

QString hashPassword(const QString &clear)
{
    ensureSodium();
    const ClearBytes password(clear);
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("The password could not be hashed: out of memory.");
    return QString::fromLatin1(hash);
}

bool isPasswordHash(const QString &stored)
{
    return stored.startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX))
        || stored.startsWith(QLatin1String(crypto_pwhash_argon2i_STRPREFIX));
}

bool verifyPassword(const QString &stored, const QString &clear)
{
    // A stored value that is not a hash is refused here, even when it equals the typed password.
    if (!isPasswordHash(stored))
        return false;
    ensureSodium();
    const ClearBytes password(clear);
    return crypto_pwhash_str_verify(stored.toLatin1().constData(), password.data(), password.size()) == 0;
}

} // namespace pelmora::platform
