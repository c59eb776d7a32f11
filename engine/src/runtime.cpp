/*
 * Owns the engine's services and drives them through one run. The constructor builds them and
 * publishes the object as the current runtime; launch() starts the application, frame() ticks the
 * director, and the destructor stops everything before withdrawing the object. Touches and keys
 * are queued on the director instead of being dispatched at once. The mutex covers publishing,
 * withdrawing and posting, so that work from another thread meets either a live director or none.
 */
#include "engine/runtime.h"

#include <cstdlib>
#include <mutex>

#include "anim/armature_stepper.h"
#include "engine/anim/armature_data_manager.h"
#include "engine/application.h"
#include "engine/audio.h"
#include "engine/bitmap_font_cache.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/font_cache.h"
#include "engine/http_client.h"
#include "engine/java_bridge.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/render/display.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "engine/ui/timeline_manager.h"

namespace engine {
namespace {

constexpr const char* kTag = "runtime";

// Not an owner: whoever made the runtime owns it. Set for as long as its
// services may be used. Only the main thread changes it, under the mutex,
// which other threads hold while they post.
Runtime* g_current = nullptr;
std::mutex g_currentMutex;

// A positive start time selects the clock that frame() advances by hand; zero or a negative one
// selects the system clock.
std::unique_ptr<Clock> clockFor(const RuntimeConfig& config) {
    if (config.frameClockStartMs > 0) return std::make_unique<FrameClock>(config.frameClockStartMs);
    return std::make_unique<SystemClock>();
}

}  // namespace

Runtime* Runtime::current() {
    return g_current;
}

// Ends the process instead of returning when no runtime exists, so callers need no check.
// `service` only names the culprit in the log.
Runtime& Runtime::get(const char* service) {
    if (!g_current) {
        Log::error(kTag, "%s used with no engine running: make an engine::Runtime first", service);
        std::abort();
    }
    return *g_current;
}

bool Runtime::postToMainThread(std::function<void()> work) {
    // The lock is held across the post: the destructor cannot withdraw g_current, and go on to
    // destroy the director, between the check and the call. False means the work was dropped.
    std::lock_guard<std::mutex> lock(g_currentMutex);
    if (!g_current) return false;
    g_current->director().post(std::move(work));
    return true;
}

// The services are made before g_current is set, so a constructor among them that called
// Runtime::get() would abort. The stepper is built from *director_, which requires director_ to be
// declared before it in the class.
Runtime::Runtime(const RuntimeConfig& config)
    : clock_(clockFor(config)),
      random_(std::make_unique<SeededRandom>(config.seed)),
      files_(std::make_unique<FileUtils>()),
      store_(std::make_unique<KeyValueStore>()),
      javaBridge_(std::make_unique<JavaBridge>()),
      audio_(std::make_unique<Audio>()),
      http_(std::make_unique<HttpClient>()),
      textures_(std::make_unique<TextureCache>()),
      spriteFrames_(std::make_unique<SpriteFrameCache>()),
      fonts_(std::make_unique<FontCache>()),
      bitmapFonts_(std::make_unique<BitmapFontCache>()),
      armatureData_(std::make_unique<ArmatureDataManager>()),
      director_(new Director()),
      armatureStepper_(std::make_unique<ArmatureStepper>(*director_)),
      timelines_(std::make_unique<TimelineManager>()),
      autoreleasePool_(std::make_unique<AutoreleasePool>()),
      frameSize_(config.frameSize) {
    if (g_current) {
        Log::error(kTag, "a second engine::Runtime was made while one runs");
        std::abort();
    }
    {
        std::lock_guard<std::mutex> lock(g_currentMutex);
        g_current = this;
    }
    // A second, typed pointer to the object clock_ owns. The cast holds because clockFor() tests
    // the same condition.
    if (config.frameClockStartMs > 0) frameClock_ = static_cast<FrameClock*>(clock_.get());
    if (!config.resourceRoot.empty()) files_->setResourceRoot(config.resourceRoot);
    if (!config.writableDirectory.empty() && !files_->setWritableDirectory(config.writableDirectory))
        Log::error(kTag, "cannot use %s as the writable directory", config.writableDirectory.c_str());
    if (frameSize_.width <= 0 || frameSize_.height <= 0) {
        // Takes the default size of a fresh RuntimeConfig, so frameSize_ is replaced as a whole
        // even if only one side was bad.
        frameSize_ = RuntimeConfig().frameSize;
        Log::error(kTag, "a display of %gx%g pixels cannot be drawn; using %gx%g", config.frameSize.width,
                   config.frameSize.height, frameSize_.width, frameSize_.height);
    }
}

// The stop order runtime.h states, while every service is still up.
Runtime::~Runtime() {
    // g_current stays set through these steps, so code they run can still reach the services
    // through get().
    display_.reset();
    director_->end();
    application_.reset();
    timelines_->stopAll();
    director_->shutDown();
    // Back to the recording backend: closes the sound device, if one was open.
    audio_->setBackend(nullptr);
    store_->close();
    {
        // Once this lock is taken no post is under way, and later calls to postToMainThread()
        // return false.
        std::lock_guard<std::mutex> lock(g_currentMutex);
        g_current = nullptr;
    }
    // The members go now, newest first; none of them reaches another any more.
}

bool Runtime::launch(std::unique_ptr<Application> application) {
    if (application_) {
        Log::error(kTag, "the application was launched already");
        return false;
    }
    if (!application) {
        Log::error(kTag, "the game made no application object");
        return false;
    }
    // Stored before its launch() runs, so a failed launch still leaves it in place: another call
    // is refused, and the destructor releases it.
    application_ = std::move(application);
    if (!application_->launch()) {
        Log::error(kTag, "the application's launch failed");
        return false;
    }
    return true;
}

void Runtime::frame() {
    // The tick comes before the advance, so everything in one tick reads the same frame time. With
    // another clock frameClock_ is null and time is not stepped here.
    director_->tick();
    if (frameClock_) frameClock_->advance();
}

void Runtime::touch(TouchPhase phase, int id, Vec2 framePixel) {
    // The position is converted when the touch arrives, with the view of that moment, not when the
    // queued event is dispatched.
    touchAtDesignPoint(phase, id, frameToDesign(framePixel));
}

void Runtime::touchAtDesignPoint(TouchPhase phase, int id, Vec2 designPoint) {
    Director* director = director_.get();
    // The job captures plain values and the director whose queue holds it, not the Runtime.
    director->post([director, phase, id, designPoint] {
        director->eventDispatcher().dispatchTouch(phase, id, designPoint);
    });
}

Vec2 Runtime::frameToDesign(Vec2 framePixel) const {
    const DesignResolution* view = director_->view();
    // Without a view there is no mapping yet, and the point passes through unchanged.
    return view ? view->frameToDesign(framePixel) : framePixel;
}

void Runtime::key(int code, bool pressed) {
    Director* director = director_.get();
    director->post([director, code, pressed] {
        if (pressed)
            director->eventDispatcher().dispatchKeyPressed(code);
        else
            director->eventDispatcher().dispatchKeyReleased(code);
    });
}

void Runtime::enterBackground() {
    if (application_) application_->enterBackground();
    director_->eventDispatcher().cancelAllTouches();
    // The commit follows the application's own handler, so values stored there are part of what
    // goes to disk.
    store_->commit(KeyValueStore::Sync::ToDisk);
}

void Runtime::enterForeground() {
    if (application_) application_->enterForeground();
}

void Runtime::setFrameSize(Size frame) {
    if (frame.width <= 0 || frame.height <= 0) {
        Log::error(kTag, "ignoring a display of %gx%g pixels", frame.width, frame.height);
        return;
    }
    frameSize_ = frame;
}

Display* Runtime::openDisplay(Display::Drawing drawing) {
    // One display is made and then reused. A failed creation leaves display_ null, so the next
    // call tries again.
    if (!display_) display_ = Display::create(drawing);
    // An existing display can be switched to drawing every frame, but asking for another mode
    // later does not switch it back.
    if (display_ && drawing == Display::Drawing::EveryFrame) display_->drawEveryFrame();
    return display_.get();
}

void Runtime::setClock(std::unique_ptr<Clock> clock) {
    clock_ = clock ? std::move(clock) : std::make_unique<SystemClock>();
    // The old pointer referred into the clock just replaced. From now on frame() advances nothing,
    // even if the new clock is a FrameClock.
    frameClock_ = nullptr;
}

void Runtime::setRandom(std::unique_ptr<Random> random) {
    // Null restores a SeededRandom with its default seed, not the seed from the config.
    random_ = random ? std::move(random) : std::make_unique<SeededRandom>();
}

}  // namespace engine
