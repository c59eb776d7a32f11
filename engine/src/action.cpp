#include "engine/action.h"

#include "engine/node.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
}
void Action::stop() {
    target_ = nullptr;
}

void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
    done_ = false;
}

void IntervalAction::step(float dt) {
    if (done_) return;
    elapsed_ += dt;
    // Frame times are 1/60 s in float; allow for their rounding so an action of
    // n frames ends on its n-th step, and always finish on exactly t = 1.
    constexpr double kSlack = 1e-5;
    // A duration that is not a number ends at once rather than never.
    if (!(duration_ > 0.f) || elapsed_ + kSlack >= duration_) {
        done_ = true;
        update(1.f);
        return;
    }
    update(static_cast<float>(elapsed_ / duration_));
}

void InstantAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void InstantAction::step(float) {
    if (done_) return;
    done_ = true;
    update(1.f);
}

}  // namespace engine
