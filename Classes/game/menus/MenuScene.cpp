#include "game/menus/MenuScene.h"

#include "core/GameHelpers.h"
#include "core/SaveStore.h"
#include "core/SoundTables.h"
#include "core/TextFormat.h"
#include "core/cSoundManagement.h"
#include "engine/director.h"
#include "game/meta/GiftReward.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/ui/scene_component.h"
#include "engine/ui/scene_node.h"
#include "engine/ui/text_bitmap.h"
#include "engine/ui/widget_search.h"

namespace MenuScene {

namespace {
constexpr const char* kTag = "menus";
}

engine::Widget* layoutOf(engine::Node* scene, int tag) {
    auto* node = scene ? dynamic_cast<engine::SceneNode*>(scene->childByTag(tag)) : nullptr;
    engine::SceneComponent* component = node ? node->component("GUIComponent") : nullptr;
    engine::Widget* widget = component ? component->widget() : nullptr;
    if (!widget) engine::Log::error(kTag, "%s has no layout on node %d", SCENE_FILE, tag);
    return widget;
}

engine::Sprite* addBackground(engine::Node* menu) {
    engine::Sprite* background = engine::Sprite::create(getBackgroundID());
    background->setAnchor(engine::Vec2(0, 0));
    menu->addChild(background);
    return background;
}

engine::Widget* find(engine::Node* root, const char* name) {
    engine::Widget* w = root ? engine::findWidgetByName(root, name) : nullptr;
    if (!w) engine::Log::error(kTag, "the menu has no %s", name);
    return w;
}

void showNumber(engine::Widget* label, long long n) {
    if (auto* text = dynamic_cast<engine::TextBitmap*>(label)) text->setString(TextFormat::format("%d", {n}));
}

void showCups(engine::Widget* mainWidget) {
    showNumber(find(mainWidget, "lbTotalCup"), getHighScore());
}

int addCoins(int balance, int amount) {
    return GiftReward::addUpTo(balance, amount, GiftReward::COIN_CEILING);
}


void endApplication() {
    engine::Log::debug(kTag, "the player leaves the game");
    engine::Director::instance().end();
}

}  // namespace MenuScene
