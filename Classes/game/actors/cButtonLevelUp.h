#pragma once
#include "core/cDialogBase.h"
#include "engine/geometry.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

// The button the level shows beside the tomato bomb's card, offering the
// bomb's upgrade for coins. It takes two taps: the first arms it (its picture
// asks to confirm), the second reports ANSWER_BUY to the handler and hides
// it. Every showing starts unarmed. The owner keeps it between showings and
// may hide it itself.
class cButtonLevelUp : public cDialogBase {
  public:
    static constexpr const char* LAYOUT = "btnConfirmLvUp.ExportJson";
    enum Answer { ANSWER_BUY = 1 };
    static constexpr const char* IMAGE_OFFER = "levelup/upgrade_icon.png";
    static constexpr const char* IMAGE_CONFIRM = "levelup/upgrade_confirm.png";

    static cButtonLevelUp* create();
    bool init() override;

    // Places the button at (x, y) in parent's space and adds it over parent.
    // A null parent, or a button already shown, is left alone.
    void show(engine::Node* parent, int x, int y);
    bool isArmed() const { return m_isArmed; }
    // The button is shown and the world point is on it: a touch there
    // belongs to the button, not to the lawn below.
    bool isButtonTouched(engine::Vec2 worldPoint) const;

    void onEnter() override;
    void touchEvent(engine::Widget* sender, engine::TouchEventType type) override;

  private:
    using cState::init;
    void showImage(const char* frame);

    engine::Button* m_btnLevelUp = nullptr;  // part of the layout, owned by it
    bool m_isArmed = false;
};
