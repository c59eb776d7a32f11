#pragma once
// Drives the engine one fixed tick at a time. One frame, in this order:
//   1. apply a pending scene change (old scene's exit hooks, then the new one's enter hooks)
//   2. run work posted to the main thread: queued input and host callbacks
//   3. per-frame updates and timed callbacks (Scheduler)
//   4. actions (ActionManager)
//   5. skeletal animations, with their movement and frame events (FramePhase::Animations hooks)
//   6. draw, when a renderer is attached (FramePhase::Draw hooks)
//   7. drain the autorelease pool
//   8. commit the key/value store and other end-of-frame work (FramePhase::Commit hooks)
// A scene change asked for during a frame takes effect at step 1 of the next.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/action_manager.h"
#include "engine/design_resolution.h"
#include "engine/event_dispatcher.h"
#include "engine/scheduler.h"

namespace engine {

class Scene;

enum class FramePhase { Animations, Draw, Commit };

class Director {
  public:
    // The running runtime's.
    static Director& instance();
    // The running runtime's director, or null when none runs (for destructors
    // of objects that may outlive the runtime).
    static Director* existing();

    // How the design size maps onto the display; null until the application sets one.
    DesignResolution* view() const { return view_.get(); }
    bool hasView() const { return view_ != nullptr; }
    void setView(std::unique_ptr<DesignResolution> view);
    // The design size (what screens lay out against); 800x480 until a view says otherwise.
    Size designSize() const;

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* runningScene() const { return running_; }
    bool hasPendingScene() const { return pending_ != nullptr; }

    // One frame of animationInterval() seconds. Does nothing while stopped.
    void tick();
    uint64_t frameCount() const { return frame_; }
    bool isInTick() const { return inTick_; }

    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void setAnimationInterval(double seconds);
    double animationInterval() const { return interval_; }
    void setDisplayStats(bool on) { stats_ = on; }
    bool isDisplayingStats() const { return stats_; }

    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actionManager() { return actions_; }
    EventDispatcher& eventDispatcher() { return events_; }

    // Queues work for step 2 of the next frame; safe from any thread.
    void post(std::function<void()> work);

    using FrameHook = std::function<void()>;
    int addFrameHook(FramePhase phase, FrameHook hook);
    void removeFrameHook(int id);

    // Exits and releases the running scene and stops ticking for good.
    void end();

    ~Director();

  private:
    friend class Runtime;
    Director();
    // end(), then drops every listener, action and timed callback and drains
    // the autorelease pool: nothing the director holds is left. The runtime
    // calls it while the other services are still up.
    void shutDown();
    void applyPendingScene();
    void runPosted();
    void runHooks(FramePhase phase);

    std::unique_ptr<DesignResolution> view_;
    Scene* running_ = nullptr;
    Scene* pending_ = nullptr;
    uint64_t frame_ = 0;
    bool animating_ = true;
    bool ended_ = false;
    bool inTick_ = false;
    double interval_ = 1.0 / 60.0;
    bool stats_ = false;

    Scheduler scheduler_;
    ActionManager actions_;
    EventDispatcher events_;

    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;

    struct Hook {
        int id;
        FramePhase phase;
        FrameHook fn;
    };
    std::vector<Hook> hooks_;
    int nextHookId_ = 1;
};

}  // namespace engine
