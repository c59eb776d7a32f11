// The deployment settings file is replaced by every deployment. Any bytes give
// each setting or "" with a log line; the server key is well-formed or "".

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/DeploymentSettings.h"
#include "fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzenv::start();
    fuzzenv::writeAsset(DeploymentSettings::SETTINGS_FILE, data, size);
    (void)DeploymentSettings::get("PROMOTED_GAME_STORE_URL");
    const std::string key = DeploymentSettings::serverKey();
    if (!key.empty() && key.size() != 32) std::abort();
    for (char c : key)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) std::abort();
    return 0;
}
