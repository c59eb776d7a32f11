#pragma once
// What the main menu and the home menu share of the one scene both load
// ("publish/scInitMainMenu.json"): its two layouts, the background, the
// labels they fill, the reward texts they grant, and leaving the game.

#include <string>

#include "engine/ref.h"

class cIGPTop;
namespace engine {
class Node;
class Sprite;
class Widget;
}  // namespace engine

namespace MenuScene {

constexpr const char* SCENE_FILE = "publish/scInitMainMenu.json";
constexpr const char* MAIN_LAYOUT = "uiInitMenu_1.ExportJson";
constexpr const char* SUGGESTION_LAYOUT = "uiSuggestion_1.ExportJson";
constexpr int TAG_MAIN_WIDGET = 10006;
constexpr int TAG_SETTINGS_WIDGET = 10005;

// The root widget of the layout on the scene's node `tag`; null (with a log
// line) when there is none.
engine::Widget* layoutOf(engine::Node* scene, int tag);
// The menus' background, anchored at the origin, added to menu.
engine::Sprite* addBackground(engine::Node* menu);
// The widget of that name anywhere under root; null, with a log line, when there is none.
engine::Widget* find(engine::Node* root, const char* name);
// Shows n with "%d" on a bitmap-font text; nothing for a null label.
void showNumber(engine::Widget* label, long long n);
// The cup count on "lbTotalCup" under the main widget.
void showCups(engine::Widget* mainWidget);

// balance + amount (amount above 0), stopping where a gift's coins stop
// instead of wrapping.
int addCoins(int balance, int amount);

// Takes what a menu's entry added to it out again, with clean-up, and lets it
// go: the cross-promotion button, the background, then the scene, whose
// children leave first.
void removeScene(engine::RefPtr<cIGPTop>& crossPromotion, engine::RefPtr<engine::Sprite>& background,
                 engine::RefPtr<engine::Node>& scene);

// Ends the application: the engine stops for good.
void endApplication();

}  // namespace MenuScene
