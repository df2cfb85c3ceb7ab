#pragma once

#include <QString>

namespace pelmora::setup {

// The first administrator's password: the environment variable PELMORA_ADMIN_PASSWORD when it is set
// and not empty, else typed twice on the terminal without echo (read line by line from the standard
// input when that is not a terminal). Throws std::runtime_error for an empty password or a mismatch.
QString adminPassword();

} // namespace pelmora::setup
