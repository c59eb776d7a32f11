/*
 * Calls nodes once per frame in priority order, then runs keyed timers in the order they were
 * added. Unscheduling only marks an entry dead; compact() removes it at once when idle, or at the
 * end of update() when a pass is running. This lets callbacks schedule and unschedule freely while
 * update() walks the lists by index.
 */
#include "engine/scheduler.h"

#include <algorithm>

#include "engine/node.h"

namespace engine {

Scheduler::~Scheduler() {
    clear();
}

void Scheduler::scheduleFrameUpdate(Node* target, int priority, bool paused) {
    for (FrameEntry& e : frame_) {
        if (e.target == target && !e.dead) {
            // A node has one live entry. Registering it again changes only the priority; its order
            // number and paused state stay.
            if (e.priority != priority) {
                e.priority = priority;
                frameNeedsSort_ = true;
            }
            return;
        }
    }
    // The growing order number breaks ties, so nodes of equal priority run in the order they
    // registered.
    frame_.push_back(FrameEntry{target, priority, nextOrder_++, paused, false});
    frameNeedsSort_ = true;
}

void Scheduler::unscheduleFrameUpdate(Node* target) {
    for (FrameEntry& e : frame_)
        if (e.target == target) e.dead = true;
    if (!updating_) compact();
}

bool Scheduler::hasFrameUpdate(const Node* target) const {
    return std::any_of(frame_.begin(), frame_.end(),
                       [&](const FrameEntry& e) { return e.target == target && !e.dead; });
}

void Scheduler::schedule(Node* target, const std::string& key, Callback fn, float interval, int repeat,
                         float delay, bool paused) {
    // Scheduling a key again replaces its callback and timing.
    for (Timer* t : timers_) {
        if (!t->dead && t->target == target && t->key == key) t->dead = true;
    }
    // `repeat` counts the runs after the first: 2 means three runs, a negative value means no
    // limit. The last field, fresh, is true for a timer made during update(), which then starts
    // counting in the next frame.
    auto* t = new Timer{target, key,         std::move(fn), interval, delay,    repeat,
                        0.0,    delay > 0.f, paused,        false,    updating_};
    timers_.push_back(t);
    if (!updating_) compact();
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    for (Timer* t : timers_)
        if (t->target == target && t->key == key) t->dead = true;
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer* t) { return !t->dead && t->target == target && t->key == key; });
}

void Scheduler::unscheduleAll(Node* target) {
    for (FrameEntry& e : frame_)
        if (e.target == target) e.dead = true;
    for (Timer* t : timers_)
        if (t->target == target) t->dead = true;
    if (!updating_) compact();
}

void Scheduler::setPaused(Node* target, bool paused) {
    for (FrameEntry& e : frame_)
        if (e.target == target) e.paused = paused;
    for (Timer* t : timers_)
        if (t->target == target) t->paused = paused;
}

void Scheduler::update(float dt) {
    updating_ = true;
    if (frameNeedsSort_) {
        std::stable_sort(frame_.begin(), frame_.end(), [](const FrameEntry& a, const FrameEntry& b) {
            return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
        });
        frameNeedsSort_ = false;
    }
    // Entries added during this loop are appended and wait for the next frame.
    const std::size_t frameCount = frame_.size();
    // Indexing is needed because a callback can append to frame_ and move its storage. The dead
    // flag is read at each step, so a node unscheduled by an earlier one is skipped.
    for (std::size_t i = 0; i < frameCount; ++i) {
        if (frame_[i].dead || frame_[i].paused) continue;
        Node* target = frame_[i].target;
        // The extra reference keeps the node alive if its own update drops the last other one.
        target->retain();
        target->frameUpdate(dt);
        target->release();
    }

    const std::size_t timerCount = timers_.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        Timer* t = timers_[i];
        if (t->dead || t->paused || t->fresh) continue;
        t->elapsed += dt;
        if (t->waitingDelay) {
            // The small tolerance keeps rounding in the summed frame times from delaying a run by
            // a frame.
            if (t->elapsed + 1e-6 < t->delay) continue;
            t->waitingDelay = false;
            t->elapsed = 0.0;
        } else if (t->interval > 0.0 && t->elapsed + 1e-6 < t->interval) {
            continue;
        } else {
            // The surplus carries over: 0.6 s against an interval of 0.5 leaves 0.1. A timer runs
            // at most once per update, and an interval of 0 runs every time.
            t->elapsed = t->interval > 0.0 ? t->elapsed - t->interval : 0.0;
        }
        // Settled before the callback, so during its last run isScheduled() already says false and
        // the key can be scheduled anew.
        if (t->repeatsLeft == 0)
            t->dead = true;
        else if (t->repeatsLeft > 0)
            --t->repeatsLeft;
        // Copy: the callback may unschedule (and so replace) its own timer.
        Callback fn = t->fn;
        Node* target = t->target;
        if (target) target->retain();
        fn(dt);
        if (target) target->release();
    }
    for (Timer* t : timers_) t->fresh = false;
    updating_ = false;
    compact();
}

void Scheduler::compact() {
    frame_.erase(std::remove_if(frame_.begin(), frame_.end(), [](const FrameEntry& e) { return e.dead; }),
                 frame_.end());
    // Partitioning keeps the dead pointers intact for deletion, which remove_if would not
    // guarantee, and keeps the live timers in order.
    auto dead =
        std::stable_partition(timers_.begin(), timers_.end(), [](const Timer* t) { return !t->dead; });
    for (auto it = dead; it != timers_.end(); ++it) delete *it;
    timers_.erase(dead, timers_.end());
}

void Scheduler::clear() {
    frame_.clear();
    for (Timer* t : timers_) delete t;
    timers_.clear();
}

}  // namespace engine
