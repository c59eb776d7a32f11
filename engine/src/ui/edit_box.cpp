#include "engine/ui/edit_box.h"

#include "engine/label.h"
#include "engine/log.h"
#include "image_renderer.h"

namespace engine {
namespace {

EditBox* g_focused = nullptr;

// Length in bytes of the valid UTF-8 sequence at s[i], or 0 when it is not one.
std::size_t sequenceLength(const std::string& s, std::size_t i) {
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    std::size_t n;
    char32_t cp;
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) {
        n = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

int countCharacters(const std::string& s) {
    int n = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++n;
    return n;
}

// The first `max` characters of a valid UTF-8 string.
std::string cut(const std::string& s, int max) {
    if (max <= 0) return s;
    int n = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (n == max) return s.substr(0, i);
            ++n;
        }
    }
    return s;
}

// Keeps the valid sequences of untrusted text.
std::string sanitize(const std::string& s, bool* dropped) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = sequenceLength(s, i);
        if (n == 0) {
            if (dropped) *dropped = true;
            ++i;
            continue;
        }
        out.append(s, i, n);
        i += n;
    }
    return out;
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
    text_ = cut(sanitize(text, nullptr), maxLength_);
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
    return countCharacters(text_);
}

EditBox* EditBox::focused() {
    return g_focused;
}

void EditBox::attachKeyboard() {
    if (g_focused == this) return;
    if (g_focused) g_focused->detachKeyboard();
    g_focused = this;
    RefPtr<Widget> keep(this);
    if (delegate_) delegate_->editingBegan(this);
}

void EditBox::insertText(const std::string& utf8) {
    if (!isAttached()) return;
    RefPtr<Widget> keep(this);
    bool dropped = false;
    std::string clean = sanitize(utf8, &dropped);
    if (dropped) Log::error("editbox", "insertText: dropped bytes that are not UTF-8");
    std::size_t brk = clean.find_first_of("\r\n");
    std::string typed = clean.substr(0, brk);
    bool changed = false;
    for (std::size_t i = 0; i < typed.size();) {
        std::size_t n = sequenceLength(typed, i);
        if (maxLength_ > 0 && length() >= maxLength_) break;  // refused: the box is full
        text_.append(typed, i, n);
        i += n;
        changed = true;
    }
    if (changed) {
        refreshLabels();
        if (delegate_) delegate_->textChanged(this, text_);
    }
    if (brk != std::string::npos && isAttached()) pressReturn();
}

void EditBox::deleteBackward() {
    if (!isAttached() || text_.empty()) return;
    RefPtr<Widget> keep(this);
    std::size_t i = text_.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
    text_.erase(i);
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
