#pragma once
// A dialog that follows the shared dialog flow on the fixture layout
// "dlgFixture.ExportJson": "btnYes" answers 1, "btnNo" answers 0.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/cState.h"
#include "engine/ui/widget.h"

class FixtureDialog : public cState {
  public:
    static FixtureDialog* create(const char* file = "dlgFixture.ExportJson") {
        return createWithInit<FixtureDialog>(file);
    }
    ~FixtureDialog() override { ++destroyed; }

    using cState::init;
    bool init(const char* file) { return cState::init(file); }
    void setHandle(std::function<void(int)> handle) { m_handle = std::move(handle); }

    void touchEvent(engine::Widget* sender, engine::TouchEventType type) override {
        routed.push_back(sender->name());
        if (type != engine::TouchEventType::Ended || !CanStart()) return;
        int code = -1;
        if (sender->name() == "btnYes") code = 1;
        if (sender->name() == "btnNo") code = 0;
        if (code < 0) return;
        if (m_handle) m_handle(code);
        Hide(nullptr);
    }

    // Names of the widgets whose touch events reached touchEvent, every type.
    std::vector<std::string> routed;
    static int destroyed;

  private:
    std::function<void(int)> m_handle;
};

// The world point at the middle of a widget, wherever its parents put it now.
inline engine::Vec2 centreOf(engine::Widget* w) {
    return w->toWorldSpace(engine::Vec2(w->size().width / 2, w->size().height / 2));
}
