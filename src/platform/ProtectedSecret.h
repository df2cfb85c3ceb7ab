#pragma once

#include <QString>

#include <array>
#include <optional>
#include <stdexcept>

namespace pelmora::platform {

// A key file that cannot be used, or a protected text that cannot be opened. The message is English
// and names the key file, never the secret.
class SecretError : public std::runtime_error
{
public:
    explicit SecretError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// A key file that another user may read, or that another user owns: it is not used, since whoever
// can read it can open every secret protected with it.
class ExposedKeyFileError : public SecretError
{
public:
    explicit ExposedKeyFileError(const QString &keyFile);
    QString keyFile() const { return m_keyFile; }

private:
    QString m_keyFile;
};

// Per-user protection of secrets kept in the user's files (the session file's passwords): libsodium
// secretbox under a random key in a key file readable only by its owner. The protected text is
// "pelmora-secret:1:" followed by the base64 of nonce and ciphertext.
//
// The key file is created, with mode 0600, the first time a text is protected or opened. An existing
// key file is never replaced: that would make everything protected with it unreadable.
class ProtectedSecret
{
public:
    explicit ProtectedSecret(QString keyFile);
    ~ProtectedSecret();
    ProtectedSecret(const ProtectedSecret &) = delete;
    ProtectedSecret &operator=(const ProtectedSecret &) = delete;

    // $XDG_CONFIG_HOME/pelmora/secret.key, or ~/.config/pelmora/secret.key.
    static QString defaultKeyFile();
    static bool isProtected(const QString &text);

    QString keyFile() const { return m_keyFile; }

    // Throws SecretError when the key file cannot be read or created, ExposedKeyFileError when it is
    // not its owner's alone.
    QString protect(const QString &clear) const;
    // std::nullopt for a text not in the protected form (a value kept in clear). Throws SecretError when
    // a text in the protected form does not open: another key, or an altered text.
    std::optional<QString> unprotect(const QString &text) const;

private:
    static constexpr std::size_t keySize = 32;

    const unsigned char *key() const;
    bool readKeyFile() const;
    void createKeyFile() const;

    QString m_keyFile;
    mutable std::array<unsigned char, keySize> m_key{};
    mutable bool m_keyLoaded = false;
};

} // namespace pelmora::platform
