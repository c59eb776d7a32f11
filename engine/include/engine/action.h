#pragma once
// Action bases. An action is started on a target node, stepped once per frame
// by the action manager with the frame's seconds, and removed when done.
// Interval actions map elapsed time to update(t) with t in [0, 1]; the last
// update of a finished interval action is exactly update(1). A retained action
// can be run again once it finished: starting resets it.

#include "engine/ref.h"

namespace engine {

class Node;

class Action : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    virtual Action* clone() const = 0;
    // The opposite motion; actions without one return a clone.
    virtual Action* reverse() const { return clone(); }

    virtual void startWithTarget(Node* target);
    virtual void stop();
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Sets progress t in [0, 1].
    virtual void update(float t) {}
    virtual bool isDone() const = 0;

    Node* target() const { return target_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

  protected:
    Action() = default;
    Node* target_ = nullptr;

  private:
    int tag_ = kInvalidTag;
};

class FiniteTimeAction : public Action {
  public:
    float duration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }

  protected:
    explicit FiniteTimeAction(float duration = 0.f) : duration_(duration) {}
    float duration_;
};

// Base for actions that take time. Subclasses implement update(t) and clone().
class IntervalAction : public FiniteTimeAction {
  public:
    // Frame times are 1/60 s in float; this close to its end an action counts
    // as ended, so an n-frame action ends on its n-th step.
    static constexpr double kEndSlack = 1e-5;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    double elapsed() const { return elapsed_; }

  protected:
    explicit IntervalAction(float duration) : FiniteTimeAction(duration) {}

  private:
    double elapsed_ = 0.0;
    bool done_ = false;
};

// Base for actions that happen at once, on their first step.
class InstantAction : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

  protected:
    InstantAction() = default;

  private:
    bool done_ = false;
};

}  // namespace engine
