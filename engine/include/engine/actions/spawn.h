#pragma once
// Runs actions side by side on one target, all starting together; the
// duration is the longest member's. Each member ends on its own frame.

#include <initializer_list>
#include <vector>

#include "engine/actions/composite_action.h"

namespace engine {

class Spawn : public CompositeAction {
  public:
    // Null members are skipped with an error line.
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }

    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;

    Spawn* clone() const override;
    // Each member reversed and delayed so that they all end together, as
    // they all started together going forwards.
    Spawn* reverse() const override;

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
    std::vector<char> ended_;
    std::vector<char> fresh_;  // no update yet since the start
    bool started_ = false;
};

}  // namespace engine
