/*
 * Looks up the effective user with the reentrant getpwuid_r.
 */
#include "platform/CurrentUser.h"

#include <QFile>

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace pelmora::platform {

std::optional<PasswdEntry> currentPasswdEntry()
{
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 1024);
    passwd entry{};
    passwd *result = nullptr;
    int error = 0;
    // ERANGE means the buffer was too small, so it doubles, from 1024 to 2048 and on.
    while ((error = getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &result)) == ERANGE)
        buffer.resize(buffer.size() * 2);
    // An unknown user gives no error, only a null result.
    if (error != 0 || !result)
        return std::nullopt;
    // The entry's strings point into the local buffer, so they are copied out here.
    return PasswdEntry{QFile::decodeName(result->pw_name), QFile::decodeName(result->pw_dir)};
}

} // namespace pelmora::platform
