#pragma once
// Opacity changes. Each ends exactly on its opacity (code that waits for 255
// or 0 can rely on it); on the way the opacity is rounded to the nearest step.

#include <cstdint>

#include "engine/action.h"

namespace engine {

class FadeTo : public IntervalAction {
  public:
    static FadeTo* create(float seconds, uint8_t opacity);
    FadeTo(float seconds, uint8_t opacity);

    FadeTo* clone() const override;
    // No opposite without knowing the start: a clone.
    FadeTo* reverse() const override { return clone(); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    uint8_t opacity() const { return to_; }

  private:
    uint8_t to_;
    uint8_t from_ = 255;
};

// To fully opaque.
class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float seconds);
    explicit FadeIn(float seconds);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;  // a FadeOut
};

// To fully transparent.
class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float seconds);
    explicit FadeOut(float seconds);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;  // a FadeIn
};

}  // namespace engine
