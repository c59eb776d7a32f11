#include "game_library.h"

#include <dlfcn.h>

namespace {
template <class Fn>
bool bind(void* handle, const char* name, Fn& out, std::string& error) {
    out = reinterpret_cast<Fn>(dlsym(handle, name));
    if (!out) error = std::string("missing entry point ") + name;
    return out != nullptr;
}
}  // namespace

bool GameLibrary::load(const std::string& path, std::string& error) {
    handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = why ? why : "dlopen failed";
        return false;
    }
    bool ok =
        bind(handle, "lawn_set_log_sink", setLogSink, error) &&
        bind(handle, "lawn_register_java_method", registerJavaMethod, error) &&
        bind(handle, "lawn_start", start, error) && bind(handle, "lawn_frame", frame, error) &&
        bind(handle, "lawn_frame_count", frameCount, error) && bind(handle, "lawn_touch", touch, error) &&
        bind(handle, "lawn_touch_design", touchDesign, error) &&
        bind(handle, "lawn_frame_to_design", frameToDesign, error) && bind(handle, "lawn_key", key, error) &&
        bind(handle, "lawn_enter_background", enterBackground, error) &&
        bind(handle, "lawn_enter_foreground", enterForeground, error) &&
        bind(handle, "lawn_stop", stop, error) &&
        bind(handle, "lawn_render_offscreen", renderOffscreen, error) &&
        bind(handle, "lawn_attach_window", attachWindow, error) &&
        bind(handle, "lawn_write_frame_png", writeFramePng, error) &&
        bind(handle, "lawn_view_title", viewTitle, error) &&
        bind(handle, "lawn_enable_audio", enableAudio, error);
    if (!ok) unload();
    return ok;
}

void* GameLibrary::symbol(const char* name) const {
    return handle ? dlsym(handle, name) : nullptr;
}

void GameLibrary::unload() {
    if (handle) dlclose(handle);
    handle = nullptr;
}
