#pragma once
// Base of the actions that move their target along a path (moves, jumps).
// Each frame it first takes in whatever else moved the target since its last
// frame (another move or jump running at the same time, or game code) and
// adds that to its own path, so several of them on one node add up. Alone, it
// ends exactly on its path's end point.

#include "engine/action.h"
#include "engine/geometry.h"

namespace engine {

class PositionAction : public IntervalAction {
  public:
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    // `name` labels the error line of a bad duration.
    PositionAction(float duration, const char* name);

    // Where this action alone puts the target at t; startPosition() is where it began.
    virtual Vec2 pathAt(float t) const = 0;
    Vec2 startPosition() const { return start_; }

  private:
    Vec2 start_;
    Vec2 previous_;  // what this action set last
    Vec2 others_;    // moves made by others since the start
};

}  // namespace engine
