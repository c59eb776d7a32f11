#include "engine/actions/repeat_forever.h"

#include "engine/actions/action_timing.h"
#include "engine/log.h"

namespace engine {

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    return makeAutoreleased<RepeatForever>(action);
}

RepeatForever::RepeatForever(FiniteTimeAction* action) : inner_(CompositeAction::makeMember(action, 0.0)) {
    if (!action) Log::error("action", "RepeatForever: null action; does nothing");
}

RepeatForever::~RepeatForever() {
    CompositeAction::releaseMember(inner_);
}

RepeatForever* RepeatForever::clone() const {
    return create(inner_.action ? static_cast<FiniteTimeAction*>(inner_.action->clone()) : nullptr);
}

RepeatForever* RepeatForever::reverse() const {
    return create(inner_.action ? static_cast<FiniteTimeAction*>(inner_.action->reverse()) : nullptr);
}

void RepeatForever::startWithTarget(Node* target) {
    if (target_ && inner_.action) inner_.action->stop();
    Action::startWithTarget(target);
    ++runId_;
    local_ = 0.0;
    cycles_ = 0;
    fresh_ = true;
    if (inner_.action) inner_.action->startWithTarget(target);
}

void RepeatForever::stop() {
    ++runId_;
    if (target_ && inner_.action) inner_.action->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!target_ || !inner_.action) return;
    const unsigned id = runId_;
    local_ += dt;
    for (;;) {
        const bool ended = CompositeAction::drive(inner_, local_, false, fresh_);
        if (id != runId_ || !target_ || !ended) return;
        ++cycles_;
        inner_.action->stop();
        inner_.action->startWithTarget(target_);
        fresh_ = true;
        if (inner_.duration <= ActionTiming::kEndSlack) {
            // Nothing to carry into a cycle of no length: one a frame.
            local_ = 0.0;
            return;
        }
        // Carry the time past the end into the next cycle, but not the rounding
        // of float frame times: it would build up over many cycles until each
        // one began a little way in instead of at its start.
        const double carry = local_ - inner_.duration;
        local_ = carry < ActionTiming::kEndSlack ? 0.0 : carry;
    }
}

}  // namespace engine
