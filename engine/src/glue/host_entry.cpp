// The C entry points a host calls into the game library (the phone's native
// glue). They run on the host's main thread; input is queued to the director
// and delivered at its fixed place in the next frame.

#include <unistd.h>

#include <climits>
#include <cmath>
#include <memory>
#include <string>

#include "engine/application.h"
#include "engine/audio.h"
#include "engine/audio_mixer.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/gl_view.h"
#include "engine/glue/application_entry.h"
#include "engine/glue/host_api.h"
#include "engine/java_bridge.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/render/display.h"
#include "engine/render/renderer.h"

namespace {

// A clock that moves exactly one frame per frame, for replayable runs.
class FrameClock : public engine::Clock {
  public:
    explicit FrameClock(int64_t start) : start_(start) {}
    int64_t nowMillis() override {
        return start_ + static_cast<int64_t>(std::llround(frames_ * 1000.0 / 60.0));
    }
    void advance() { ++frames_; }

  private:
    int64_t start_;
    int64_t frames_ = 0;
};

FrameClock* g_frameClock = nullptr;
bool g_started = false;
std::unique_ptr<engine::Display> g_display;

bool ensureDisplay() {
    if (g_display) return true;
    if (!g_started) {
        engine::Log::error("glue", "drawing asked for before lawn_start");
        return false;
    }
    g_display = engine::Display::create();
    return g_display != nullptr;
}

std::string fromCurrentDirectory(const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof(cwd))) return path;
    return std::string(cwd) + "/" + path;
}

engine::JavaValue toJava(const lawn_java_value& v) {
    switch (v.kind) {
        case LAWN_JV_BOOL:
            return engine::JavaValue(v.i != 0);
        case LAWN_JV_INT:
            return engine::JavaValue(v.i);
        case LAWN_JV_LONG:
            return engine::JavaValue(v.l);
        case LAWN_JV_FLOAT:
            return engine::JavaValue(static_cast<float>(v.d));
        case LAWN_JV_DOUBLE:
            return engine::JavaValue(v.d);
        case LAWN_JV_STRING:
            return engine::JavaValue(v.s ? v.s : "");
        default:
            return engine::JavaValue();
    }
}

lawn_java_value fromJava(const engine::JavaValue& v, std::string& text) {
    lawn_java_value out{};
    switch (v.type()) {
        case engine::JavaType::Boolean:
            out.kind = LAWN_JV_BOOL;
            out.i = v.asBool();
            break;
        case engine::JavaType::Int:
            out.kind = LAWN_JV_INT;
            out.i = v.asInt();
            break;
        case engine::JavaType::Long:
            out.kind = LAWN_JV_LONG;
            out.l = v.asLong();
            break;
        case engine::JavaType::Float:
            out.kind = LAWN_JV_FLOAT;
            out.d = v.asFloat();
            break;
        case engine::JavaType::Double:
            out.kind = LAWN_JV_DOUBLE;
            out.d = v.asDouble();
            break;
        case engine::JavaType::String:
            text = v.toUtf8();
            out.kind = LAWN_JV_STRING;
            out.s = text.c_str();
            break;
        default:
            out.kind = LAWN_JV_VOID;
            break;
    }
    return out;
}

engine::JavaValue resultOf(const lawn_java_value& r, std::string& holder) {
    if (r.kind == LAWN_JV_STRING) {
        holder = r.s ? r.s : "";
        return engine::JavaValue(holder);
    }
    return toJava(r);
}

static_assert(static_cast<int>(LAWN_KEY_BACK) == static_cast<int>(engine::kKeyBack),
              "the host's back key is the engine's");
static_assert(LAWN_MAX_FRAME_SIDE == engine::Renderer::kMaxSide, "the host's frame limit is the renderer's");

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void lawn_set_log_sink(lawn_log_fn fn, void* user) {
    if (!fn) {
        engine::Log::setSink({});
        return;
    }
    engine::Log::setSink([fn, user](const engine::LogRecord& r) {
        fn(r.level == engine::LogLevel::Error ? LAWN_LOG_ERROR : LAWN_LOG_DEBUG, r.tag.c_str(),
           r.message.c_str(), user);
    });
}

__attribute__((visibility("default"))) void lawn_register_java_method(const char* classPath, const char* name,
                                                                      const char* signature,
                                                                      lawn_java_method fn, void* user) {
    if (!classPath || !name || !signature || !fn) {
        engine::Log::error("glue", "lawn_register_java_method: missing argument; ignored");
        return;
    }
    engine::JavaBridge::instance().registerStaticMethod(
        classPath, name, signature, [fn, user](const std::vector<engine::JavaValue>& args) {
            std::vector<std::string> texts(args.size());
            std::vector<lawn_java_value> raw(args.size());
            for (std::size_t i = 0; i < args.size(); ++i) raw[i] = fromJava(args[i], texts[i]);
            lawn_java_value result{};
            fn(user, raw.data(), static_cast<int>(raw.size()), &result);
            std::string holder;
            return resultOf(result, holder);
        });
}

__attribute__((visibility("default"))) int lawn_start(const lawn_start_config* config) {
    if (g_started) {
        engine::Log::error("glue", "lawn_start called twice");
        return 1;
    }
    if (!config) return 1;
    auto& files = engine::FileUtils::instance();
    if (config->resource_root) files.setResourceRoot(config->resource_root);
    if (config->writable_dir && !files.setWritableDirectory(config->writable_dir))
        engine::Log::error("glue", "cannot use %s as the writable directory", config->writable_dir);
    engine::Random::seedGlobal(config->seed);
    if (config->clock_start_ms > 0) {
        auto clock = std::make_unique<FrameClock>(config->clock_start_ms);
        g_frameClock = clock.get();
        engine::Clock::setGlobal(std::move(clock));
    }
    engine::GLView::setPlatformFrameSize(
        engine::Size(static_cast<float>(config->frame_width), static_cast<float>(config->frame_height)));

    engineCreateApplication();
    engine::Application* app = engine::Application::instance();
    if (!app) {
        engine::Log::error("glue", "the game created no application object");
        return 1;
    }
    app->configureContext();
    if (!app->launch()) {
        engine::Log::error("glue", "the application's launch failed");
        return 1;
    }
    g_started = true;
    return 0;
}

__attribute__((visibility("default"))) void lawn_frame(void) {
    engine::Director::instance().tick();
    if (g_frameClock) g_frameClock->advance();
}

__attribute__((visibility("default"))) uint64_t lawn_frame_count(void) {
    return engine::Director::instance().frameCount();
}

__attribute__((visibility("default"))) void lawn_touch(int phase, int id, float x, float y) {
    float dx = x, dy = y;
    lawn_frame_to_design(x, y, &dx, &dy);
    lawn_touch_design(phase, id, dx, dy);
}

__attribute__((visibility("default"))) void lawn_touch_design(int phase, int id, float x, float y) {
    if (phase < LAWN_TOUCH_BEGAN || phase > LAWN_TOUCH_CANCELLED) return;
    auto ph = static_cast<engine::TouchPhase>(phase);
    engine::Vec2 p(x, y);
    engine::Director::instance().post(
        [ph, id, p] { engine::Director::instance().eventDispatcher().dispatchTouch(ph, id, p); });
}

__attribute__((visibility("default"))) int lawn_frame_to_design(float x, float y, float* design_x,
                                                                float* design_y) {
    engine::Director* d = engine::Director::existing();
    if (!d || !d->view() || !design_x || !design_y) return 1;
    const engine::Vec2 p = d->view()->frameToDesign(engine::Vec2(x, y));
    *design_x = p.x;
    *design_y = p.y;
    return 0;
}

__attribute__((visibility("default"))) void lawn_key(int code, int pressed) {
    engine::Director::instance().post([code, pressed] {
        auto& events = engine::Director::instance().eventDispatcher();
        if (pressed)
            events.dispatchKeyPressed(code);
        else
            events.dispatchKeyReleased(code);
    });
}

__attribute__((visibility("default"))) void lawn_enter_background(void) {
    if (auto* app = engine::Application::instance()) app->enterBackground();
    engine::Director::instance().eventDispatcher().cancelAllTouches();
    engine::KeyValueStore::instance().commit(engine::KeyValueStore::Sync::ToDisk);
}

__attribute__((visibility("default"))) void lawn_enter_foreground(void) {
    if (auto* app = engine::Application::instance()) app->enterForeground();
}

__attribute__((visibility("default"))) void lawn_stop(void) {
    // Drawing goes first: it hangs on the director and holds SDL textures.
    g_display.reset();
    engine::Director::instance().end();
    engine::ApplicationHolder::destroy();
    // Back to the recording backend: closes the audio device, if one was open.
    engine::Audio::instance().setBackend(nullptr);
    engine::KeyValueStore::instance().commit(engine::KeyValueStore::Sync::ToDisk);
    engine::Director::reset();
    engine::KeyValueStore::destroyInstance();
    g_frameClock = nullptr;
    engine::Clock::setGlobal(nullptr);
    g_started = false;
}

__attribute__((visibility("default"))) int lawn_render_offscreen(void) {
    return ensureDisplay() ? 0 : 1;
}

__attribute__((visibility("default"))) int lawn_attach_window(void* sdl_window) {
    if (!sdl_window) {
        engine::Log::error("glue", "lawn_attach_window: no window");
        return 1;
    }
    if (!ensureDisplay()) return 1;
    return g_display->attachWindow(static_cast<SDL_Window*>(sdl_window)) ? 0 : 1;
}

__attribute__((visibility("default"))) int lawn_write_frame_png(const char* path) {
    if (!path || !*path) {
        engine::Log::error("glue", "lawn_write_frame_png: no path");
        return 1;
    }
    if (!g_display) {
        engine::Log::error("glue",
                           "lawn_write_frame_png: nothing is drawn (call lawn_render_offscreen first)");
        return 1;
    }
    return g_display->writePng(fromCurrentDirectory(path)) ? 0 : 1;
}

__attribute__((visibility("default"))) const char* lawn_view_title(void) {
    engine::Director* d = engine::Director::existing();
    return d && d->view() ? d->view()->title().c_str() : "";
}

__attribute__((visibility("default"))) int lawn_enable_audio(void) {
    std::unique_ptr<engine::MixerAudioBackend> mixer = engine::MixerAudioBackend::open();
    if (!mixer) return 1;
    engine::Audio::instance().setBackend(std::move(mixer));
    return 0;
}

}  // extern "C"
