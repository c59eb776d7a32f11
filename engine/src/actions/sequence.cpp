/*
 * Plays actions one after another on a single time line. The constructor gives each member the
 * start time at which the ones before it end; seek() takes the time since the sequence began,
 * finishes members until one is not yet over and leaves current_ on it. started_ counts the
 * members already started, and can be well ahead of current_ after time has run backwards.
 */
#include "engine/actions/sequence.h"

#include "engine/actions/action_timing.h"
#include "engine/log.h"

namespace engine {
namespace {

float totalDuration(const std::vector<FiniteTimeAction*>& actions) {
    double total = 0.0;
    for (FiniteTimeAction* a : actions)
        if (a) total += a->duration();
    return static_cast<float>(total);
}

}  // namespace

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return makeAutoreleased<Sequence>(actions);
}

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions) : CompositeAction(totalDuration(actions)) {
    members_.reserve(actions.size());
    double start = 0.0;
    for (FiniteTimeAction* a : actions) {
        if (!a) {
            Log::error("action", "Sequence: null member skipped");
            // A null adds no time to start, in step with totalDuration(), which leaves it out too.
            continue;
        }
        members_.push_back(makeMember(a, start));
        start += members_.back().duration;
    }
}

Sequence::~Sequence() {
    for (Member& m : members_) releaseMember(m);
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(members_.size());
    for (const Member& m : members_) copies.push_back(static_cast<FiniteTimeAction*>(m.action->clone()));
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(members_.size());
    for (auto it = members_.rbegin(); it != members_.rend(); ++it)
        copies.push_back(static_cast<FiniteTimeAction*>(it->action->reverse()));
    return create(copies);
}

void Sequence::restart() {
    current_ = 0;
    started_ = 0;
    fresh_ = false;
}

void Sequence::seek(double seconds, bool finish) {
    const unsigned id = runId();
    // Eases that swing back (bounce) move time backwards: step back to the member
    // that now holds the time, taking the ones after it back to their start.
    // Time does not rewind across an instant member; it fires once per run.
    while (!finish && current_ > 0 && members_[current_ - 1].duration > 0.0 &&
           seconds + ActionTiming::kEndSlack <
               members_[current_ - 1].start + members_[current_ - 1].duration) {
        // Past the last member current_ equals the member count and is not below started_, so the
        // first step back from there has nothing to rewind.
        if (current_ < started_ && members_[current_].duration > 0.0) {
            rewind(members_[current_]);
            if (!stillRunning(id)) return;
        }
        --current_;
        fresh_ = false;
    }
    while (current_ < members_.size()) {
        const Member& m = members_[current_];
        if (current_ >= started_) {
            // Counted before the call, so that a stop from within startWithTarget() also reaches
            // this member.
            started_ = current_ + 1;
            fresh_ = true;
            m.action->startWithTarget(target_);
        }
        // With members of 1 and 2 seconds, seek(1.5) ends the first and drives the second at 0.5.
        const bool ended = drive(m, seconds - m.start, finish, fresh_);
        if (!stillRunning(id)) return;
        if (!ended) return;
        ++current_;
        fresh_ = false;
    }
}

void Sequence::stopMembers() {
    // Cleared before the loop, so a nested call finds nothing left to stop.
    const std::size_t started = started_;
    started_ = 0;
    for (std::size_t i = 0; i < started && i < members_.size(); ++i) members_[i].action->stop();
}

}  // namespace engine
