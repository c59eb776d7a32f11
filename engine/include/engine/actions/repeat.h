#pragma once
// Runs an action a given number of times in a row, restarting it from the
// start each time. Cycles follow one another as RepeatForever's do, without
// drift however many there are; an inner callback fires once a cycle.

#include "engine/actions/composite_action.h"

namespace engine {

class Repeat : public CompositeAction {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    Repeat(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    Repeat* clone() const override;
    Repeat* reverse() const override;
    FiniteTimeAction* inner() const { return inner_.action; }
    unsigned times() const { return times_; }
    // Cycles finished in this run.
    unsigned cyclesDone() const { return cycle_; }

  protected:
    void restart() override;
    void seek(double seconds, bool finish) override;
    void stopMembers() override;

  private:
    Member inner_;
    unsigned times_;
    unsigned cycle_ = 0;
    double cycleStart_ = 0.0;  // seconds into the run at which this cycle began
    bool started_ = false;
    bool fresh_ = false;  // the inner action has had no update in this cycle
};

}  // namespace engine
