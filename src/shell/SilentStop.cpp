/*
 * Ends the current action by throwing, so control never returns to the caller.
 */
#include "shell/SilentStop.h"

namespace pelmora::shell {

void silentStop()
{
    throw SilentStop();
}

} // namespace pelmora::shell
