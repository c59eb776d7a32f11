#pragma once
#include <string>

#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/ref.h"
#include "engine/ui/edit_box.h"

// A layer holding one single-line text entry field with the game's defaults:
// a nine-slice white background, "Arial" 24 in black, the "TXT_INPUT_NAME"
// placeholder, at most 13 characters and a "send" return key. It logs the
// field's events.
class cEditBox : public engine::Layer, public engine::EditBoxDelegate {
  public:
    static constexpr const char* BACKGROUND = "gfx/whiteDot.png";
    static constexpr const char* FONT = "Arial";
    static constexpr float FONT_SIZE = 24.f;
    static constexpr int DEFAULT_MAX_LENGTH = 13;
    static engine::Size defaultSize() { return engine::Size(300.f, 30.f); }
    static engine::Vec2 defaultPosition() { return engine::Vec2(400.f, 320.f); }

    cEditBox();
    explicit cEditBox(engine::Vec2 position);
    cEditBox(engine::Vec2 position, engine::Size size);
    cEditBox(engine::Vec2 position, engine::Size size, int maxLength);
    cEditBox(engine::Vec2 position, engine::Size size, int maxLength, engine::EditBox::InputMode mode);
    ~cEditBox() override;

    void init(engine::Vec2 position, engine::Size size, int maxLength, engine::EditBox::InputMode mode);

    // The field's text; "" once the layer has left the scene (the field goes with it).
    std::string getText() const;
    // The engine field, for owners that set its text or placeholder; null after exit.
    engine::EditBox* getEditBox() const { return m_editBox.get(); }

    void onExit() override;

    virtual void editBoxEditingDidBegin(engine::EditBox* box);
    virtual void editBoxEditingDidEnd(engine::EditBox* box);
    virtual void editBoxTextChanged(engine::EditBox* box, const std::string& text);
    virtual void editBoxReturn(engine::EditBox* box);

  private:
    // The engine's delegate calls, passed on to the operations above.
    void editingBegan(engine::EditBox* box) override { editBoxEditingDidBegin(box); }
    void editingEnded(engine::EditBox* box) override { editBoxEditingDidEnd(box); }
    void textChanged(engine::EditBox* box, const std::string& text) override {
        editBoxTextChanged(box, text);
    }
    void returnPressed(engine::EditBox* box) override { editBoxReturn(box); }

    engine::RefPtr<engine::EditBox> m_editBox;
};
