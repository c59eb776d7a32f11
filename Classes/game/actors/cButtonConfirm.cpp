/*
 * Runs a one-button bubble that turns a touch into one of two answers. A release on the button
 * goes through touchEvent, one that reaches the root goes through cancelTouchHandle, and both
 * close the bubble before they call answer(). The owner picks the arrow with setOrient and the
 * place with show, and the same object serves again afterwards.
 */
#include "game/actors/cButtonConfirm.h"

#include <initializer_list>

#include "engine/log.h"
#include "engine/ui/button.h"

namespace {
constexpr const char* kTag = "cButtonConfirm";
constexpr const char* kButton = "btnConfirm";
constexpr const char* kPanel = "confirmLayout";
constexpr const char* kArrowLeft = "arrowLeft";
constexpr const char* kArrowTop = "arrowTop";
}  // namespace

cButtonConfirm* cButtonConfirm::create() {
    return createWithInit<cButtonConfirm>();
}

bool cButtonConfirm::init() {
    if (!cState::init(LAYOUT)) return false;
    // The root covers the screen: a touch that ends anywhere off the button
    // ends there.
    m_rootWidget->setTouchEnabled(true);
    m_rootWidget->setTouchCallback(
        [this](engine::Widget* sender, engine::TouchEventType type) { cancelTouchHandle(sender, type); });
    m_panel = getWidgetFromLayoutRoot(kPanel);
    m_arrowLeft = getWidgetFromLayoutRoot(kArrowLeft);
    m_arrowTop = getWidgetFromLayoutRoot(kArrowTop);
    // Gives getArrowPos a value even if setOrient is never called: the left arrow's place.
    if (m_arrowLeft) m_arrowPos = m_arrowLeft->position();
    m_data = 0;
    m_btnConfirm = getWidgetAs<engine::Button>(kButton);
    // Not fatal: the bubble still loads and a touch on the root still cancels it.
    if (!m_btnConfirm)
        engine::Log::error(kTag, "%s has no button %s; the bubble can only cancel", LAYOUT, kButton);
    return true;
}

void cButtonConfirm::setOrient(int orient) {
    // With shown null no existing arrow equals it, so the loop hides both.
    engine::Widget* shown = orient == ORIENT_LEFT ? m_arrowLeft : orient == ORIENT_TOP ? m_arrowTop : nullptr;
    for (engine::Widget* arrow : {m_arrowLeft, m_arrowTop})
        if (arrow) arrow->setVisible(arrow == shown);
    if (shown) m_arrowPos = shown->position();
}

void cButtonConfirm::show(engine::Node* parent, int x, int y) {
    if (!parent || this->parent()) return;
    if (m_panel) m_panel->setPosition(static_cast<float>(x), static_cast<float>(y));
    addOver(parent);
}

bool cButtonConfirm::isButtonTouched(engine::Vec2 worldPoint) const {
    // The owner keeps the bubble between showings, so isRunning() stops a hidden one from claiming
    // touches meant for the lawn.
    return isRunning() && m_btnConfirm && m_btnConfirm->isVisibleInTree() &&
           m_btnConfirm->hitTest(worldPoint);
}

void cButtonConfirm::touchEvent(engine::Widget* sender, engine::TouchEventType type) {
    if (!isStartedRelease(sender, type) || sender->kind() != engine::WidgetKind::Button) return;
    // Closes first, so the handler runs when the bubble has already been told to go.
    close();
    if (sender == m_btnConfirm) answer(ANSWER_CONFIRM);
}

void cButtonConfirm::cancelTouchHandle(engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended) return;
    // One answer per showing: a bubble already on its way out says nothing more.
    if (isPlayingAnim(m_hideAnim.c_str())) return;
    close();
    answer(ANSWER_CANCEL);
}
