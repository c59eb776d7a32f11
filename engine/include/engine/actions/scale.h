#pragma once
// Scaling, uniform or per axis. ScaleTo ends exactly on its scale, and
// follows an overshooting ease past it on the way. ScaleBy
// multiplies the scale the target has when it starts; several ScaleBy (or a
// ScaleBy and other scale changes) on one node multiply together.

#include "engine/action.h"
#include "engine/geometry.h"

namespace engine {

class ScaleTo : public IntervalAction {
  public:
    static ScaleTo* create(float seconds, float scale);
    static ScaleTo* create(float seconds, float scaleX, float scaleY);
    ScaleTo(float seconds, float scaleX, float scaleY);

    ScaleTo* clone() const override;
    // No opposite without knowing the start: a clone.
    ScaleTo* reverse() const override { return clone(); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    Vec2 from_;
    Vec2 to_;
};

class ScaleBy : public IntervalAction {
  public:
    static ScaleBy* create(float seconds, float factor);
    static ScaleBy* create(float seconds, float factorX, float factorY);
    ScaleBy(float seconds, float factorX, float factorY);

    ScaleBy* clone() const override;
    // The inverse factors (a factor of 0 stays 0: it has no inverse).
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    Vec2 factor_;
    Vec2 start_;
    Vec2 previous_;      // what this action set last
    Vec2 others_{1, 1};  // factors applied by others since the start
};

}  // namespace engine
