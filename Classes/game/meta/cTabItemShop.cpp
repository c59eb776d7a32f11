#include "game/meta/cTabItemShop.h"

#include <string>

#include "core/GameHelpers.h"
#include "core/MoneyCounting.h"
#include "core/TextFormat.h"
#include "core/cDialogText.h"
#include "core/cUtils.h"
#include "engine/anim/armature.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widget_search.h"
#include "game/actors/LawnArmature.h"
#include "game/meta/ShopItemTables.h"

namespace {
constexpr const char* kTag = "cTabItemShop";
constexpr int kEffectAnim = 36;
constexpr int kHighlightAnim = 39;
constexpr int kOnTop = 999;
const engine::Vec2 kEffectPlace(90.f, 250.f);
const engine::Vec2 kHighlightPlace(40.f, 50.f);
constexpr const char* kLockedTexture = "Shop_panel_item_dis.png";
const engine::Color3 kDetailColour{255, 255, 255};
const engine::Color3 kLockedColour{255, 0, 0};

std::string itemButtonName(int item) {
    return "item" + std::to_string(item);
}

engine::ScrollView* itemList(cState* panel) {
    return panel->getWidgetAs<engine::ScrollView>("scrollBar");
}
}  // namespace

cTabItemShop* cTabItemShop::create() {
    return createWithInit<cTabItemShop>();
}

bool cTabItemShop::init() {
    if (!cState::init(LAYOUT)) return false;
    for (int item = 0; item < NUM_ITEMS; ++item) {
        auto* button = getWidgetAs<engine::Button>(itemButtonName(item));
        if (!button) continue;
        if (isShopItemLocked(item)) button->loadImages(kLockedTexture, kLockedTexture, "");
        setDialogNumber(engine::findWidgetByName(button, "txtPrice"), shopPackPrice(item));
        engine::Widget* count = engine::findWidgetByName(button, "txtCount");
        setDialogNumber(count, ITEM_IN_PACK[item]);
        if (count) count->setVisible(ITEM_IN_PACK[item] != 1);
    }
    m_btnBuy = getWidgetFromLayoutRoot("btnBuy");
    if (engine::Widget* description = getWidgetFromLayoutRoot("description")) {
        m_lbName = engine::findWidgetByName(description, "lbName");
        m_imgIcon = engine::findWidgetAs<engine::ImageView>(description, "imgIcon");
        m_lbDetailInfo = engine::findWidgetByName(description, "lbDetailInfo");
    }
    setDialogTextLayout(m_lbDetailInfo, DETAIL_WIDTH, engine::TextHAlign::Left, engine::TextVAlign::Top);
    if (engine::Widget* mount = getWidgetFromLayoutRoot("[s]MOUNT"))
        m_txtCount = engine::findWidgetByName(mount, "txtCount");
    if (engine::Widget* price = getWidgetFromLayoutRoot("[s]PRICE"))
        m_txtPrice = engine::findWidgetByName(price, "txtPrice");
    m_txtInstock = getWidgetFromLayoutRoot("txtInstock");
    if (engine::ScrollView* list = itemList(this)) list->setClippingEnabled(true);
    if (!m_btnBuy || !m_lbName || !m_imgIcon || !m_lbDetailInfo || !m_txtCount || !m_txtPrice ||
        !m_txtInstock)
        engine::Log::error(kTag, "%s lacks a widget of the description; the item tab shows what it has",
                           LAYOUT);
    return true;
}

void cTabItemShop::onEnter() {
    cState::onEnter();
    m_selectedItem = 0;
    setNumberItem(-1);
    m_effect = createLawnArmature(kEffectAnim);
    m_effect->setVisible(false);
    m_effect->setPosition(kEffectPlace);
    addChild(m_effect.get(), kOnTop);
    m_highlight = nullptr;
    showDescription(0);
}

void cTabItemShop::onExit() {
    cState::onExit();
    if (engine::ScrollView* list = itemList(this)) list->jumpToLeft();
    if (m_effect) {
        if (m_effect->parent()) m_effect->removeFromParent(true);
        m_effect = nullptr;
    }
    removeHighlight();
}

void cTabItemShop::removeHighlight() {
    if (!m_highlight) return;
    if (m_highlight->parent()) m_highlight->removeFromParent(true);
    m_highlight = nullptr;
}

void cTabItemShop::touchEvent(engine::Widget* sender, engine::TouchEventType type) {
    if (!CanStart() || type != engine::TouchEventType::Ended || !sender) return;
    // The handler may close the shop; the panel stays whole until the frame ends.
    keepUntilFrameEnd(this);
    if (sender->name() == "btnBuy") {
        if (m_handler) m_handler(this, CODE_BUY);
        return;
    }
    for (int item = 0; item < NUM_ITEMS; ++item) {
        if (sender->name() != itemButtonName(item)) continue;
        m_selectedItem = item;
        showDescription(item);
        if (m_handler) m_handler(this, item);
        removeHighlight();
        return;
    }
}

void cTabItemShop::showDescription(int item) {
    if (item < 0 || item >= NUM_ITEMS) return;
    setDialogTextKey(m_lbName, SHOP_ITEM_NAME_ID_LIST[item]);
    if (m_imgIcon) m_imgIcon->loadTexture(SHOP_ITEM_ICON_PATH_LIST[item]);
    const bool locked = isShopItemLocked(item);
    if (locked) {
        setDialogText(m_lbDetailInfo,
                      TextFormat::format(cUtils::getText("TXT_UNLOCK_LV_PUZZLE"), {LEVEL_UNLOCK_ITEM[item]}));
    } else {
        setDialogTextKey(m_lbDetailInfo, SHOP_ITEM_DESCRIPTION_ID_LIST[item]);
    }
    if (m_lbDetailInfo) m_lbDetailInfo->setColor(locked ? kLockedColour : kDetailColour);
    if (m_btnBuy) m_btnBuy->setVisible(!locked);
    setDialogNumber(m_txtCount, ITEM_IN_PACK[item]);
    setDialogNumber(m_txtPrice, shopPackPrice(item));
    setDialogNumber(m_txtInstock, m_items_number[item]);
}

void cTabItemShop::scrollToItem(int item) {
    if (item < 0 || item >= NUM_ITEMS) return;
    if (item == 0 || item == SHOP_ITEM_BRAIN) {
        if (engine::ScrollView* list = itemList(this)) list->jumpToRight();
    }
    removeHighlight();
    m_highlight = createLawnArmature(kHighlightAnim);
    m_highlight->animation().playByIndex(0);
    m_highlight->setVisible(true);
    m_highlight->setPosition(kHighlightPlace);
    if (engine::Widget* button = getWidgetFromLayoutRoot(itemButtonName(item))) {
        button->addChild(m_highlight.get(), kOnTop);
        if (button->parent()) button->parent()->reorderChild(button, kOnTop);
    }
    m_selectedItem = item;
    showDescription(item);
    if (m_handler) m_handler(this, item);
}

void cTabItemShop::updateInstockInfo(int from, int added) {
    if (!m_txtInstock) return;
    if (MoneyCounting* count = MoneyCounting::create(STOCK_COUNT_SECONDS, from, from + added))
        m_txtInstock->run(count);
}

void cTabItemShop::playEffect() {
    if (!m_effect) return;
    m_effect->setVisible(true);
    m_effect->animation().playByIndex(0);
}
