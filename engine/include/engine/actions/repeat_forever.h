#pragma once
// Runs an action again and again until stopped, restarting it from the start
// each cycle. The time past the end of one cycle carries into the next, so
// cycles shorter than a frame keep their rate and cycles of whole frames stay
// on whole frames, however many there are. An inner action of zero length
// runs once a frame.

#include "engine/actions/composite_action.h"

namespace engine {

class RepeatForever : public Action {
  public:
    static RepeatForever* create(FiniteTimeAction* action);
    explicit RepeatForever(FiniteTimeAction* action);
    ~RepeatForever() override;

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

    FiniteTimeAction* inner() const { return inner_.action; }
    // Cycles finished since the start.
    unsigned long long cyclesDone() const { return cycles_; }

  private:
    CompositeAction::Member inner_;
    double local_ = 0.0;  // seconds into the current cycle
    unsigned long long cycles_ = 0;
    unsigned runId_ = 0;
    bool fresh_ = false;  // the inner action has had no update in this cycle
};

}  // namespace engine
