#pragma once
// Base of the actions built from other actions (Sequence, Spawn, Repeat).
// They keep time in seconds rather than in t, so a member ends on the same
// frame at any depth of nesting as it would on its own. A member's callback
// may stop, restart or remove the very action that runs it: the composite
// notices and goes no further in that step.

#include "engine/action.h"

namespace engine {

class CompositeAction : public IntervalAction {
  public:
    // One member: the action and how it is driven.
    struct Member {
        FiniteTimeAction* action = nullptr;
        CompositeAction* composite = nullptr;  // set for composites, which are driven in seconds
        bool leaf = true;                      // neither a composite nor an ease
        double start = 0.0;                    // offset from the start of the parent
        double duration = 0.0;
    };

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;

    // Brings the members to `seconds` after the start; `finish` takes them all to their end.
    void seekTo(double seconds, bool finish);

    // A member for `action`, which it retains; release it with releaseMember.
    static Member makeMember(FiniteTimeAction* action, double start);
    static void releaseMember(Member& m);
    // Drives one member to `local` seconds after its own start; true when it reached its end,
    // which it does with exactly update(1). `fresh` says the member has had no update since
    // it started; a fresh leaf is not updated at its very start (that would be t = 0), so it
    // gets the same updates as when run alone. Composites and eases are, so that instant
    // actions inside them fire on time. Clears `fresh` once the member had an update.
    static bool drive(const Member& m, double local, bool finish, bool& fresh);
    // Takes a member back to its start (time running backwards under an ease).
    static void rewind(const Member& m);

  protected:
    explicit CompositeAction(float duration) : IntervalAction(duration) {}

    // Per-run state back to the beginning; members may be started here.
    virtual void restart() = 0;
    virtual void seek(double seconds, bool finish) = 0;
    // Stops the members started in this run.
    virtual void stopMembers() = 0;

    // Changes whenever this action is started or stopped.
    unsigned runId() const { return runId_; }
    // False once a member's callback stopped or restarted this action.
    bool stillRunning(unsigned id) const { return id == runId_ && target_ != nullptr; }

  private:
    unsigned runId_ = 0;
    bool inStep_ = false;
};

}  // namespace engine
