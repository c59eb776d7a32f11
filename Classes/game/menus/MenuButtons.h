#pragma once
// What the home menu and the main menu do alike when a button of their shared
// scene is pressed or one of their dialogs is answered. Each menu keeps its own
// router, so where the two differ (whether the click comes before the host call
// or after it, which dialog a question uses and at what z, a reward) the
// menu's own branch shows it; the branches that are the same call in here.

#include <functional>
#include <string>

class cIGPFeatures;
class cShopManager;
namespace engine {
class Node;
class Widget;
}  // namespace engine

namespace MenuButtons {

// The puzzle levels open from this reached level on.
constexpr int PUZZLE_LEVEL = 6;

// Shows a confirm preset with its handler, in the dialog and at the z the menu uses.
using ShowConfirm = std::function<void(int preset, std::function<void(int)> handler)>;

// A touch on the menu: TrackingManager's ("MainMenu", "Touch", label).
void report(const char* label);

// "btnCommunity": the click, the community page, its report.
void openCommunity();
// "btnOK" of the suggestion panel: the click and its report.
void cancelSuggestion();
// "btnPuzzle": the click; below PUZZLE_LEVEL the locked notice, otherwise the
// puzzle's level selection.
void openPuzzle(const ShowConfirm& showConfirm);
// "btnResetData": the click and the reset question, answered by handler.
void askResetData(const ShowConfirm& showConfirm, std::function<void(int)> handler);

// A notice's answer: only its close button clicks.
void answerNotice(int answer);
// The reset question's answer: the click; yes forgets the progress and the
// endless run with it. True when it did.
bool answerResetData(int answer);
// The featured-games dialog's answer: the click; its exit ends the application.
void answerFeaturedGames(int code);
// Adds the featured-games dialog to menu unless it is there already, or closes it.
void showFeaturedGames(engine::Node* menu, cIGPFeatures* features, bool show);
// The menu's "show" timeline has ended: the play button's own timeline takes over.
void playButtonTimeline(engine::Widget* mainWidget);
// A confirmed buy: the menu's coin label and the shop's count to the new balance.
void animateCoins(engine::Widget* coinLabel, cShopManager* shop);
// A restore answer: the profile's name, the reached level (at least 1) and the
// coins (at least 0) it holds become the player's, are saved and shown on the
// menu's labels. The success notice's text.
std::string applyRestore(engine::Widget* mainWidget, engine::Widget* coinLabel, const char* userName,
                         int level, int coins);

}  // namespace MenuButtons
