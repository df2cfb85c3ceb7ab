#pragma once

#include <QString>

namespace pelmora::platform {

// The account name of the session: the password database's name for the effective user, else $USER,
// else $LOGNAME; empty when none of them is known.
QString accountName();

// The first of the candidates that is not empty.
QString chooseAccountName(const QString &passwdName, const QString &user, const QString &logName);

} // namespace pelmora::platform
