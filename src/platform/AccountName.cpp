/*
 * Takes the session's account name from the first source that has one, keeping the choice apart
 * from the lookups so that it works on plain strings.
 */
#include "platform/AccountName.h"

#include "platform/CurrentUser.h"

namespace pelmora::platform {

QString chooseAccountName(const QString &passwdName, const QString &user, const QString &logName)
{
    for (const QString *candidate : {&passwdName, &user, &logName}) {
        if (!candidate->isEmpty())
            return *candidate;
    }
    return QString();
}

QString accountName()
{
    // A missing entry counts as an empty name and lets USER decide.
    const auto entry = currentPasswdEntry();
    return chooseAccountName(entry ? entry->name : QString(), qEnvironmentVariable("USER"),
                             qEnvironmentVariable("LOGNAME"));
}

} // namespace pelmora::platform
