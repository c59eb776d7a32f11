#pragma once
// Hops: the target travels in a straight line while rising in `jumps` equal
// parabolic arcs of `height` (a negative height arcs downwards). JumpBy goes
// by an offset, JumpTo to a point. Both add up with moves and other jumps on
// the same node (see PositionAction) and end exactly on the end point.

#include "engine/actions/position_action.h"

namespace engine {

class JumpBy : public PositionAction {
  public:
    static JumpBy* create(float seconds, Vec2 offset, float height, int jumps);
    JumpBy(float seconds, Vec2 offset, float height, int jumps);

    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    Vec2 offset() const { return offset_; }
    float height() const { return height_; }
    int jumps() const { return jumps_; }

    // Height of the arcs above the straight line at t.
    static float arcAt(float t, float height, int jumps);

  protected:
    Vec2 pathAt(float t) const override;

  private:
    Vec2 offset_;
    float height_;
    int jumps_;
};

class JumpTo : public PositionAction {
  public:
    static JumpTo* create(float seconds, Vec2 destination, float height, int jumps);
    JumpTo(float seconds, Vec2 destination, float height, int jumps);

    JumpTo* clone() const override;
    // No opposite without knowing the start: a clone.
    JumpTo* reverse() const override { return clone(); }
    Vec2 destination() const { return destination_; }
    float height() const { return height_; }
    int jumps() const { return jumps_; }

  protected:
    Vec2 pathAt(float t) const override;

  private:
    Vec2 destination_;
    float height_;
    int jumps_;
};

}  // namespace engine
