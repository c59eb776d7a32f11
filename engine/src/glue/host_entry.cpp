// The library's boundary (lawn_api.h): the one function a host resolves and
// the table behind it. Each entry point converts its arguments and hands them to
// the run's engine::Runtime, which does the work.

#include <unistd.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/audio.h"
#include "engine/audio_mixer.h"
#include "engine/director.h"
#include "engine/java_bridge.h"
#include "engine/log.h"
#include "engine/render/display.h"
#include "engine/render/renderer.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/widget.h"
#include "engine/ui/widget_search.h"
#include "glue/host_method.h"
#include "lawn_api.h"

namespace {

constexpr const char* kTag = "glue";

// The run: made by start, destroyed by stop; main thread only (post() goes
// through engine::Runtime::postToMainThread, which other threads may call).
engine::Runtime* g_runtime = nullptr;

// The running engine, or null with an error line naming the entry point.
engine::Runtime* running(const char* entry) {
    // Entry points that need a run go through here, so a call at the wrong time is logged and does
    // nothing else.
    if (!g_runtime) engine::Log::error(kTag, "%s called outside a run (before start or after stop)", entry);
    return g_runtime;
}

// A static method of the host's Java side registered before start, kept until
// the run starts and installs it in its bridge.
struct HostMethod {
    // The strings are copies, so the host may free its own after registering. fn and user are kept
    // as given and must stay valid for as long as the method can be called.
    std::string classPath;
    std::string name;
    std::string signature;
    lawn_java_method fn;
    void* user;
};

std::vector<HostMethod>& waitingMethods() {
    static std::vector<HostMethod> methods;
    return methods;
}

void install(const HostMethod& m, engine::JavaBridge& bridge) {
    bridge.registerStaticMethod(m.classPath, m.name, m.signature, glue::hostMethodFunction(m.fn, m.user));
}

// key() passes host codes through unconverted, so the two values must agree.
static_assert(static_cast<int>(LAWN_KEY_BACK) == static_cast<int>(engine::kKeyBack),
              "the host's back key is the engine's");
static_assert(LAWN_MAX_FRAME_SIDE == engine::Renderer::kMaxSide, "the host's frame limit is the renderer's");

std::string fromCurrentDirectory(const std::string& path) {
    // Absolute and empty paths pass unchanged, and so does a relative one if the current directory
    // cannot be read.
    if (path.empty() || path[0] == '/') return path;
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof(cwd))) return path;
    return std::string(cwd) + "/" + path;
}

// --- the entry points --------------------------------------------------------

void setLogSink(lawn_log_fn fn, void* user) {
    // A null function removes the host's sink.
    if (!fn) {
        engine::Log::setSink({});
        return;
    }
    // fn and user are captured by value. The strings the host receives belong to the record, so it
    // must copy what it wants to keep after the call.
    engine::Log::setSink([fn, user](const engine::LogRecord& r) {
        fn(r.level == engine::LogLevel::Error ? LAWN_LOG_ERROR : LAWN_LOG_DEBUG, r.tag.c_str(),
           r.message.c_str(), user);
    });
}

void registerJavaMethod(const char* classPath, const char* name, const char* signature, lawn_java_method fn,
                        void* user) {
    if (!classPath || !name || !signature || !fn) {
        engine::Log::error(kTag, "registerJavaMethod: missing argument; ignored");
        return;
    }
    HostMethod method{classPath, name, signature, fn, user};
    // During a run the method goes straight into the current bridge and is not put on the waiting
    // list, so a later run needs it registered again.
    if (g_runtime) {
        install(method, g_runtime->javaBridge());
        return;
    }
    std::vector<HostMethod>& waiting = waitingMethods();
    for (HostMethod& m : waiting) {
        // The same class, name and signature registered twice before start keeps the newer
        // function and its user pointer.
        if (m.classPath == method.classPath && m.name == method.name && m.signature == method.signature) {
            m = method;
            return;
        }
    }
    waiting.push_back(method);
}

// Returns 0 on success and 1 on failure, like the other entry points that report a result as int.
int start(const lawn_start_config* config) {
    if (g_runtime) {
        engine::Log::error(kTag, "start called during a run");
        return 1;
    }
    if (!config) {
        engine::Log::error(kTag, "start called without a configuration");
        return 1;
    }
    engine::RuntimeConfig rc;
    // Null strings from the host become empty ones, because building a std::string from null is
    // undefined.
    rc.resourceRoot = config->resource_root ? config->resource_root : "";
    rc.writableDirectory = config->writable_dir ? config->writable_dir : "";
    rc.seed = config->seed;
    rc.frameSize =
        engine::Size(static_cast<float>(config->frame_width), static_cast<float>(config->frame_height));
    rc.frameClockStartMs = config->clock_start_ms;
    auto runtime = std::make_unique<engine::Runtime>(rc);
    // Methods are installed before launch(), so the application can already call them while it
    // starts. The list is then emptied, even if launching fails, and another attempt must register
    // them again.
    for (const HostMethod& m : waitingMethods()) install(m, runtime->javaBridge());
    waitingMethods().clear();
    // On failure the unique_ptr destroys the half-started runtime and g_runtime stays null, so
    // start may be called again. Until launch() has returned, the other entry points still see no
    // run.
    if (!runtime->launch(engine::createApplication())) return 1;
    g_runtime = runtime.release();
    return 0;
}

void frame(void) {
    if (engine::Runtime* r = running("frame")) r->frame();
}

uint64_t frameCount(void) {
    // Outside a run this answers 0 without logging an error.
    return g_runtime ? g_runtime->director().frameCount() : 0;
}

void touch(int phase, int id, float x, float y) {
    // The range is checked before the cast, so no undefined phase reaches the engine. The cast
    // relies on the host's phase numbers matching engine::TouchPhase.
    if (phase < LAWN_TOUCH_BEGAN || phase > LAWN_TOUCH_CANCELLED) {
        engine::Log::error(kTag, "touch: unknown phase %d; ignored", phase);
        return;
    }
    if (engine::Runtime* r = running("touch"))
        r->touch(static_cast<engine::TouchPhase>(phase), id, engine::Vec2(x, y));
}

// Differs from touch() in taking a point already in design coordinates, so the host does no
// conversion first.
void touchDesign(int phase, int id, float x, float y) {
    if (phase < LAWN_TOUCH_BEGAN || phase > LAWN_TOUCH_CANCELLED) {
        engine::Log::error(kTag, "touchDesign: unknown phase %d; ignored", phase);
        return;
    }
    if (engine::Runtime* r = running("touchDesign"))
        r->touchAtDesignPoint(static_cast<engine::TouchPhase>(phase), id, engine::Vec2(x, y));
}

int frameToDesign(float x, float y, float* designX, float* designY) {
    // On any failure the two outputs are left as they were.
    if (!designX || !designY) return 1;
    engine::Runtime* r = running("frameToDesign");
    if (!r) return 1;
    const engine::Vec2 p = r->frameToDesign(engine::Vec2(x, y));
    *designX = p.x;
    *designY = p.y;
    return 0;
}

void key(int code, int pressed) {
    if (engine::Runtime* r = running("key")) r->key(code, pressed != 0);
}

void enterBackground(void) {
    if (engine::Runtime* r = running("enterBackground")) r->enterBackground();
}

void enterForeground(void) {
    if (engine::Runtime* r = running("enterForeground")) r->enterForeground();
}

void stop(void) {
    // The local pointer takes ownership and the runtime is destroyed when the function returns.
    // g_runtime is already null by then, so a host callback during the teardown finds no run.
    std::unique_ptr<engine::Runtime> ending(g_runtime);
    g_runtime = nullptr;
    if (!ending) engine::Log::error(kTag, "stop called outside a run");
}

int post(lawn_task task, void* user) {
    if (!task) {
        engine::Log::error(kTag, "post: no task; ignored");
        return 1;
    }
    // Asks engine::Runtime rather than reading g_runtime, which belongs to the main thread. The
    // task runs later, so user must stay valid until then; if 1 is returned, the task will not
    // run.
    if (!engine::Runtime::postToMainThread([task, user] { task(user); })) {
        engine::Log::error(kTag, "post called outside a run; the task is dropped");
        return 1;
    }
    return 0;
}

int locateWidget(const char* name, float* x, float* y) {
    engine::Runtime* r = running("locateWidget");
    engine::Scene* scene = r ? engine::Director::instance().runningScene() : nullptr;
    if (!name || !scene) return 0;
    const std::vector<engine::Widget*> found = engine::findTouchableWidgets(scene, name);
    if (found.size() == 1) {
        const engine::Widget* w = found.front();
        const engine::Vec2 centre =
            w->toWorldSpace(engine::Vec2(w->contentSize().width / 2, w->contentSize().height / 2));
        if (x) *x = centre.x;
        if (y) *y = centre.y;
    }
    return found.size() > INT_MAX ? INT_MAX : static_cast<int>(found.size());
}

constexpr lawn_widget_locator kWidgetLocator = {LAWN_WIDGET_LOCATOR_VERSION, locateWidget};

const void* gameInterface(const char* name, int version) {
    if (!name) return nullptr;
    if (std::string(name) == LAWN_WIDGET_LOCATOR_NAME)
        return version == LAWN_WIDGET_LOCATOR_VERSION ? &kWidgetLocator : nullptr;
    engine::Runtime* r = running("gameInterface");
    return r && r->application() ? r->application()->hostInterface(name, version) : nullptr;
}

int renderOffscreen(void) {
    engine::Runtime* r = running("renderOffscreen");
    return r && r->openDisplay() ? 0 : 1;
}

int attachWindow(void* sdlWindow) {
    // The pointer is untyped in the API but must be an SDL_Window, since it is cast without a
    // check.
    if (!sdlWindow) {
        engine::Log::error(kTag, "attachWindow: no window");
        return 1;
    }
    engine::Runtime* r = running("attachWindow");
    // The display is opened first if need be, so the host need not call renderOffscreen()
    // beforehand.
    engine::Display* display = r ? r->openDisplay() : nullptr;
    return display && display->attachWindow(static_cast<SDL_Window*>(sdlWindow)) ? 0 : 1;
}

int writeFramePng(const char* path) {
    if (!path || !*path) {
        engine::Log::error(kTag, "writeFramePng: no path");
        return 1;
    }
    engine::Runtime* r = running("writeFramePng");
    if (!r) return 1;
    // Without drawing switched on, the picture draws the scene itself: the
    // scene as the last frame left it is what that frame's draw step drew.
    engine::Display* display = r->openDisplay(engine::Display::Drawing::OnRequest);
    if (!display) return 1;
    // A display that draws every frame already holds the picture, so drawing again is skipped.
    if (!display->drawsEveryFrame()) display->drawFrame();
    // Made absolute so that a relative path means the process's current directory.
    return display->writePng(fromCurrentDirectory(path)) ? 0 : 1;
}

const char* viewTitle(void) {
    // Without a run or a view the title is an empty string, not null. The text is not copied for
    // the host, which should copy it if it needs it beyond the life of the view.
    const engine::DesignResolution* view = g_runtime ? g_runtime->director().view() : nullptr;
    return view ? view->title().c_str() : "";
}

int enableAudio(void) {
    engine::Runtime* r = running("enableAudio");
    if (!r) return 1;
    std::unique_ptr<engine::MixerAudioBackend> mixer = engine::MixerAudioBackend::open();
    // If no mixer can be opened, the current backend stays in place and the game carries on with
    // it.
    if (!mixer) return 1;
    r->audio().setBackend(std::move(mixer));
    return 0;
}

// The entries are matched to the fields of lawn_api by position, so their order must follow the
// struct. The table is constant and lives as long as the library, so a host can fetch it before
// start and keep it across runs.
constexpr lawn_api kApi = {
    LAWN_API_VERSION,
    setLogSink,
    registerJavaMethod,
    start,
    frame,
    frameCount,
    touch,
    touchDesign,
    frameToDesign,
    key,
    enterBackground,
    enterForeground,
    stop,
    post,
    gameInterface,
    renderOffscreen,
    attachWindow,
    writeFramePng,
    viewTitle,
    enableAudio,
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const lawn_api* lawn_get_api(int version) {
    // The version must match exactly; an older or newer host gets null instead of a table whose
    // layout it might misread.
    return version == LAWN_API_VERSION ? &kApi : nullptr;
}
