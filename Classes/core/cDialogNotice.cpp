/*
 * Shows one message with a chosen set of buttons and reports which one ended it. The show
 * overloads that take a parent set text and buttons first and then hand over to attachTo, which
 * moves the dialog onto that parent. It leaves in two ways: touchEvent starts the hide timeline
 * and calls the handler, while close detaches at once and calls no handler.
 */
#include "core/cDialogNotice.h"

#include "core/cUtils.h"
#include "engine/bitmap_label.h"
#include "engine/event_dispatcher.h"
#include "engine/log.h"
#include "engine/ui/text_bitmap.h"

namespace {

constexpr const char* kTag = "cDialogNotice";
constexpr const char* kNoRewardedVideoKey = "TXT_IAP_NO_REWARD_VIDEO";
constexpr const char* kUnknownType = "NOT FOUND!!!!!";

}  // namespace

cDialogNotice* cDialogNotice::create() {
    return createWithInit<cDialogNotice>();
}

bool cDialogNotice::init() {
    if (!cState::init(LAYOUT)) return false;
    m_lbContent = getWidgetAs<engine::TextBitmap>("lbContent");
    // A missing label does not fail init: setText checks the pointer, so the buttons work without
    // a message.
    if (m_lbContent) {
        m_lbContent->labelRenderer()->setLineWidth(CONTENT_LINE_WIDTH);
        m_lbContent->labelRenderer()->setAlignment(engine::TextHAlign::Center);
    } else {
        engine::Log::error(kTag, "%s has no bitmap-font text lbContent; its messages are not shown", LAYOUT);
    }
    return true;
}

void cDialogNotice::show(int type, int buttonType) {
    m_type = type;
    // Type 21 gets the looked-up text; any other, such as 5, shows the fixed "NOT FOUND!!!!!".
    setText(type == TYPE_NO_REWARDED_VIDEO ? cUtils::getText(kNoRewardedVideoKey) : kUnknownType);
    setButtonType(buttonType);
}

void cDialogNotice::show(engine::Node* parent, int type, int buttonType, int zOrder) {
    show(type, buttonType);
    attachTo(parent, &zOrder);
}

void cDialogNotice::show(engine::Node* parent, int type, int buttonType) {
    show(type, buttonType);
    attachTo(parent, nullptr);
}

// A null zOrder selects the addChild overload without an order, leaving the choice to the engine.
// With a null parent the dialog stays where it is, though show has already changed its text and
// buttons.
void cDialogNotice::attachTo(engine::Node* parent, const int* zOrder) {
    if (!parent) return;
    // The old parent may hold the last reference.
    engine::RefPtr<cDialogNotice> keep(this);
    if (this->parent()) removeFromParent(true);
    if (zOrder)
        parent->addChild(this, *zOrder);
    else
        parent->addChild(this);
}

void cDialogNotice::enable(engine::Node* parent, bool on, int type, int buttonType, int zOrder) {
    if (on)
        show(parent, type, buttonType, zOrder);
    else
        close();
}

void cDialogNotice::enable(engine::Node* parent, bool on, int type, int buttonType) {
    if (on)
        show(parent, type, buttonType);
    else
        close();
}

void cDialogNotice::close() {
    if (!parent()) return;
    // Whoever calls close may not hold a reference.
    keepUntilFrameEnd(this);
    removeFromParent(true);
}

void cDialogNotice::setButtonType(int type) {
    m_buttonType = type;
    engine::Widget* close = getWidgetFromLayoutRoot("btnClose");
    engine::Widget* yes = getWidgetFromLayoutRoot("btnYes");
    engine::Widget* no = getWidgetFromLayoutRoot("btnNo");
    if (type < BUTTONS_CLOSE || type > BUTTONS_NONE) return;
    // Type 2 equals neither constant, so all three buttons end up hidden.
    if (close) close->setVisible(type == BUTTONS_CLOSE);
    if (yes) yes->setVisible(type == BUTTONS_YES_NO);
    if (no) no->setVisible(type == BUTTONS_YES_NO);
}

void cDialogNotice::setText(const std::string& text) {
    if (m_lbContent) m_lbContent->setString(text);
}

void cDialogNotice::onKeyReleased(int keyCode) {
    if (keyCode == engine::kKeyBack) close();
}

void cDialogNotice::touchEvent(engine::Widget* sender, engine::TouchEventType type) {
    if (!CanStart() || type != engine::TouchEventType::Ended || !sender) return;
    // -1 marks a sender that is no answer button, since 0 is already yes; such a touch neither
    // hides nor reports.
    int answer = -1;
    if (sender->name() == "btnYes") answer = ANSWER_YES;
    if (sender->name() == "btnNo") answer = ANSWER_NO;
    if (sender->name() == "btnClose") answer = ANSWER_CLOSE;
    if (answer < 0) return;
    // The hide timeline starts first; the handler may drop its reference.
    engine::RefPtr<cDialogNotice> keep(this);
    Hide(nullptr);
    if (m_handle) {
        Handle handle = m_handle;
        handle(this, answer);
    }
}
