/*
 * Runs sodium_init in a static's thread-safe initialisation and remembers the outcome, so after a
 * failure each later call throws too.
 */
#include "platform/Sodium.h"

#include <sodium.h>

#include <stdexcept>

namespace pelmora::platform {

void ensureSodium()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("The cryptography library libsodium could not be initialised.");
}

} // namespace pelmora::platform
