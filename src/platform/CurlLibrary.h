#pragma once

namespace pelmora::platform {

// Initialises libcurl for the whole process once, before the first handle is made.
void initialiseCurl();

} // namespace pelmora::platform
