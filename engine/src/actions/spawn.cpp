/*
 * Runs several actions side by side, each driven with the same time from a start at 0; the longest
 * sets the total length. restart() starts them all, seek() drives those not yet over and notes in
 * ended_ which have finished, and stopMembers() stops them. ended_ and fresh_ hold one entry per
 * member at the same index.
 */
#include "engine/actions/spawn.h"

#include <algorithm>

#include "engine/actions/action_timing.h"
#include "engine/actions/delay_time.h"
#include "engine/actions/sequence.h"
#include "engine/log.h"

namespace engine {
namespace {

float longest(const std::vector<FiniteTimeAction*>& actions) {
    float d = 0.f;
    for (FiniteTimeAction* a : actions)
        if (a) d = std::max(d, a->duration());
    return d;
}

}  // namespace

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return makeAutoreleased<Spawn>(actions);
}

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions) : CompositeAction(longest(actions)) {
    members_.reserve(actions.size());
    for (FiniteTimeAction* a : actions) {
        if (!a) {
            Log::error("action", "Spawn: null member skipped");
            continue;
        }
        members_.push_back(makeMember(a, 0.0));
    }
    ended_.assign(members_.size(), 0);
    fresh_.assign(members_.size(), 0);
}

Spawn::~Spawn() {
    for (Member& m : members_) releaseMember(m);
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(members_.size());
    for (const Member& m : members_) copies.push_back(static_cast<FiniteTimeAction*>(m.action->clone()));
    return create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(members_.size());
    for (const Member& m : members_) {
        auto* back = static_cast<FiniteTimeAction*>(m.action->reverse());
        const float lead = duration_ - m.action->duration();
        // Mirrors the time line: beside a member of 3 seconds, one of 1 second ran from 0 to 1, so
        // its reverse must run from 2 to 3, after a delay of 2.
        if (lead > 0.f) back = Sequence::create(DelayTime::create(lead), back);
        copies.push_back(back);
    }
    return create(copies);
}

void Spawn::restart() {
    std::fill(ended_.begin(), ended_.end(), 0);
    std::fill(fresh_.begin(), fresh_.end(), 1);
    // Set before the members start, so that a stop during that loop still reaches them.
    started_ = true;
    for (Member& m : members_) m.action->startWithTarget(target_);
}

void Spawn::seek(double seconds, bool finish) {
    const unsigned id = runId();
    for (std::size_t i = 0; i < members_.size(); ++i) {
        const Member& m = members_[i];
        // An ease that swings back can take a member from its end again; instants stay done.
        if (ended_[i] && !finish && m.duration > 0.0 && seconds + ActionTiming::kEndSlack < m.duration)
            ended_[i] = 0;
        // Keeps a finished member, above all an instant one, from being driven again on later
        // frames.
        if (ended_[i]) continue;
        bool fresh = fresh_[i] != 0;
        const bool ended = drive(m, seconds, finish, fresh);
        // Checked before the flags are written: a restart from within drive() has already reset
        // them for the new run.
        if (!stillRunning(id)) return;
        ended_[i] = ended ? 1 : 0;
        fresh_[i] = fresh ? 1 : 0;
    }
}

void Spawn::stopMembers() {
    if (!started_) return;
    started_ = false;
    for (Member& m : members_) m.action->stop();
}

}  // namespace engine
