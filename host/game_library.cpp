#include "game_library.h"

#include <dlfcn.h>

bool GameLibrary::load(const std::string& path, std::string& error) {
    // Kept mapped after dlclose, as a phone keeps it: the sound library's own
    // dependencies do not unload cleanly.
    handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) {
        const char* why = dlerror();
        error = why ? why : "dlopen failed";
        return false;
    }
    auto getApi = reinterpret_cast<lawn_get_api_fn>(dlsym(handle, LAWN_GET_API_SYMBOL));
    if (!getApi) {
        error = path + " is not a game library (it has no " LAWN_GET_API_SYMBOL ")";
        unload();
        return false;
    }
    const lawn_api* api = getApi(LAWN_API_VERSION);
    if (!api || api->version != LAWN_API_VERSION) {
        error = path + " does not speak version " + std::to_string(LAWN_API_VERSION) +
                " of the game API, the one this host was built for";
        unload();
        return false;
    }
    static_cast<lawn_api&>(*this) = *api;
    return true;
}

void GameLibrary::unload() {
    // Nothing in the library may call back into the host from here on.
    if (setLogSink) setLogSink(nullptr, nullptr);
    if (handle) dlclose(handle);
    handle = nullptr;
    static_cast<lawn_api&>(*this) = lawn_api{};
}
