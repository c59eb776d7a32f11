#pragma once
// Runs actions one after the other. Members may be instant or of zero length;
// each starts on the frame the one before it ends, and members of zero length
// in a row all run on that frame, in order. The duration is the sum.

#include <initializer_list>
#include <vector>

#include "engine/actions/composite_action.h"

namespace engine {

class Sequence : public CompositeAction {
  public:
    // Null members are skipped with an error line.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }

    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;

    Sequence* clone() const override;
    // The reversed members, last first.
    Sequence* reverse() const override;

    std::size_t memberCount() const { return members_.size(); }
    FiniteTimeAction* member(std::size_t i) const {
        return i < members_.size() ? members_[i].action : nullptr;
    }

  protected:
    void restart() override;
    void seek(double seconds, bool finish) override;
    void stopMembers() override;

  private:
    std::vector<Member> members_;
    std::size_t current_ = 0;  // the member that holds the current time; members before it have ended
    std::size_t started_ = 0;  // members started in this run (always a prefix)
    bool fresh_ = false;       // the current member has had no update yet
};

}  // namespace engine
