/*
 * Plays one inner action a fixed number of times in a row. restart() starts the first cycle,
 * seek() turns the run's time into time within the current cycle and moves through as many cycles
 * as it covers, and stopMembers() ends the inner action if it was started. The same inner object
 * serves each cycle, so it is stopped and started again in between.
 */
#include "engine/actions/repeat.h"

#include <algorithm>

#include "engine/actions/action_timing.h"
#include "engine/log.h"

namespace engine {
namespace {

// Multiplies in double so that rounding happens only once, on the way back to float.
float repeatDuration(FiniteTimeAction* action, unsigned times) {
    return action ? static_cast<float>(static_cast<double>(action->duration()) * times) : 0.f;
}

}  // namespace

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return makeAutoreleased<Repeat>(action, times);
}

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : CompositeAction(repeatDuration(action, times)),
      inner_(makeMember(action, 0.0)),
      times_(action ? times : 0) {
    if (!action) Log::error("action", "Repeat: null action; does nothing");
}

Repeat::~Repeat() {
    releaseMember(inner_);
}

Repeat* Repeat::clone() const {
    return create(inner_.action ? static_cast<FiniteTimeAction*>(inner_.action->clone()) : nullptr, times_);
}

Repeat* Repeat::reverse() const {
    return create(inner_.action ? static_cast<FiniteTimeAction*>(inner_.action->reverse()) : nullptr, times_);
}

void Repeat::restart() {
    cycle_ = 0;
    cycleStart_ = 0.0;
    started_ = false;
    // Leaves started_ false, which makes seek() and stopMembers() skip the null action.
    if (!inner_.action || times_ == 0) return;
    started_ = true;
    fresh_ = true;
    inner_.action->startWithTarget(target_);
}

void Repeat::seek(double seconds, bool finish) {
    const unsigned id = runId();
    while (started_ && cycle_ < times_) {
        const bool ended = drive(inner_, seconds - cycleStart_, finish, fresh_);
        // drive() may run code that stops or restarts this action; the cycle fields then belong to
        // another run and must be left alone.
        if (!stillRunning(id) || !ended) return;
        if (++cycle_ == times_) return;
        // The next cycle begins at this one's end; an overshoot within the
        // rounding of frame times counts as none (see RepeatForever).
        const double end = cycleStart_ + inner_.duration;
        cycleStart_ =
            (!finish && seconds - end < ActionTiming::kEndSlack) ? std::max(seconds, cycleStart_) : end;
        inner_.action->stop();
        inner_.action->startWithTarget(target_);
        fresh_ = true;
    }
}

void Repeat::stopMembers() {
    if (!started_) return;
    started_ = false;
    inner_.action->stop();
}

}  // namespace engine
