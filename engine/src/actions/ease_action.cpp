/*
 * Bends the progress of an inner interval. The wrapper keeps the clock and passes shape(t) to the
 * inner action, which is started and stopped with it but never stepped.
 */
#include "engine/actions/ease_action.h"

#include "engine/log.h"

namespace engine {

EaseAction::EaseAction(IntervalAction* inner)
    : IntervalAction(inner ? inner->duration() : 0.f), inner_(inner) {
    if (inner_)
        inner_->retain();
    else
        Log::error("action", "ease: null inner action; does nothing");
}

EaseAction::~EaseAction() {
    if (inner_) inner_->release();
}

void EaseAction::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void EaseAction::stop() {
    // Tested before the base stop() clears target_.
    if (inner_ && target_) inner_->stop();
    IntervalAction::stop();
}

void EaseAction::update(float t) {
    // The end bypasses the curve, so rounding in shape() cannot leave the inner action short of
    // its goal.
    if (inner_ && target_) inner_->update(t >= 1.f ? 1.f : shape(t));
}

IntervalAction* EaseAction::reversedInner() const {
    return inner_ ? static_cast<IntervalAction*>(inner_->reverse()) : nullptr;
}

IntervalAction* EaseAction::clonedInner() const {
    return inner_ ? static_cast<IntervalAction*>(inner_->clone()) : nullptr;
}

}  // namespace engine
