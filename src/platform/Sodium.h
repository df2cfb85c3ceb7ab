#pragma once

namespace pelmora::platform {

// Initialises libsodium once for the process; throws std::runtime_error when it cannot be used.
void ensureSodium();

} // namespace pelmora::platform
