#include "timeline_action.h"

namespace engine {

TimelineAction::TimelineAction(std::shared_ptr<const Timeline> timeline, std::function<void()> onEnd)
    : timeline_(std::move(timeline)), onEnd_(std::move(onEnd)) {}

Action* TimelineAction::clone() const {
    return makeAutoreleased<TimelineAction>(timeline_, onEnd_);
}

void TimelineAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
    done_ = false;
    timeline_->apply(0.0);
}

void TimelineAction::step(float dt) {
    if (done_) return;
    elapsed_ += dt;
    // Ticks are 1/60 s in float: allow for their rounding so a timeline of n
    // frames at 60 per second ends on its n-th tick.
    double frame = elapsed_ * timeline_->frameRate();
    const double last = timeline_->frameCount();
    if (frame + 1e-4 >= last) {
        timeline_->apply(last);
        done_ = true;
        if (onEnd_) {
            std::function<void()> fn = onEnd_;
            fn();
        }
        return;
    }
    timeline_->apply(frame);
}

}  // namespace engine
