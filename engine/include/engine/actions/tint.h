#pragma once
// Colour change to a given colour; ends exactly on it, channels rounded on the way.

#include "engine/action.h"
#include "engine/geometry.h"

namespace engine {

class TintTo : public IntervalAction {
  public:
    static TintTo* create(float seconds, Color3 color);
    TintTo(float seconds, Color3 color);

    TintTo* clone() const override;
    // No opposite without knowing the start: a clone.
    TintTo* reverse() const override { return clone(); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Color3 color() const { return to_; }

  private:
    Color3 to_;
    Color3 from_;
};

}  // namespace engine
