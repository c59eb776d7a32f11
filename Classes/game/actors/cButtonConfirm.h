#pragma once
#include "core/cDialogBase.h"
#include "engine/geometry.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

// A speech bubble with one button, pointing at what it asks about: the level
// shows it beside the GLOBAL item's card to confirm the item before it is
// spent. Its handler gets ANSWER_CONFIRM when the button is pressed and
// ANSWER_CANCEL when the player touches anywhere else; either way the bubble
// hides, and it can be shown again. The owner keeps it between showings and
// may store a value with it (setData) to read back in its handler.
//
// The button waits for the "show" timeline like any dialog; a touch outside
// cancels at once, even while the bubble is still opening.
class cButtonConfirm : public cDialogBase {
  public:
    static constexpr const char* LAYOUT = "btnConfirm.ExportJson";
    enum Answer { ANSWER_CANCEL = 0, ANSWER_CONFIRM = 1 };
    enum Orient { ORIENT_LEFT = 0, ORIENT_TOP = 1 };

    static cButtonConfirm* create();
    bool init() override;

    // ORIENT_LEFT points the bubble's arrow left (the bubble stands to the
    // right of what it asks about), ORIENT_TOP up (it stands below). Any
    // other value hides both arrows and keeps the arrow position.
    void setOrient(int orient);
    // Places the bubble's panel at (x, y) in parent's space and adds the
    // bubble over parent. A null parent, or a bubble already shown, is left alone.
    void show(engine::Node* parent, int x, int y);
    void setData(int data) { m_data = data; }
    int getData() const { return m_data; }
    // Where the arrow in use sits in the bubble's panel.
    engine::Vec2 getArrowPos() const { return m_arrowPos; }
    // The bubble is shown and the world point is on its button: a touch there
    // belongs to the bubble, not to the lawn below.
    bool isButtonTouched(engine::Vec2 worldPoint) const;

    void touchEvent(engine::Widget* sender, engine::TouchEventType type) override;
    // A touch that ends on the bubble's full-screen root, off its button.
    void cancelTouchHandle(engine::Widget* sender, engine::TouchEventType type);

  private:
    using cState::init;

    // Parts of the layout, owned by it; null when the layout lacks them.
    engine::Button* m_btnConfirm = nullptr;
    engine::Widget* m_panel = nullptr;
    engine::Widget* m_arrowLeft = nullptr;
    engine::Widget* m_arrowTop = nullptr;
    int m_data = 0;
    engine::Vec2 m_arrowPos;
};
