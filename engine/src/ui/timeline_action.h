#pragma once
// Plays one timeline as an action on the layout's root widget, so it advances
// with the director's actions, pauses with the root and stops when the root is
// removed with clean-up. Frame 0 is applied when it starts; the end is
// reported once, after the last frame was applied.

#include <functional>
#include <memory>

#include "engine/action.h"
#include "engine/ui/timeline.h"

namespace engine {

class TimelineAction : public Action {
  public:
    TimelineAction(std::shared_ptr<const Timeline> timeline, std::function<void()> onEnd);

    Action* clone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

    const Timeline& timeline() const { return *timeline_; }

  private:
    std::shared_ptr<const Timeline> timeline_;
    std::function<void()> onEnd_;
    double elapsed_ = 0.0;
    bool done_ = false;
};

}  // namespace engine
