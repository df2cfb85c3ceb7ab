#pragma once

namespace pelmora::shell {

// The silent stop of a user action: it shows nothing, unwinds every command on the way and ends
// at the top of the action (runUserAction). It is deliberately not a std::exception, so that no
// handler of ordinary errors catches it; clean-up that must happen on a stop belongs in an RAII
// guard (qScopeGuard).
class SilentStop final
{
};

[[noreturn]] void silentStop();

} // namespace pelmora::shell
