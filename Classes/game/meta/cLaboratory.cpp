#include "game/meta/cLaboratory.h"

#include <string>

#include "core/SaveStore.h"
#include "core/SoundTables.h"
#include "core/TrackingManager.h"
#include "core/cSoundManagement.h"
#include "engine/actions.h"
#include "engine/anim/armature.h"
#include "engine/log.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widget_search.h"
#include "game/actors/LawnArmature.h"
#include "core/cDialogText.h"

namespace {
constexpr const char* kTag = "cLaboratory";
constexpr int kEffectAnim = 36;
constexpr int kOnTop = 999;
constexpr float kIconBounceSeconds = 0.5f;
constexpr float kIconStartScale = 2.f;
enum RawItem { EYE = 0, BRAIN = 1, HEART = 2 };

void showCount(engine::Widget* label, int count) {
    setDialogText(label, "X" + std::to_string(count));
}
}  // namespace

const cLaboratory::Recipe cLaboratory::RECIPES[RECIPE_COUNT] = {
    {"PRODUCT_HAMMER", {5, 0, 0}, 3, 0, "HAMMER", "HAMMER_ICON"},
    {"PRODUCT_LIGHT", {0, 5, 0}, 0, 0, "LIGHT", "LIGHT_ICON"},
    {"PRODUCT_BRAIN", {3, 3, 0}, 4, 0, "BRAIN", "BRAIN_ICON"},
    {"PRODUCT_LAWNMOWER", {0, 4, 4}, 1, 0, "LAWNMOWER", "LAWN_ICON"},
    {"PRODUCT_BOLT", {5, 0, 5}, 2, 0, "BOLT", "BOLT_ICON"},
    {"PRODUCT_HOLYLEAF", {3, 3, 3}, 5, 0, "HOLY_LEAFT", "HOLY_ICON"},
    {"PRODUCT_POTION", {5, 5, 5}, 6, 0, "POTION", "POTION_ICON"},
    {"PRODUCT_COIN", {10, 10, 10}, GAIN_COINS, 350, "COIN", "COIN_ICON"},
};

cLaboratory* cLaboratory::create() {
    return createWithInit<cLaboratory>();
}

bool cLaboratory::init() {
    if (!cState::init(LAYOUT)) return false;
    m_effect = createLawnArmature(kEffectAnim);
    m_effect->setVisible(false);
    addChild(m_effect.get(), kOnTop);
    m_handle = nullptr;
    return true;
}

void cLaboratory::onEnter() {
    cState::onEnter();
    m_lbCurrentEye = getWidgetFromLayoutRoot("lbCurrentEye");
    m_lbCurrentBrain = getWidgetFromLayoutRoot("lbCurrentBrain");
    m_lbCurrentHeart = getWidgetFromLayoutRoot("lbCurrentHeart");
    if (auto* list = getWidgetAs<engine::ScrollView>("Scrollbar")) list->setClippingEnabled(true);
    loadRawItem();
}

bool cLaboratory::isAffordable(const Recipe& recipe) {
    for (int raw = 0; raw < NUM_RAW_ITEMS; ++raw)
        if (m_raw_items_number[raw] < recipe.cost[raw]) return false;
    return true;
}

void cLaboratory::loadRawItem() {
    showCount(m_lbCurrentEye, m_raw_items_number[EYE]);
    showCount(m_lbCurrentBrain, m_raw_items_number[BRAIN]);
    showCount(m_lbCurrentHeart, m_raw_items_number[HEART]);
    for (const Recipe& recipe : RECIPES) {
        engine::Widget* panel = getWidgetFromLayoutRoot(recipe.panel);
        engine::Widget* button = panel ? engine::findWidgetByName(panel, "btnExchange") : nullptr;
        if (button)
            button->setVisible(isAffordable(recipe));
        else
            engine::Log::error(kTag, "%s has no %s with a btnExchange; that recipe cannot be made", LAYOUT,
                               recipe.panel);
    }
}

void cLaboratory::saveExchanges() {
    RMS_Save(RMS_ITEMS);
    RMS_Save(RMS_RAW_ITEMS);
    RMS_Save(RMS_COIN);
}

void cLaboratory::touchEvent(engine::Widget* sender, engine::TouchEventType type) {
    if (!CanStart() || type != engine::TouchEventType::Ended || !sender) return;
    const std::string& name = sender->name();
    if (name == "btnClose") {
        // The owner may let go of the laboratory in its handle.
        keepUntilFrameEnd(this);
        if (m_handle) m_handle(CODE_CLOSE);
        Hide(nullptr);
        return;
    }
    const engine::Node* parentNode = sender->parent();
    const std::string parentName = parentNode ? parentNode->name() : std::string();
    for (const Recipe& recipe : RECIPES) {
        if (parentName != recipe.panel) continue;
        if (isAffordable(recipe)) exchange(recipe);
        return;
    }
    if (name == "btnTutorials") {
        engine::Log::debug(kTag, "hackyhack: click lab tutorials");
        if (m_handle) m_handle(CODE_TUTORIALS);
    }
}

void cLaboratory::exchange(const Recipe& recipe) {
    for (int raw = 0; raw < NUM_RAW_ITEMS; ++raw) m_raw_items_number[raw] -= recipe.cost[raw];
    if (recipe.item == GAIN_COINS)
        m_currentCoin += recipe.coins;
    else
        m_items_number[recipe.item] += 1;
    loadRawItem();
    TrackingManager::logEvent("", "ChangeRawItem", recipe.label, 0);
    cSoundManagement::GetInstance()->playSound(SOUND_LAB_EXCHANGE);
    engine::Widget* icon = getWidgetFromLayoutRoot(recipe.icon);
    if (!icon) return;
    icon->setScale(kIconStartScale);
    if (icon->parent()) icon->parent()->reorderChild(icon, kOnTop);
    icon->run(engine::EaseBounceInOut::create(engine::ScaleTo::create(kIconBounceSeconds, 1.f)));
    if (m_effect) {
        m_effect->setVisible(true);
        m_effect->animation().playByIndex(0);
        m_effect->setPosition(toNodeSpace(
            icon->toWorldSpace(engine::Vec2(icon->contentSize().width / 2, icon->contentSize().height / 2))));
    }
}
