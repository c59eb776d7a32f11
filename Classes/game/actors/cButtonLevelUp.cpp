#include "game/actors/cButtonLevelUp.h"

#include "core/cDialogText.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "game/actors/PlantTables.h"

namespace {
constexpr const char* kTag = "cButtonLevelUp";
constexpr const char* kButton = "btnLevelUp";
constexpr const char* kCost = "lbCost";
}  // namespace

cButtonLevelUp* cButtonLevelUp::create() {
    return createWithInit<cButtonLevelUp>();
}

bool cButtonLevelUp::init() {
    if (!cState::init(LAYOUT)) return false;
    m_btnLevelUp = getWidgetAs<engine::Button>(kButton);
    if (!m_btnLevelUp) engine::Log::error(kTag, "%s has no button %s; it cannot be tapped", LAYOUT, kButton);
    // The price is written once, when the layout loads, and later showings keep it.
    setDialogNumber(getWidgetFromLayoutRoot(kCost), PRICE_LEVEL_UP[PLANT_TOMATO]);
    return true;
}

void cButtonLevelUp::onEnter() {
    cState::onEnter();
    showImage(IMAGE_OFFER);
    m_isArmed = false;
}

void cButtonLevelUp::show(engine::Node* parent, int x, int y) {
    if (!parent || this->parent()) return;
    setPosition(static_cast<float>(x), static_cast<float>(y));
    addOver(parent);
}

bool cButtonLevelUp::isButtonTouched(engine::Vec2 worldPoint) const {
    // A button kept off the scene by its owner fails at isRunning() and claims no touch.
    return isRunning() && m_btnLevelUp && m_btnLevelUp->isVisibleInTree() &&
           m_btnLevelUp->hitTest(worldPoint);
}

void cButtonLevelUp::showImage(const char* frame) {
    if (m_btnLevelUp) m_btnLevelUp->loadImages(frame, frame, "", true);
}

void cButtonLevelUp::touchEvent(engine::Widget* sender, engine::TouchEventType type) {
    if (!isStartedRelease(sender, type) || sender != m_btnLevelUp) return;
    if (m_isArmed) {
        // The handler is called before the close, so it still finds the button shown and armed.
        answer(ANSWER_BUY);
        close();
        return;
    }
    m_isArmed = true;
    showImage(IMAGE_CONFIRM);
}
