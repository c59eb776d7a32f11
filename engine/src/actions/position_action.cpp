/*
 * Places a node on the path given by pathAt() while keeping shifts that other code makes to it
 * between updates.
 */
#include "engine/actions/position_action.h"

#include "engine/actions/action_timing.h"
#include "engine/node.h"

namespace engine {

PositionAction::PositionAction(float duration, const char* name)
    : IntervalAction(ActionTiming::checked(duration, name)) {}

void PositionAction::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target ? target->position() : Vec2();
    previous_ = start_;
    others_ = Vec2();
}

void PositionAction::update(float t) {
    if (!target_) return;
    // A node written at x = 10 and found at 13 was moved by someone else: others_ grows by 3 and
    // stays in later positions.
    others_ += target_->position() - previous_;
    const Vec2 p = pathAt(t) + others_;
    target_->setPosition(p);
    previous_ = p;
}

}  // namespace engine
