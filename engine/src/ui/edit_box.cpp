/*
 * Edits UTF-8 text, drawn by two labels over an optional background: one for the text, one for the
 * placeholder shown while there is none. At most one box has the keyboard, tracked in g_focused:
 * attachKeyboard() takes it from the previous holder, and insertText() and deleteBackward() do
 * nothing without it. The methods that change text_ keep it well-formed and within maxLength_
 * characters, where 0 means no limit. Typing and deleting report to the delegate; setText() does
 * not.
 */
#include "engine/ui/edit_box.h"

#include "engine/label.h"
#include "engine/log.h"
#include "engine/utf8.h"
#include "image_renderer.h"

namespace engine {
namespace {

EditBox* g_focused = nullptr;

// The first `max` characters of well-formed text (all of it for 0).
std::string cut(const std::string& s, int max) {
    if (max <= 0) return s;
    // The limit counts characters while substr() takes bytes, so the offset comes from
    // utf8::offsetAfter() and no character is split.
    return s.substr(0, utf8::offsetAfter(s, static_cast<std::size_t>(max)));
}

}  // namespace

EditBox::EditBox() : Widget(WidgetKind::EditBox) {
    placeholderLabel_ = Label::create("", fontFile_, fontSize_);
    textLabel_ = Label::create("", fontFile_, fontSize_);
    addRenderer(placeholderLabel_, false);
    addRenderer(textLabel_, false);
    textLabel_->setColor(fontColor_);
    placeholderLabel_->setColor(placeholderColor_);
    setTouchEnabled(true);
    refreshLabels();
}

EditBox::~EditBox() {
    // A destroyed box must not stay reachable through focused().
    if (g_focused == this) g_focused = nullptr;
}

EditBox* EditBox::create(Size size, const std::string& background, bool fromFrame) {
    auto* e = makeAutoreleased<EditBox>();
    e->setContentSize(size);
    if (!background.empty()) e->setBackground(background, fromFrame);
    return e;
}

Widget* EditBox::createCloneInstance() const {
    return makeAutoreleased<EditBox>();
}

void EditBox::copyPropertiesFrom(const Widget& other) {
    Widget::copyPropertiesFrom(other);
    if (auto* o = dynamic_cast<const EditBox*>(&other)) {
        setFont(o->fontFile_, o->fontSize_);
        setFontColor(o->fontColor_);
        setPlaceholder(o->placeholder_);
        setPlaceholderColor(o->placeholderColor_);
        setMaxLength(o->maxLength_);
        inputMode_ = o->inputMode_;
        setInputFlag(o->inputFlag_);
        returnType_ = o->returnType_;
        if (!o->background_.empty()) setBackground(o->background_.name, o->background_.fromFrame);
        setText(o->text_);
    }
}

void EditBox::setText(const std::string& text) {
    // Malformed bytes go first, because cut() expects well-formed text.
    text_ = cut(utf8::dropMalformed(text), maxLength_);
    refreshLabels();
}

void EditBox::setPlaceholder(const std::string& text) {
    placeholder_ = text;
    refreshLabels();
}

void EditBox::setPlaceholderColor(Color3 c) {
    placeholderColor_ = c;
    placeholderLabel_->setColor(c);
}

void EditBox::setFont(const std::string& fontFile, float size) {
    fontFile_ = fontFile;
    if (size > 0.f) fontSize_ = size;
    for (Label* l : {textLabel_, placeholderLabel_}) {
        l->setFontFile(fontFile_);
        l->setFontSize(fontSize_);
    }
    relayout();
}

void EditBox::setFontColor(Color3 c) {
    fontColor_ = c;
    textLabel_->setColor(c);
}

void EditBox::setMaxLength(int characters) {
    maxLength_ = characters > 0 ? characters : 0;
    text_ = cut(text_, maxLength_);
    refreshLabels();
}

void EditBox::setInputFlag(InputFlag f) {
    inputFlag_ = f;
    refreshLabels();
}

void EditBox::setBackground(const std::string& name, bool fromFrame) {
    background_ = ImageSource(name, fromFrame);
    if (backgroundR_) removeRenderer(backgroundR_);
    backgroundR_ = image_renderer::create(background_, true, Rect());
    if (backgroundR_) {
        // Behind the texts.
        removeRenderer(placeholderLabel_);
        removeRenderer(textLabel_);
        addRenderer(backgroundR_);
        addRenderer(placeholderLabel_, false);
        addRenderer(textLabel_, false);
    }
    relayout();
}

int EditBox::length() const {
    return static_cast<int>(utf8::length(text_));
}

EditBox* EditBox::focused() {
    return g_focused;
}

void EditBox::attachKeyboard() {
    if (g_focused == this) return;
    // The previous holder's delegate hears editingEnded() before this box becomes the focused one.
    if (g_focused) g_focused->detachKeyboard();
    g_focused = this;
    RefPtr<Widget> keep(this);
    if (delegate_) delegate_->editingBegan(this);
}

void EditBox::insertText(const std::string& text) {
    if (!isAttached()) return;
    // Delegate callbacks may release this box; the reference keeps it alive until the method
    // returns.
    RefPtr<Widget> keep(this);
    bool dropped = false;
    std::string clean = utf8::dropMalformed(text, &dropped);
    if (dropped) Log::error("editbox", "insertText: dropped bytes that are not UTF-8");
    std::size_t brk = clean.find_first_of("\r\n");
    // The part before the first line break is typed; with no break, brk is npos and substr() takes
    // everything. "ab\ncd" types "ab", presses return and drops "cd".
    std::string typed = clean.substr(0, brk);
    bool changed = false;
    for (std::size_t i = 0; i < typed.size();) {
        std::size_t n = utf8::sequenceLength(typed, i);
        // The limit is tested per character, so with a maxLength_ of 5 and "abc" in the box,
        // typing "xyz" leaves "abcxy".
        if (maxLength_ > 0 && length() >= maxLength_) break;  // refused: the box is full
        text_.append(typed, i, n);
        i += n;
        changed = true;
    }
    if (changed) {
        refreshLabels();
        if (delegate_) delegate_->textChanged(this, text_);
    }
    // The delegate may have detached the keyboard in textChanged(), in which case return is not
    // pressed.
    if (brk != std::string::npos && isAttached()) pressReturn();
}

void EditBox::deleteBackward() {
    if (!isAttached() || text_.empty()) return;
    RefPtr<Widget> keep(this);
    // Erases from the first byte of the last character to the end, so a multi-byte character goes
    // as a whole.
    text_.erase(utf8::lastCharacterStart(text_));
    refreshLabels();
    if (delegate_) delegate_->textChanged(this, text_);
}

void EditBox::pressReturn() {
    endEditing(true);
}

void EditBox::detachKeyboard() {
    endEditing(false);
}

void EditBox::endEditing(bool returned) {
    if (g_focused != this) return;
    // Cleared before the callbacks, so a second detach from inside editingEnded() returns at the
    // check above and the end is reported once.
    g_focused = nullptr;
    RefPtr<Widget> keep(this);
    if (delegate_) delegate_->editingEnded(this);
    if (returned && delegate_) delegate_->returnPressed(this);
}

void EditBox::onExit() {
    // A box leaving the screen lets the keyboard go.
    detachKeyboard();
    Widget::onExit();
}

void EditBox::refreshLabels() {
    std::string shown = text_;
    // One asterisk per character rather than per byte; text_ itself keeps the real text.
    if (inputFlag_ == InputFlag::Password) shown.assign(static_cast<std::size_t>(length()), '*');
    textLabel_->setString(shown);
    placeholderLabel_->setString(placeholder_);
    textLabel_->setVisible(!text_.empty());
    placeholderLabel_->setVisible(text_.empty());
    relayout();
}

void EditBox::relayout() {
    Size s = size();
    image_renderer::fit(backgroundR_, s);
    for (Label* l : {textLabel_, placeholderLabel_}) {
        // Left-aligned and centred vertically, a little in from the edge.
        l->setAnchor(Vec2(0.f, 0.5f));
        l->setPosition(Vec2(4.f, s.height * 0.5f));
    }
}

}  // namespace engine
