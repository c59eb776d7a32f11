#pragma once
// Straight moves. MoveBy goes by an offset from wherever the target is when it
// starts; MoveTo goes to a point. Both add up with other moves and jumps
// running on the same node (see PositionAction).

#include "engine/actions/position_action.h"

namespace engine {

class MoveBy : public PositionAction {
  public:
    static MoveBy* create(float seconds, Vec2 offset);
    MoveBy(float seconds, Vec2 offset);

    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    Vec2 offset() const { return offset_; }

  protected:
    Vec2 pathAt(float t) const override;

  private:
    Vec2 offset_;
};

class MoveTo : public PositionAction {
  public:
    static MoveTo* create(float seconds, Vec2 destination);
    MoveTo(float seconds, Vec2 destination);

    MoveTo* clone() const override;
    // No opposite without knowing the start: a clone.
    MoveTo* reverse() const override { return clone(); }
    Vec2 destination() const { return destination_; }

  protected:
    Vec2 pathAt(float t) const override;

  private:
    Vec2 destination_;
};

}  // namespace engine
