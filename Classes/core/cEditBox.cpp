/*
 * Builds one text field, makes the layer its delegate and logs what the field reports. The shorter
 * constructors fill in defaults and end in init, which can also be called later to swap the field.
 * The destructor, a repeated init and onExit each clear the delegate before letting go of the
 * field, so it cannot call back into a layer that has dropped it.
 */
#include "core/cEditBox.h"

#include "core/cUtils.h"
#include "engine/log.h"

namespace {
constexpr const char* kTag = "cEditBox";
const engine::Color3 kBlack{0, 0, 0};
}  // namespace

// Each shorter constructor adds one default and delegates on: a box built with no arguments is at
// (400, 320), 300 by 30, with 13 characters and any input.
cEditBox::cEditBox() : cEditBox(defaultPosition()) {}

cEditBox::cEditBox(engine::Vec2 position) : cEditBox(position, defaultSize()) {}

cEditBox::cEditBox(engine::Vec2 position, engine::Size size) : cEditBox(position, size, DEFAULT_MAX_LENGTH) {}

cEditBox::cEditBox(engine::Vec2 position, engine::Size size, int maxLength)
    : cEditBox(position, size, maxLength, engine::EditBox::InputMode::Any) {}

cEditBox::cEditBox(engine::Vec2 position, engine::Size size, int maxLength, engine::EditBox::InputMode mode) {
    init(position, size, maxLength, mode);
}

cEditBox::~cEditBox() {
    // The field may outlive this layer in someone else's hands; it must not call back here.
    if (m_editBox) m_editBox->setDelegate(nullptr);
}

void cEditBox::init(engine::Vec2 position, engine::Size size, int maxLength,
                    engine::EditBox::InputMode mode) {
    // A second call replaces the field rather than stacking another on top; text typed in the old
    // one is not carried over.
    if (m_editBox) {
        m_editBox->setDelegate(nullptr);
        m_editBox->removeFromParent(true);
    }
    engine::EditBox* box = engine::EditBox::create(size, BACKGROUND);
    box->setPosition(position);
    box->setFont(FONT, FONT_SIZE);
    box->setFontColor(kBlack);
    box->setPlaceholder(cUtils::getText("TXT_INPUT_NAME"));
    box->setPlaceholderColor(kBlack);
    box->setMaxLength(maxLength);
    box->setReturnType(engine::EditBox::ReturnType::Send);
    box->setInputMode(mode);
    box->setDelegate(this);
    m_editBox = box;
    addChild(box);
}

std::string cEditBox::getText() const {
    return m_editBox ? m_editBox->text() : std::string();
}

void cEditBox::onExit() {
    engine::Layer::onExit();
    // A second exit finds no field and stops here. Entry does not rebuild the field, so a layer
    // that returns to the scene needs init again.
    if (!m_editBox) return;
    m_editBox->setDelegate(nullptr);
    m_editBox->removeFromParent(true);
    m_editBox.reset();
}

void cEditBox::editBoxEditingDidBegin(engine::EditBox* box) {
    engine::Log::debug(kTag, "editBox %p DidBegin !", static_cast<void*>(box));
}

void cEditBox::editBoxEditingDidEnd(engine::EditBox* box) {
    engine::Log::debug(kTag, "editBox %p DidEnd !", static_cast<void*>(box));
}

void cEditBox::editBoxTextChanged(engine::EditBox* box, const std::string& text) {
    engine::Log::debug(kTag, "editBox %p TextChanged, text: %s ", static_cast<void*>(box), text.c_str());
}

void cEditBox::editBoxReturn(engine::EditBox* box) {
    engine::Log::debug(kTag, "editBox %p was returned !", static_cast<void*>(box));
}
