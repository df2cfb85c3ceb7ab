/*
 * Runs libcurl's global set-up a single time, even when several threads ask at once.
 */
#include "platform/CurlLibrary.h"

#include <curl/curl.h>

#include <mutex>

namespace pelmora::platform {

void initialiseCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace pelmora::platform
