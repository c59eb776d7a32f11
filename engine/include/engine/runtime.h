#pragma once
// The engine's one owner. A Runtime is made when the host starts the engine
// and destroyed when it stops. It holds every service and registry the engine
// has, made in the order of the members below so that each finds what it uses
// already there, and torn down in the reverse order; nothing outlives it and
// nothing is left to the end of the process.
//
// The accessors the engine and the game call (Director::instance(),
// FileUtils::instance(), Audio::instance() ...) answer the running runtime's
// member. Calling one while no runtime runs is a programming error: it logs
// which service was asked for and aborts.
//
// One runtime at a time, made, used and destroyed on the main thread
// (postToMainThread is the way in from other threads).
//
// Stopping, in this order, while every service is still up: the display goes
// (it draws through the director), the running scene exits and is released,
// the application is destroyed (the game's own clean-up), the timelines stop,
// the director drops its listeners, actions and timed callbacks and the
// autorelease pool drains, the sound device closes, the key/value store
// commits to disk and closes. Then no service answers any more, and the
// members go, newest first.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/geometry.h"
#include "engine/random.h"
#include "engine/render/display.h"
#include "engine/touch.h"

namespace engine {

class Application;
class ArmatureDataManager;
class ArmatureStepper;
class Audio;
class AutoreleasePool;
class BitmapFontCache;
class Clock;
class Director;
class FileUtils;
class FontCache;
class FrameClock;
class HttpClient;
class JavaBridge;
class KeyValueStore;
class SpriteFrameCache;
class TextureCache;
class TimelineManager;

struct RuntimeConfig {
    // The folder that holds "res"; empty: the current directory.
    std::string resourceRoot;
    // Where saves and caches go; empty: "<current directory>/userdata/".
    std::string writableDirectory;
    // The random source's seed; the same seed replays the same run.
    uint64_t seed = SeededRandom::kDefaultSeed;
    // The platform's display in pixels.
    Size frameSize = Size(800, 480);
    // 0: the system clock. Otherwise a clock that starts here and moves 1/60 s
    // per frame, for replayable runs.
    int64_t frameClockStartMs = 0;
};

class Runtime {
  public:
    explicit Runtime(const RuntimeConfig& config = RuntimeConfig());
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The running runtime, or null.
    static Runtime* current();
    // The running runtime. With none, logs that `service` was used without
    // one and aborts: every use of the engine happens inside a run.
    static Runtime& get(const char* service);
    // Queues work for the running runtime's main thread (the director runs it
    // at the start of a frame). Safe from any thread, even while a runtime is
    // made or destroyed: false, and the work dropped, when none runs.
    static bool postToMainThread(std::function<void()> work);

    // --- the application ------------------------------------------------------
    // Takes the application the game made and runs its launch hook. False, with
    // an error line, for a null application, a failed launch or a second call.
    bool launch(std::unique_ptr<Application> application);
    Application* application() const { return application_.get(); }

    // --- what the host feeds in -----------------------------------------------
    // One frame of the director, then the frame clock (when it is the clock) moves on.
    void frame();
    // A touch at a frame pixel (origin top-left), taken into design space now
    // and delivered at its place in the next frame.
    void touch(TouchPhase phase, int id, Vec2 framePixel);
    // A touch at a point of design space (scripted input), delivered as it is.
    void touchAtDesignPoint(TouchPhase phase, int id, Vec2 designPoint);
    // The design point a frame pixel maps to under the view's policy (the
    // pixel itself while no view is set): what touch() delivers for it.
    Vec2 frameToDesign(Vec2 framePixel) const;
    // A key press or release (the back key is 6), delivered in the next frame.
    void key(int code, bool pressed);
    // The application's background hook; touches that were down are cancelled
    // and the store is committed to disk.
    void enterBackground();
    void enterForeground();

    // The platform's display in pixels, as views made for the platform take it
    // (DesignResolution::createForPlatform).
    Size frameSize() const { return frameSize_; }
    void setFrameSize(Size frame);

    // --- showing the game -----------------------------------------------------
    // Switches drawing on: a display of the frame size, made on the first call,
    // drawing every frame or on request; a display drawing on request that is
    // asked to draw every frame does from then on. Null, with an error line,
    // when no frame can be made.
    Display* openDisplay(Display::Drawing drawing = Display::Drawing::EveryFrame);
    // The display, or null while drawing is off.
    Display* display() const { return display_.get(); }

    // --- the services, in the order they are made -----------------------------
    Clock& clock() { return *clock_; }
    // Replaces the clock; null puts the system clock back.
    void setClock(std::unique_ptr<Clock> clock);
    Random& random() { return *random_; }
    // Replaces the random source; null puts a generator with the default seed back.
    void setRandom(std::unique_ptr<Random> random);
    FileUtils& files() { return *files_; }
    KeyValueStore& store() { return *store_; }
    JavaBridge& javaBridge() { return *javaBridge_; }
    Audio& audio() { return *audio_; }
    HttpClient& http() { return *http_; }
    TextureCache& textures() { return *textures_; }
    SpriteFrameCache& spriteFrames() { return *spriteFrames_; }
    FontCache& fonts() { return *fonts_; }
    BitmapFontCache& bitmapFonts() { return *bitmapFonts_; }
    ArmatureDataManager& armatureData() { return *armatureData_; }
    Director& director() { return *director_; }
    ArmatureStepper& armatureStepper() { return *armatureStepper_; }
    TimelineManager& timelines() { return *timelines_; }
    AutoreleasePool& autoreleasePool() { return *autoreleasePool_; }

  private:
    std::unique_ptr<Clock> clock_;
    FrameClock* frameClock_ = nullptr;  // clock_, when it moves with the frames
    std::unique_ptr<Random> random_;
    std::unique_ptr<FileUtils> files_;
    std::unique_ptr<KeyValueStore> store_;  // opens its file in the writable directory on first use
    std::unique_ptr<JavaBridge> javaBridge_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<SpriteFrameCache> spriteFrames_;
    std::unique_ptr<FontCache> fonts_;
    std::unique_ptr<BitmapFontCache> bitmapFonts_;
    std::unique_ptr<ArmatureDataManager> armatureData_;  // hands its sheets to the sprite frames
    // The director owns the scheduler, the action manager and the event
    // dispatcher; it commits the store and delivers HTTP answers each frame.
    std::unique_ptr<Director> director_;
    std::unique_ptr<ArmatureStepper> armatureStepper_;  // a hook of the director
    std::unique_ptr<TimelineManager> timelines_;        // runs its timelines as actions
    // Last of the object holders, so it drains while they are all still up.
    std::unique_ptr<AutoreleasePool> autoreleasePool_;
    std::unique_ptr<Display> display_;  // draws through the director and the caches
    Size frameSize_;
    std::unique_ptr<Application> application_;
};

}  // namespace engine
