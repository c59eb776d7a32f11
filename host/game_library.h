#pragma once
// The game's shared library, loaded at run time the way the phone loads it,
// with the entry points the host calls.

#include <string>

#include "engine/glue/host_api.h"

struct GameLibrary {
    void* handle = nullptr;
    decltype(&lawn_set_log_sink) setLogSink = nullptr;
    decltype(&lawn_register_java_method) registerJavaMethod = nullptr;
    decltype(&lawn_start) start = nullptr;
    decltype(&lawn_frame) frame = nullptr;
    decltype(&lawn_frame_count) frameCount = nullptr;
    decltype(&lawn_touch) touch = nullptr;
    decltype(&lawn_touch_design) touchDesign = nullptr;
    decltype(&lawn_frame_to_design) frameToDesign = nullptr;
    decltype(&lawn_key) key = nullptr;
    decltype(&lawn_enter_background) enterBackground = nullptr;
    decltype(&lawn_enter_foreground) enterForeground = nullptr;
    decltype(&lawn_stop) stop = nullptr;
    decltype(&lawn_render_offscreen) renderOffscreen = nullptr;
    decltype(&lawn_attach_window) attachWindow = nullptr;
    decltype(&lawn_write_frame_png) writeFramePng = nullptr;
    decltype(&lawn_view_title) viewTitle = nullptr;
    decltype(&lawn_enable_audio) enableAudio = nullptr;

    // Loads the library at `path`; on failure fills `error` and returns false.
    bool load(const std::string& path, std::string& error);
    // Looks up any other exported symbol (the host's native callbacks).
    void* symbol(const char* name) const;
    void unload();
};
