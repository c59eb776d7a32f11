#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/cState.h"

namespace engine {
class Node;
class TextBitmap;
}  // namespace engine

// A notice with one message and a choice of buttons. The game shows it for one
// message: no rewarded video is available. A button hides it (hide timeline,
// then removal) and then reports 0 yes, 1 no or 2 close.
class cDialogNotice : public cState {
  public:
    using Handle = std::function<void(cDialogNotice* dialog, int answer)>;

    static constexpr const char* LAYOUT = "dlgIAPConfirm.ExportJson";
    // The one message type with a text of its own.
    static constexpr int TYPE_NO_REWARDED_VIDEO = 21;
    enum ButtonType { BUTTONS_CLOSE = 0, BUTTONS_YES_NO = 1, BUTTONS_NONE = 2 };
    enum Answer { ANSWER_YES = 0, ANSWER_NO = 1, ANSWER_CLOSE = 2 };
    static constexpr float CONTENT_LINE_WIDTH = 500.f;

    static cDialogNotice* create();
    bool init() override;

    // Sets the message of `type` and the buttons of `buttonType`.
    void show(int type, int buttonType);
    // The same, then moves the dialog from any parent it has onto `parent`.
    void show(engine::Node* parent, int type, int buttonType, int zOrder);
    void show(engine::Node* parent, int type, int buttonType);
    // show when on, else close.
    void enable(engine::Node* parent, bool on, int type, int buttonType, int zOrder);
    void enable(engine::Node* parent, bool on, int type, int buttonType);
    // Takes the dialog off its parent at once, without the hide timeline.
    void close();

    // 0 close only, 1 yes and no, 2 none (only the owner can close it); other
    // values change nothing.
    void setButtonType(int type);
    int getButtonType() const { return m_buttonType; }
    int getType() const { return m_type; }
    void setText(const std::string& text);
    void setHandle(Handle handle) { m_handle = std::move(handle); }

    // The back key closes the notice. No key listener is registered for it, so
    // only an owner that forwards its keys reaches this.
    virtual void onKeyReleased(int keyCode);
    void touchEvent(engine::Widget* sender, engine::TouchEventType type) override;

  private:
    void attachTo(engine::Node* parent, const int* zOrder);

    Handle m_handle;
    int32_t m_buttonType = 0;
    engine::TextBitmap* m_lbContent = nullptr;
    int32_t m_type = 0;
};
