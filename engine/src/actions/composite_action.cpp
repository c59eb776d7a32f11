/*
 * Drives member actions from one clock. A step advances the interval's time, update() turns it
 * into seconds, and seek() places the members at that time, with drive() and rewind() to move each
 * one. A composite inside another is sought in seconds too.
 */
#include "engine/actions/composite_action.h"

#include <algorithm>

#include "engine/actions/action_timing.h"
#include "engine/actions/ease_action.h"

namespace engine {

void CompositeAction::startWithTarget(Node* target) {
    // Restarted while running (its own callback ran it again): end the old run first.
    if (target_) stopMembers();
    IntervalAction::startWithTarget(target);
    ++runId_;
    restart();
}

void CompositeAction::stop() {
    ++runId_;
    stopMembers();
    IntervalAction::stop();
}

void CompositeAction::step(float dt) {
    // IntervalAction keeps the clock and the end rule; update() reads its elapsed seconds.
    const bool outer = inStep_;
    // Saved and restored, so a nested step does not clear the flag for the outer one.
    inStep_ = true;
    IntervalAction::step(dt);
    inStep_ = outer;
}

void CompositeAction::update(float t) {
    const bool finish = t >= 1.f;
    const double total = duration_;
    // An outer action supplies only a fraction: t = 0.25 of 2 s gives 0.5 s. In its own step the
    // elapsed seconds are used directly, avoiding a round trip through float.
    double seconds = inStep_ ? elapsed() : static_cast<double>(t) * total;
    if (finish) seconds = total;
    seekTo(seconds, finish);
}

void CompositeAction::seekTo(double seconds, bool finish) {
    if (!target_) return;
    // An easing curve may dip below 0, so the time is clamped at the start.
    seek(std::max(seconds, 0.0), finish);
}

CompositeAction::Member CompositeAction::makeMember(FiniteTimeAction* action, double start) {
    Member m;
    if (!action) return m;
    action->retain();
    m.action = action;
    m.composite = dynamic_cast<CompositeAction*>(action);
    m.leaf = !m.composite && !dynamic_cast<EaseAction*>(action);
    m.start = start;
    m.duration = action->duration();
    return m;
}

void CompositeAction::releaseMember(Member& m) {
    if (m.action) m.action->release();
    m = Member();
}

bool CompositeAction::drive(const Member& m, double local, bool finish, bool& fresh) {
    if (!m.action) return true;
    // A member without length ends at once, which also keeps the division below from dividing by
    // zero.
    const bool ends = finish || m.duration <= 0.0 || local + ActionTiming::kEndSlack >= m.duration;
    // A fresh leaf at its very start is left untouched and stays fresh.
    if (!ends && fresh && m.leaf && local <= ActionTiming::kEndSlack) return false;
    fresh = false;
    if (m.composite) {
        m.composite->seekTo(ends ? m.duration : local, ends);
    } else if (ends) {
        m.action->update(1.f);
    } else {
        m.action->update(static_cast<float>(std::max(local, 0.0) / m.duration));
    }
    return ends;
}

void CompositeAction::rewind(const Member& m) {
    if (!m.action) return;
    if (m.composite)
        m.composite->seekTo(0.0, false);
    else
        m.action->update(0.f);
}

}  // namespace engine
