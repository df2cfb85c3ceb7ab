#pragma once

#include <QString>

namespace pelmora::platform {

// Designer users' passwords as libsodium password hashes (Argon2id, interactive limits). The stored
// form is one text carrying the scheme prefix, the parameters, the salt and the hash. Passwords are
// compared exactly, case included.

// Throws std::runtime_error when the hash cannot be made (out of memory).
QString hashPassword(const QString &clear);

// True for a stored value in a hash form libsodium verifies ("$argon2id$..." or "$argon2i$...").
bool isPasswordHash(const QString &stored);

// False as well when the stored value is not a hash.
bool verifyPassword(const QString &stored, const QString &clear);

} // namespace pelmora::platform
