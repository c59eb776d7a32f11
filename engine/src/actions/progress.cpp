/*
 * Drives the percentage of a ProgressTimer, either from its value at start or between two fixed
 * values. Starting finds the timer behind the target through timerOf() and keeps it in timer_;
 * update() then blends linearly and sets the end value exactly.
 */
#include "engine/actions/progress.h"

#include "engine/actions/action_timing.h"
#include "engine/log.h"
#include "engine/progress_timer.h"

namespace engine {
namespace {

// A null target gives null silently. A target of another type also logs an error, once per start,
// because update() does not call this.
ProgressTimer* timerOf(Node* target, const char* action) {
    if (!target) return nullptr;
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    if (!timer) Log::error("action", "%s: the target is not a ProgressTimer; does nothing", action);
    return timer;
}

}  // namespace

ProgressTo* ProgressTo::create(float seconds, float percent) {
    return makeAutoreleased<ProgressTo>(seconds, percent);
}

ProgressTo::ProgressTo(float seconds, float percent)
    : IntervalAction(ActionTiming::checked(seconds, "ProgressTo")), to_(percent) {}

ProgressTo* ProgressTo::clone() const {
    return create(duration_, to_);
}

void ProgressTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    timer_ = timerOf(target, "ProgressTo");
    if (timer_) from_ = timer_->percentage();
}

void ProgressTo::update(float t) {
    // timer_ is set only at start, so target_ is tested as well to notice a run that has ended.
    if (!timer_ || !target_) return;
    timer_->setPercentage(t >= 1.f ? to_ : from_ + (to_ - from_) * t);
}

ProgressFromTo* ProgressFromTo::create(float seconds, float fromPercent, float toPercent) {
    return makeAutoreleased<ProgressFromTo>(seconds, fromPercent, toPercent);
}

ProgressFromTo::ProgressFromTo(float seconds, float fromPercent, float toPercent)
    : IntervalAction(ActionTiming::checked(seconds, "ProgressFromTo")), from_(fromPercent), to_(toPercent) {}

ProgressFromTo* ProgressFromTo::clone() const {
    return create(duration_, from_, to_);
}
ProgressFromTo* ProgressFromTo::reverse() const {
    return create(duration_, to_, from_);
}

void ProgressFromTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    timer_ = timerOf(target, "ProgressFromTo");
}

void ProgressFromTo::update(float t) {
    if (!timer_ || !target_) return;
    timer_->setPercentage(t >= 1.f ? to_ : from_ + (to_ - from_) * t);
}

}  // namespace engine
