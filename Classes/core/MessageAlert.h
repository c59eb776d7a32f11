#pragma once
#include <functional>
#include <string>

#include "engine/node.h"
#include "engine/ref.h"
#include "engine/ui/widget.h"

namespace engine {
class Button;
class Label;
class Scene;
class Sprite;
class TouchListener;
struct Touch;
}  // namespace engine

// A self-drawn modal message box, no layout file: a box image with a message,
// an optional close button in its top-right corner and up to two captioned
// buttons ("action", "actionNo"), each with its own callback. It takes every
// touch while attached, and after a choice it fades out over 0.2 s and
// removes itself; the first choice is the only one.
class MessageAlert : public engine::Node {
  public:
    using Callback = std::function<void()>;

    static constexpr const char* BOX_IMAGE = "nodes/alert_box2.png";
    static constexpr const char* CLOSE_IMAGE = "nodes/close_button.png";
    static constexpr const char* ACTION_IMAGE = "nodes/alert_button_yes.png";
    static constexpr const char* ACTION_NO_IMAGE = "nodes/alert_button_no.png";
    static constexpr const char* FONT = "fonts/Marker Felt.ttf";
    static constexpr float MESSAGE_FONT_SIZE = 48.f;
    static constexpr float CAPTION_FONT_SIZE = 32.f;
    static constexpr float FADE_SECONDS = 0.2f;
    static const engine::Color3 PRESSED_TINT;

    // The last two arguments are accepted and have no effect.
    static MessageAlert* create(const std::string& message, bool showClose, const std::string& actionText,
                                Callback onAction, const std::string& actionNoText, Callback onActionNo,
                                bool = false, unsigned int = 0);
    bool init(const std::string& message, bool showClose, const std::string& actionText, Callback onAction,
              const std::string& actionNoText, Callback onActionNo, bool, unsigned int);

    // Adds the alert to the scene that holds parent, centred on that scene's
    // content size. Nothing when parent is in no scene.
    void show(engine::Node* parent, int zOrder);
    static engine::Scene* findScene(engine::Node* node);
    // Fades out, then leaves its parent with clean-up.
    void hide();

    void onButtonPressed(engine::Widget* sender, engine::TouchEventType type);
    void ProcessButtonAction(engine::Widget* button);

    engine::Sprite* getBox() const { return m_box; }
    engine::Label* getMessageLabel() const { return m_message; }
    // The named button ("close", "action", "actionNo"), or null.
    engine::Button* getButton(const std::string& name) const;
    bool isHiding() const { return m_isHiding; }

  private:
    engine::Button* addButton(const char* name, const char* image);
    void addCaptionedButton(const char* name, const char* image, const std::string& caption, float x);
    void onTouchEnded(engine::Touch& touch);

    Callback m_onAction;
    Callback m_onActionNo;
    engine::Sprite* m_box = nullptr;     // child
    engine::Label* m_message = nullptr;  // child of the box
    engine::RefPtr<engine::TouchListener> m_listener;
    bool m_choiceMade = false;
    bool m_isHiding = false;
};
