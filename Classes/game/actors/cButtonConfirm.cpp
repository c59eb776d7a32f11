#include "game/actors/cButtonConfirm.h"

#include "engine/log.h"
#include "engine/ui/button.h"
#include "game/states/cDialogText.h"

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
    if (engine::Widget* arrow = getWidgetFromLayoutRoot(kArrowLeft)) m_arrowPos = arrow->position();
    m_data = 0;
    m_btnConfirm = getWidgetAs<engine::Button>(kButton);
    if (!m_btnConfirm)
        engine::Log::error(kTag, "%s has no button %s; the bubble can only cancel", LAYOUT, kButton);
    return true;
}

void cButtonConfirm::setOrient(int orient) {
    setDialogWidgetVisible(this, kArrowLeft, false);
    setDialogWidgetVisible(this, kArrowTop, false);
    const char* shown = orient == ORIENT_LEFT ? kArrowLeft : orient == ORIENT_TOP ? kArrowTop : nullptr;
    if (!shown) return;
    setDialogWidgetVisible(this, shown, true);
    if (engine::Widget* arrow = getWidgetFromLayoutRoot(shown)) m_arrowPos = arrow->position();
}

void cButtonConfirm::show(engine::Node* parent, int x, int y) {
    if (!parent || this->parent()) return;
    if (engine::Widget* panel = getWidgetFromLayoutRoot(kPanel))
        panel->setPosition(static_cast<float>(x), static_cast<float>(y));
    addOver(parent);
}

bool cButtonConfirm::isButtonTouched(engine::Vec2 worldPoint) const {
    return isRunning() && m_btnConfirm && m_btnConfirm->isVisibleInTree() &&
           m_btnConfirm->hitTest(worldPoint);
}

void cButtonConfirm::touchEvent(engine::Widget* sender, engine::TouchEventType type) {
    if (!isStartedRelease(sender, type) || sender->kind() != engine::WidgetKind::Button) return;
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
