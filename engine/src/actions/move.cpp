#include "engine/actions/move.h"

namespace engine {

MoveBy* MoveBy::create(float seconds, Vec2 offset) {
    return makeAutoreleased<MoveBy>(seconds, offset);
}

MoveBy::MoveBy(float seconds, Vec2 offset) : PositionAction(seconds, "MoveBy"), offset_(offset) {}

MoveBy* MoveBy::clone() const {
    return create(duration_, offset_);
}
MoveBy* MoveBy::reverse() const {
    return create(duration_, -offset_);
}

Vec2 MoveBy::pathAt(float t) const {
    return startPosition() + offset_ * t;
}

MoveTo* MoveTo::create(float seconds, Vec2 destination) {
    return makeAutoreleased<MoveTo>(seconds, destination);
}

MoveTo::MoveTo(float seconds, Vec2 destination)
    : PositionAction(seconds, "MoveTo"), destination_(destination) {}

MoveTo* MoveTo::clone() const {
    return create(duration_, destination_);
}

// Exactly 1 lands on the destination; an ease that overshoots (a back ease)
// carries the move past it on the way.
Vec2 MoveTo::pathAt(float t) const {
    if (t == 1.f) return destination_;
    const Vec2 from = startPosition();
    return from + (destination_ - from) * t;
}

}  // namespace engine
