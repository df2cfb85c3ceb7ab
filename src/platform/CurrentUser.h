#pragma once

#include <QString>

#include <optional>

namespace pelmora::platform {

// The password database's entry for the effective user of the process.
struct PasswdEntry
{
    QString name;
    QString home;
};

std::optional<PasswdEntry> currentPasswdEntry();

} // namespace pelmora::platform
