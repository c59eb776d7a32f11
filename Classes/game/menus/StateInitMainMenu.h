#pragma once
#include <functional>
#include <string>

#include "core/cDialogConfirm.h"
#include "core/cDialogPromotion.h"
#include "core/cState.h"
#include "core/igp/cIGPFeatures.h"
#include "core/igp/cIGPTop.h"
#include "game/meta/cShopManager.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "game/menus/MenuButtons.h"
#include "game/menus/SettingsPanel.h"

namespace engine {
class KeyListener;
class Node;

}  // namespace engine

// The home menu (state 1), in front of the main menu: its "btnPlay" leads to
// the main menu and, from level 6 on, "btnPuzzle" to the puzzle levels. It
// shows the main menu's scene with its own routing: the settings panel, the
// gift-code and restore entry, the reset-data question and the links to the
// game's pages. Its back key opens the featured-games dialog, whose exit
// answer ends the application, and closes it again.
//
// Every notice and question goes through one confirm dialog, kept for the
// menu's life; a dialog of the menu that is still attached from an earlier
// use is detached before it is shown again, so it comes above what the menu
// holds now and never sits twice in the tree.
class StateInitMainMenu : public cState {
  public:
    // The entry, in order.
    enum class EntryStep {
        EnterLayer,         // the layer's own entry; m_gameMode 0
        Background,         // the background sprite, anchored at the origin
        LoadScene,          // "publish/scInitMainMenu.json" becomes m_sceneNode, at z 0
        MainWidget,         // the layout on node 10006: every button to touchEvent; those
                            // this menu does not answer hidden
        CoinLabel,          // "lbCoin" becomes m_coinLabel and shows m_currentCoin
        SettingsPanel,      // the layout on node 10005, hidden; its timelines
        CrossPromotion,     // the cross-promotion button, shown, at z 99999 in the main widget
        MenuTimelines,      // "show", then "btnPlay" at its end
        Music,              // the menu music unless music plays already
        ScheduleFrame,      // onUpdate every frame
        TouchOn,            // the layer takes touches
        LanguageBoxes,      // the language boxes, the current language ticked
        ConfirmDialog,      // the one confirm dialog, kept
        PromotionDialog,    // the code-entry dialog with its callbacks, kept
        NewVersionQuestion, // the new-version question, only when a newer version is known
        Shop,               // the shop, made and kept; no control here opens it
        BackKey,            // the key listener: onKeyReleased
        FeaturedGames,      // the featured-games dialog, kept, not shown
        FetchMail,          // the mailbox is asked for its mail
        Count
    };
    static constexpr int ENTRY_STEPS = static_cast<int>(EntryStep::Count);
    static constexpr int PUZZLE_LEVEL = MenuButtons::PUZZLE_LEVEL;
    static constexpr int RESET_QUESTION_Z = 20000;

    void onEnter() override;
    void onExit() override;
    void frameUpdate(float dt) override { onUpdate(dt); }
    void touchEvent(engine::Widget* sender, engine::TouchEventType type) override;
    // The same, by the button's name.
    void routeButton(const std::string& name);
    void onKeyReleased(int keyCode);

    void onUpdate(float) {}
    void setPlayingAction();
    void setVisibleSuggest() {}
    void ShowIGPFeatures(bool show);
    void Callback_IGPFeatures(int code);
    void handleInfoUnlock(int answer);
    void handleResetData(int answer);
    void handleUpdateNewVersion(int answer);
    void onShopConfirmedBuySuccess(engine::Node* sender);
    // The code dialog's touch handle and the close handle of its result notices: the click.
    void handleConfirmPromotion(int);
    void handleClosePromotion(int);
    // A code's coins: added, shown and saved.
    void onPromotionSuccess(int coins);
    // A failed code or restore: preset 9 for code 0, the empty-code text for
    // code 10, the connection notice (preset 12) for any other.
    void onPromotionError(int code);
    void onRestoreError(int code);
    void onRestoreSuccess(const char* data, const char* userName, int level, int coins);

    // --- what tests look at ---------------------------------------------------------
    engine::Widget* getMainWidget() const { return m_mainWidget; }
    SettingsPanel& settings() { return m_settings; }
    // The one confirm dialog of the menu.
    cDialogConfirm* getConfirmDialog() const { return m_confirmDialog.get(); }
    cDialogPromotion* getPromotionDialog() const { return m_promotionDialog.get(); }
    cIGPFeatures* getFeaturedGames() const { return m_igpFeatures.get(); }

  protected:
    virtual void onEntryStep(EntryStep) {}

  private:
    void runEntryStep(EntryStep step);
    // The confirm dialog with a preset and a handler, at z (the default: over what the menu holds).
    void showConfirm(int preset, std::function<void(int)> handle, int z = 0);
    void openCodeDialog(int type);
    // Attaches a dialog of the menu anew: detached first when it is still attached.
    void attach(engine::Node* dialog, int z = 0);
    void showCoins();

    engine::KeyListener* m_keyboardListener = nullptr;  // the event dispatcher's, bound to this layer
    engine::RefPtr<engine::Node> m_sceneNode;
    engine::RefPtr<engine::Sprite> m_background;
    engine::Widget* m_mainWidget = nullptr;  // in m_sceneNode
    engine::Widget* m_coinLabel = nullptr;
    engine::RefPtr<cDialogConfirm> m_confirmDialog;
    engine::RefPtr<cDialogPromotion> m_promotionDialog;
    SettingsPanel m_settings;
    bool m_isSuggestOpen = false;
    engine::RefPtr<cIGPTop> m_igpTop;
    engine::RefPtr<cIGPFeatures> m_igpFeatures;
    engine::RefPtr<cShopManager> m_shop;
};
