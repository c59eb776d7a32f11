// The items in play. What stands here is what the rest of the level needs
// today: spending an item, and the stock numbers on the item cards.

#include <string>

#include "core/GameStates.h"
#include "core/SaveStore.h"
#include "core/cUtils.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/widget_search.h"
#include "game/states/GamePlayGlobals.h"
#include "game/states/LoadoutTables.h"
#include "game/states/StateGamePlay.h"
#include "game/states/cDialogEquip.h"

namespace {

constexpr const char* kTag = "StateGamePlay";
constexpr const char* kStock = "[r]lbNumber";
constexpr int kFirstFreeTutorialItem = 4;  // BOOST, WATER and TANGLE RING

bool isClassicLevelOne() {
    return m_level == 1 && currentState == STATE_GAME_PLAY;
}

}  // namespace

void StateGamePlay::touchEventItem(engine::Widget*, engine::TouchEventType) {}

void StateGamePlay::usingItem(int item) {
    const int stock = itemStockIndex(item);
    if (stock < 0) {
        engine::Log::error(kTag, "usingItem: item %d is outside 0..%d", item, NUM_CARD_ITEMS - 1);
        return;
    }
    // The tutorial level gives BOOST, WATER and TANGLE RING for free, and lets
    // the others be used with none in stock: the stock never goes below 0.
    if ((item < kFirstFreeTutorialItem || !isClassicLevelOne()) && m_items_number[stock] > 0)
        m_items_number[stock] -= 1;
    RMS_Save(RMS_ITEMS);
}

void StateGamePlay::showLabelNumberItem() {
    for (int slot = 0; slot < static_cast<int>(m_buttonBuyItem.size()); ++slot) {
        engine::Button* card = getButtonBuyItem(slot);
        engine::Widget* label = card ? engine::findChildWidgetByName(card, kStock) : nullptr;
        if (!label || !label->childByTag(cUtils::NUMBER_TEXT_TAG)) continue;
        const int stock = itemStockIndex(cDialogEquip::getItemTypeAtIndex(slot));
        const int count = stock >= 0 ? m_items_number[stock] : 0;
        cUtils::setNumberText(label, isClassicLevelOne() ? "" : count != 0 ? std::to_string(count) : "+");
    }
}

bool StateGamePlay::isConfirmBubbleTouched(engine::Vec2) {
    return false;
}
