/*
 * Runs the frame loop and owns the change from one scene to the next. A scene handed to
 * replaceScene() waits in pending_ until the next tick() swaps it in, so no scene is torn down in
 * the middle of a frame's updates. Each tick then runs posted work, timers, actions and frame
 * hooks in a fixed order and ends by committing the key-value store. end() leaves the running
 * scene once, and shutDown() calls it first, before emptying the dispatcher, actions, scheduler
 * and hooks.
 */
#include "engine/director.h"

#include "engine/http_client.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/runtime.h"
#include "engine/scene.h"

namespace engine {

Director& Director::instance() {
    return Runtime::get("Director").director();
}

Director* Director::existing() {
    Runtime* runtime = Runtime::current();
    return runtime ? &runtime->director() : nullptr;
}

Director::Director() = default;
Director::~Director() = default;

void Director::shutDown() {
    end();
    // The director stays reachable meanwhile: node destructors call back into it.
    events_.removeAll();
    actions_.clear();
    scheduler_.clear();
    hooks_.clear();
    AutoreleasePool::drain();
}

void Director::setView(std::unique_ptr<DesignResolution> view) {
    view_ = std::move(view);
}

Size Director::designSize() const {
    return view_ ? view_->designSize() : Size(800, 480);
}

void Director::runWithScene(Scene* scene) {
    if (running_ || pending_) {
        Log::error("director", "runWithScene: a scene already runs; replacing it");
    }
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        Log::error("director", "replaceScene: null scene");
        return;
    }
    // The new scene is retained before the old pending one is released, so passing the scene that
    // is already pending cannot drop its count to zero.
    scene->retain();
    if (pending_) pending_->release();
    pending_ = scene;
}

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0) interval_ = seconds;
}

void Director::post(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(postedMutex_);
    // Other threads may add work here; it runs in runPosted() on the thread that calls tick().
    posted_.push_back(std::move(work));
}

int Director::addFrameHook(FramePhase phase, FrameHook hook) {
    int id = nextHookId_++;
    hooks_.push_back(Hook{id, phase, std::move(hook)});
    return id;
}

void Director::removeFrameHook(int id) {
    for (auto it = hooks_.begin(); it != hooks_.end(); ++it) {
        if (it->id == id) {
            hooks_.erase(it);
            return;
        }
    }
}

void Director::runHooks(FramePhase phase) {
    // Copy: a hook may add or remove hooks.
    std::vector<FrameHook> fns;
    for (const Hook& h : hooks_)
        if (h.phase == phase) fns.push_back(h.fn);
    // A hook removed by an earlier hook in this pass still runs once more, and one added now waits
    // for the next pass.
    for (auto& fn : fns) fn();
}

void Director::applyPendingScene() {
    if (!pending_) return;
    Scene* next = pending_;
    pending_ = nullptr;
    Scene* old = running_;
    running_ = next;  // the pending reference becomes the running one
    if (old) {
        old->onExit();
        old->cleanup();
        old->release();
    }
    // The old scene's exit may already have asked for another scene; this one still enters.
    next->onEnter();
}

void Director::runPosted() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        // Swapping under the lock lets the tasks run unlocked, so a task can call post() without
        // deadlocking; what it posts runs next frame.
        work.swap(posted_);
    }
    for (auto& w : work) w();
    HttpClient::instance().deliverPending();
}

void Director::tick() {
    if (!animating_ || ended_) return;
    inTick_ = true;
    ++frame_;
    // The step is the configured interval, not measured time, so a late frame does not make timers
    // or actions jump.
    const float dt = static_cast<float>(interval_);
    applyPendingScene();
    runPosted();
    scheduler_.update(dt);
    actions_.update(dt);
    runHooks(FramePhase::Animations);
    runHooks(FramePhase::Draw);
    AutoreleasePool::drain();
    runHooks(FramePhase::Commit);
    // Cheap when nothing changed; a store nobody used is not even opened.
    KeyValueStore::instance().commit();
    inTick_ = false;
}

void Director::end() {
    if (ended_) return;
    // Set before the scene exits, so a call to end() from onExit() or cleanup() returns at once.
    ended_ = true;
    if (pending_) {
        pending_->release();
        pending_ = nullptr;
    }
    if (running_) {
        Scene* old = running_;
        running_ = nullptr;
        old->onExit();
        old->cleanup();
        old->release();
    }
    AutoreleasePool::drain();
    runHooks(FramePhase::Commit);
    KeyValueStore::instance().commit();
}

}  // namespace engine
