#pragma once

#include <QString>

namespace pelmora::platform {

// The folder of the running program, where its settings files live beside it.
QString executableDir();

} // namespace pelmora::platform
