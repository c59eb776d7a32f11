#pragma once
// A single-line text entry: a nine-slice background, the text or, while it is
// empty, a placeholder in its own colour, and a maximum length in characters
// (UTF-8 code points; 0 = no limit). The host's keyboard talks to it through
// attachKeyboard / insertText / deleteBackward / detachKeyboard (a tap on the
// box attaches it); the delegate hears, in order, began, each change, then
// ended and, when the return key closed it, returned. Setting the text from
// code tells the delegate nothing. Touch-enabled from the start.

#include <string>

#include "engine/ui/image_source.h"
#include "engine/ui/widget.h"

namespace engine {

class Label;
class EditBox;

class EditBoxDelegate {
  public:
    virtual ~EditBoxDelegate() = default;
    virtual void editingBegan(EditBox*) {}
    virtual void editingEnded(EditBox*) {}
    virtual void textChanged(EditBox*, const std::string& text) {}
    virtual void returnPressed(EditBox*) {}
};

class EditBox : public Widget {
  public:
    enum class InputMode { Any, EmailAddress, Numeric, PhoneNumber, Url, Decimal, SingleLine };
    enum class InputFlag {
        Normal,
        Password,
        Sensitive,
        InitialCapsWord,
        InitialCapsSentence,
        InitialCapsAll
    };
    enum class ReturnType { Default, Done, Send, Search, Go };

    EditBox();
    ~EditBox() override;
    static EditBox* create(Size size, const std::string& background = "", bool fromFrame = false);

    // Cut to the maximum length.
    void setText(const std::string& text);
    const std::string& text() const { return text_; }
    void setPlaceholder(const std::string& text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholderColor(Color3 c);
    Color3 placeholderColor() const { return placeholderColor_; }
    void setFont(const std::string& fontFile, float size);
    const std::string& fontFile() const { return fontFile_; }
    float fontSize() const { return fontSize_; }
    void setFontColor(Color3 c);
    Color3 fontColor() const { return fontColor_; }
    // Also cuts the current text.
    void setMaxLength(int characters);
    int maxLength() const { return maxLength_; }
    void setInputMode(InputMode m) { inputMode_ = m; }
    InputMode inputMode() const { return inputMode_; }
    void setInputFlag(InputFlag f);
    InputFlag inputFlag() const { return inputFlag_; }
    void setReturnType(ReturnType r) { returnType_ = r; }
    ReturnType returnType() const { return returnType_; }
    void setBackground(const std::string& name, bool fromFrame = false);
    const ImageSource& background() const { return background_; }

    // Not owned; cleared with null.
    void setDelegate(EditBoxDelegate* d) { delegate_ = d; }
    EditBoxDelegate* delegate() const { return delegate_; }

    // --- the keyboard's side ------------------------------------------------
    // The box the keyboard types into now, or null.
    static EditBox* focused();
    bool isAttached() const { return focused() == this; }
    void attachKeyboard();
    // Characters past the maximum length are refused; invalid UTF-8 is
    // dropped. A line break presses return (and ends the editing).
    void insertText(const std::string& text);
    void deleteBackward();
    void pressReturn();
    void detachKeyboard();

    // Character count of the text.
    int length() const;

    Label* textRenderer() const { return textLabel_; }
    Label* placeholderRenderer() const { return placeholderLabel_; }
    Node* backgroundRenderer() const { return backgroundR_; }

  protected:
    Widget* createCloneInstance() const override;
    void copyPropertiesFrom(const Widget& other) override;
    void onSizeChanged() override { relayout(); }
    void onTouchEnded(const Touch&) override { attachKeyboard(); }
    void onExit() override;

  private:
    void refreshLabels();
    void relayout();
    void endEditing(bool returned);

    std::string text_;
    std::string placeholder_;
    Color3 placeholderColor_{128, 128, 128};
    std::string fontFile_;
    float fontSize_ = 20.f;
    Color3 fontColor_{255, 255, 255};
    int maxLength_ = 0;
    InputMode inputMode_ = InputMode::Any;
    InputFlag inputFlag_ = InputFlag::Normal;
    ReturnType returnType_ = ReturnType::Default;
    ImageSource background_;
    EditBoxDelegate* delegate_ = nullptr;

    Node* backgroundR_ = nullptr;
    Label* textLabel_;
    Label* placeholderLabel_;
};

}  // namespace engine
