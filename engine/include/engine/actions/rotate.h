#pragma once
// Rotation, in degrees clockwise. RotateTo turns the short way round and ends
// exactly on the given angle. RotateBy turns by an angle from wherever the
// target is; several RotateBy (or a RotateBy and other turns) on one node add up.

#include "engine/action.h"

namespace engine {

class RotateTo : public IntervalAction {
  public:
    static RotateTo* create(float seconds, float degrees);
    RotateTo(float seconds, float degrees);

    RotateTo* clone() const override;
    // No opposite without knowing the start: a clone.
    RotateTo* reverse() const override { return clone(); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    float to_;
    float from_ = 0.f;
    float turn_ = 0.f;  // signed, at most half a turn
};

class RotateBy : public IntervalAction {
  public:
    static RotateBy* create(float seconds, float degrees);
    RotateBy(float seconds, float degrees);

    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    float angle_;
    float start_ = 0.f;
    float previous_ = 0.f;
    float others_ = 0.f;
};

}  // namespace engine
