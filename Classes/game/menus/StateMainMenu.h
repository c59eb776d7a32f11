#pragma once
#include <string>

#include "core/cDialogFreeCoin.h"
#include "core/igp/cIGPFeatures.h"
#include "core/igp/cIGPTop.h"
#include "engine/layer.h"
#include "engine/sprite.h"
#include "engine/ref.h"
#include "engine/ui/widget.h"
#include "game/menus/MenuButtons.h"
#include "game/menus/SettingsPanel.h"
#include "game/meta/cMailBoxDialog.h"
#include "game/meta/cShopManager.h"
#include "platform/LifetimeToken.h"

namespace engine {
class CustomListener;
class KeyListener;
class Node;

}  // namespace engine

// The main menu (state 2), the hub of the game. From here the player goes to
// classic play and the puzzle (through the level selection), to the endless
// mode (through the loading state, or the continue offer when a run is
// saved), back to the home menu, and opens over it the shop, the
// laboratory, the settings panel, the rewarded-video offer and the host's
// leaderboards.
//
// Every switch to state 2 builds a new menu, whose entry runs the steps of
// EntryStep in their order; touchEvent routes every button by its name;
// StateMainMenuHandlers.cpp holds what the dialogs' answers, the back key and
// the shop's hooks do.
class StateMainMenu : public engine::Layer {
  public:
    // The entry, in order: the one statement of that order. Before each step
    // onEntryStep is called (it does nothing here; tests follow the steps).
    enum class EntryStep {
        EnterLayer,         // the layer's own entry; m_gameMode 0; the screen reported
        Background,         // the background sprite, anchored at the origin
        LoadScene,          // "publish/scInitMainMenu.json" becomes m_sceneNode, at z 0
        MainWidget,         // the layout on node 10006: every button to touchEvent
        CupCount,           // "lbTotalCup": levels won plus puzzles cleared
        CoinLabel,          // "lbCoin" becomes m_coinLabel and shows m_currentCoin
        HideGiftCode,       // "btnGiftCode" hidden in this edition
        FreeCoinDialog,     // made and kept; nothing on this screen shows it
        SettingsPanel,      // the layout on node 10005, hidden: sliders, version, routing
        SettingsTimelines,  // m_mm_showSetting and m_mm_closeSetting
        CrossPromotion,     // the cross-promotion button, hidden, at z 99999
        MenuTimelines,      // "show", then "btnPlay" at its end
        Music,              // the menu music unless music plays already
        TouchOn,            // the layer takes touches
        LanguageBoxes,      // the language boxes, the current language ticked; the mailbox dialog
        NewVersionQuestion, // the new-version question, only when a newer version is known
        FetchMail,          // the mailbox is asked for its mail
        ScheduleFrame,      // onUpdate every frame
        BackKey,            // the key listener: onKeyReleased
        FeaturedGames,      // the featured-games dialog, kept, not shown
        Badges,             // the laboratory and mailbox badges
        VideoOffer,         // "btnAdColony" shown
        EntryCount,         // m_userPlayGame + 1, saved; the rating question on every 20th
        SocialButtons,      // sign-in or sign-out, whichever applies, at (409, 38)
        SlideButtons,       // play, puzzle, endless and shop slide up 72 points in 1 s
        LivesWidgets,       // the lives counter and the request inbox beside the cups
        ShopClosedListener, // "SHOP_CLOSED" forgets the shop
        Count
    };
    static constexpr int ENTRY_STEPS = static_cast<int>(EntryStep::Count);

    // Unlock levels and the endless rule.
    static constexpr int PUZZLE_LEVEL = MenuButtons::PUZZLE_LEVEL;
    static constexpr int ENDLESS_LEVEL = 10;
    // Below this level every endless run starts fresh, whatever was saved.
    static constexpr int ENDLESS_SAVE_LEVEL = 16;
    static constexpr int LIKE_REWARD = 200;
    static constexpr int VIDEO_REWARD = 1000;
    // The rating question comes back on every entry that is a multiple of this.
    static constexpr int RATING_EVERY = 20;
    static constexpr float SLIDE_SECONDS = 1.f;
    static constexpr float SLIDE_UP = 72.f;
    static constexpr int DIALOG_Z = 10000;
    static constexpr int SHOP_Z = 20000;
    static constexpr int ALERT_Z = 100;
    static constexpr float LIVES_GAP = 10.f;
    static constexpr const char* PRIVACY_POLICY_SETTING = "PRIVACY_POLICY_URL";

    StateMainMenu();
    ~StateMainMenu() override;

    void onEnter() override;
    void onExit() override;
    void frameUpdate(float dt) override { onUpdate(dt); }

    // The next entry ends with the settings panel open, as if its button had
    // been pressed (a desktop host's named screen).
    static void openSettingsAtNextEntry() { s_openSettingsAtEntry = true; }

    // The router of every button: only a touch that ends on the button acts.
    void touchEvent(engine::Widget* sender, engine::TouchEventType type);
    // The same, by the button's name.
    void routeButton(const std::string& name);

    // --- the handlers (StateMainMenuHandlers.cpp) ---------------------------------
    // The endless continue offer: 0 close, 1 new run, 2 free continue, 3 the price question.
    void handleContinueEndless(int answer);
    // The answer to the continue price (confirm preset 16): yes pays and goes
    // on with the saved endless run, or opens the coin shop when the coins do
    // not reach. Once the deadline has passed the continue costs nothing and
    // the coins are left alone.
    void handleConfirmEndless(int answer);
    void onClaimGiftSuccess(const std::string& reward);
    void onReadSuccess(const std::string&);
    void onCallBackGetMail(int);
    void handleCloseLaboratory(int code);
    void checkShowLaboratoryNotify();
    void checkMailBoxNotify();
    void onUpdate(float dt);
    void handleAskingRating(int answer);
    void rewardedVideoCallback1(int amount);
    // Opens the shop over the menu, once; the shop it opened.
    cShopManager* initShop();
    void onShopClosed();
    void onShopConfirmedBuySuccess(engine::Node* sender);
    void onKeyReleased(int keyCode);
    void ShowIGPFeatures(bool show);
    void Callback_IGPFeatures(int code);
    void handleInfoUnlock(int answer);
    void handleResetData(int answer);
    void handleFreeCoin(int answer);
    void handleUpdateNewVersion(int answer);
    void setVisibleSuggest() {}
    void setPlayingAction();
    // Reached by no control of this screen; each keeps its contract.
    void handleDialogInfo(int);
    void getIntoGamePlay();
    void handleConfirmTouchResetLB(int answer);
    void onPromotionSuccess(int);
    void onPromotionError(int code);
    void onRestoreSuccess(const char* data, const char* userName, int level, int coins);
    void onRestoreError(int code);
    void handleConfirmPromotion(int);
    void handleClosePromotion(int);
    void handleAdcolony(int answer);

    // --- what tests and the handlers look at ---------------------------------------
    engine::Widget* getMainWidget() const { return m_mainWidget; }
    engine::Widget* getCoinLabel() const { return m_coinLabel; }
    SettingsPanel& settings() { return m_settings; }
    cShopManager* getShop() const { return m_shop; }
    cIGPFeatures* getFeaturedGames() const { return m_igpFeatures.get(); }
    cIGPTop* getCrossPromotion() const { return m_igpTop.get(); }
    engine::Widget* getFacebookConnect() const { return m_btnFacebookConnect; }
    engine::Widget* getFacebookLogout() const { return m_btnFacebookLogout; }
    bool isThankLikePending() const { return m_isThankLikePending; }

  protected:
    virtual void onEntryStep(EntryStep) {}

  private:
    void runEntryStep(EntryStep step);
    // A new confirm dialog over the menu at DIALOG_Z, with its preset and handler.
    void showConfirm(int preset, std::function<void(int)> handler);
    void startEndless();
    void enterEndless(bool resetBoard);
    void likeReward();
    void signIn();
    void signOut();
    void showVideoOffer();
    void showSocialButtons(bool signedIn);
    void showCoins();
    void addLivesWidgets();
    engine::Widget* mainChild(const char* name) const;

    engine::KeyListener* m_keyboardListener = nullptr;  // the event dispatcher's, bound to this layer
    engine::RefPtr<engine::Node> m_sceneNode;
    engine::RefPtr<engine::Sprite> m_background;
    engine::Widget* m_mainWidget = nullptr;  // in m_sceneNode
    engine::Widget* m_btnFacebookConnect = nullptr;
    engine::Widget* m_btnFacebookLogout = nullptr;
    engine::Widget* m_coinLabel = nullptr;
    engine::RefPtr<cDialogFreeCoin> m_freeCoinDialog;
    engine::RefPtr<cMailBoxDialog> m_mailBoxDialog;
    SettingsPanel m_settings;
    bool m_isSuggestOpen = false;
    bool m_isThankLikePending = false;
    bool m_isThankRatePending = false;
    engine::RefPtr<cIGPTop> m_igpTop;
    engine::RefPtr<cIGPFeatures> m_igpFeatures;
    // Owned by the scene graph while it is open; forgotten when it closes.
    cShopManager* m_shop = nullptr;
    engine::CustomListener* m_shopClosedListener = nullptr;
    static bool s_openSettingsAtEntry;
    // The host's answers (sign-in, sign-out, a video) may come after the menu is gone.
    LifetimeToken m_lifetime;
};
