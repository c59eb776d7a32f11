#include "game/meta/cShopManager.h"

#include <string>

#include "core/GameHelpers.h"
#include "core/GameStates.h"
#include "core/SaveStore.h"
#include "core/SoundTables.h"
#include "core/TrackingManager.h"
#include "core/cDialogNotice.h"
#include "core/cDialogText.h"
#include "core/cSoundManagement.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/widget_search.h"
#include "game/meta/ShopItemTables.h"
#include "game/meta/cTabItemShop.h"
#include "game/meta/cTabVideoCoins.h"
#include "game/states/StateGamePlay.h"
#include "game/states/StateMinigameZombie.h"
#include "platform/AdmobChartboost.h"

namespace {
constexpr const char* kTag = "cShopManager";
constexpr const char* kForegroundEvent = "event_come_to_foreground";
const engine::Vec2 kPanelPlace(-40.f, -80.f);
constexpr int kBackKeyBlockAction = 0x5109;

// The visible tab button that leads to each tab, whose "arrow" marks it.
// The frame's first and third buttons stay hidden: the video coins are
// reached by the second one.
int markerButtonOf(int tab) {
    switch (tab) {
        case cShopManager::TAB_VIDEO_COINS:
            return 1;
        case cShopManager::TAB_ITEMS:
            return 3;
        default:
            return -1;
    }
}


// Where the shop is open, for the analytics names; null elsewhere.
const char* placeName() {
    switch (currentState) {
        case STATE_MAIN_MENU:
            return "MainMenu";
        case STATE_MINIGAME_ZOMBIE:
            return "Puzzle Game";
        case STATE_GAME_PLAY:
            return "Classic Mode";
        case STATE_ENDLESS:
            return "Endless Mode";
        default:
            return nullptr;
    }
}
}  // namespace

cShopManager* cShopManager::m_instance = nullptr;

cShopManager* cShopManager::create() {
    return createWithInit<cShopManager>();
}

cShopManager::~cShopManager() {
    if (m_instance == this) m_instance = nullptr;
    if (m_foregroundListener)
        engine::Director::instance().eventDispatcher().removeListener(m_foregroundListener.get());
}

bool cShopManager::init() {
    m_instance = this;
    if (!cState::init(LAYOUT))
        engine::Log::error(kTag, "no %s; the shop shows its panels without a frame", LAYOUT);
    for (int i = 0; i < TAB_BUTTONS; ++i)
        m_tabButtons[i] = getWidgetAs<engine::Button>("btnTab_" + std::to_string(i + 1));
    m_frame = getWidgetFromLayoutRoot("Image_45");
    m_coinLabel = getWidgetFromLayoutRoot("txtCurrentCoin");
    for (int hidden : {0, 2})
        if (m_tabButtons[hidden]) m_tabButtons[hidden]->setVisible(false);
    engine::Node* panelParent = m_frame ? static_cast<engine::Node*>(m_frame) : this;

    if ((m_videoTab = cTabVideoCoins::create())) {
        m_videoTab->setPosition(kPanelPlace);
        m_videoTab->setHandler([this](cTabVideoCoins* panel, int code) { handleVideoTab(panel, code); });
        m_videoTab->setOnStartEvent([this](cState* panel) { onOpenVideoTab(panel); });
        m_videoTab->setOnHiddenEvent([this](cState* panel) { onCloseVideoTab(panel); });
        panelParent->addChild(m_videoTab);
        m_tabs[TAB_VIDEO_COINS] = m_videoTab;
    }
    if ((m_itemTab = cTabItemShop::create())) {
        m_itemTab->setPosition(kPanelPlace);
        m_itemTab->setHandler([this](cTabItemShop* panel, int code) { handleShopItemTab(panel, code); });
        panelParent->addChild(m_itemTab);
        m_tabs[TAB_ITEMS] = m_itemTab;
    }
    m_currentTab = -1;
    changeTab(TAB_VIDEO_COINS);

    if ((m_notice = cDialogNotice::create())) m_notice->setHandle([](cDialogNotice*, int) { playClickSound(); });
    return true;
}

void cShopManager::onEnter() {
    cState::onEnter();
    isOpenningVideoTab = true;
    setDialogNumber(m_coinLabel, m_currentCoin);
    // Every opening starts on the video coins, panel and marker alike; the
    // owner then picks the tab it wants.
    m_currentTab = TAB_VIDEO_COINS;
    showTab(m_currentTab);
    stopActionsByTag(kBackKeyBlockAction);
    m_isBackKeyBlocked = false;
    trackingTabChange();
    if (!m_foregroundListener)
        m_foregroundListener = engine::Director::instance().eventDispatcher().addCustomListener(
            kForegroundEvent, [this](engine::CustomEvent&) { onForeground_Callback(); });
}

void cShopManager::onExit() {
    trackingOnExit();
    if (m_foregroundListener) {
        engine::Director::instance().eventDispatcher().removeListener(m_foregroundListener.get());
        m_foregroundListener = nullptr;
    }
    cState::onExit();
    isOpenningVideoTab = false;
    if (isInterrupt) isInterrupt = false;
}

void cShopManager::touchEvent(engine::Widget* sender, engine::TouchEventType type) {
    if (!CanStart() || type != engine::TouchEventType::Ended || !sender) return;
    playClickSound();
    const std::string& name = sender->name();
    if (name == "btnClose") {
        // The owner may drop the shop when it hears the event.
        keepUntilFrameEnd(this);
        engine::Director::instance().eventDispatcher().dispatchCustom(EVENT_SHOP_CLOSED);
        Hide(nullptr);
    } else if (name == "btnTab_1" || name == "btnTab_2") {
        changeTab(TAB_VIDEO_COINS);
    } else if (name == "btnTab_4") {
        changeTab(TAB_ITEMS);
    }
}

void cShopManager::changeTab(int tab) {
    if (tab == m_currentTab) return;
    m_currentTab = tab;
    showTab(tab);
    trackingTabChange();
}

void cShopManager::changeTab(int tab, int item) {
    changeTab(tab);
    if (m_itemTab) m_itemTab->scrollToItem(item);
}

void cShopManager::showTab(int tab) {
    for (auto& [number, panel] : m_tabs) panel->setVisible(number == tab);
    const int marker = markerButtonOf(tab);
    for (int i = 0; i < TAB_BUTTONS; ++i) {
        if (!m_tabButtons[i]) continue;
        if (engine::Widget* arrow = engine::findChildWidgetByName(m_tabButtons[i], "arrow"))
            arrow->setVisible(i == marker);
    }
}

bool cShopManager::onBackkeyReleased() {
    if (m_isBackKeyBlocked) return true;
    if (m_notice && m_notice->parent()) {
        playClickSound();
        m_notice->Hide(nullptr);
        return true;
    }
    if (!parent()) return false;
    // Still showing or already hiding: the key is the shop's, and waits for nothing.
    if (!CanStart()) return true;
    playClickSound();
    closeShop();
    return true;
}

void cShopManager::closeShop() {
    keepUntilFrameEnd(this);
    Hide(nullptr);
}

void cShopManager::onForeground_Callback() {
    m_isBackKeyBlocked = true;
    stopActionsByTag(kBackKeyBlockAction);
    engine::Action* block =
        engine::Sequence::create(engine::DelayTime::create(BACK_KEY_BLOCK_SECONDS),
                                 engine::CallFunc::create([this] { doneBackKeyPressDelayTime(); }));
    block->setTag(kBackKeyBlockAction);
    run(block);
}

// --- the item tab ------------------------------------------------------------------------------

void cShopManager::handleShopItemTab(cTabItemShop* panel, int code) {
    cSoundManagement::GetInstance()->stopAllEffectsSounds();
    playClickSound();
    if (code != cTabItemShop::CODE_BUY) return;
    cTabItemShop* tab = panel ? panel : m_itemTab;
    if (!tab) return;
    const int item = tab->getCurrentSelectedItem();
    engine::Log::debug(kTag, "hackyhack: buy items - selected id -  %d", item);
    if (item < 0 || item >= NUM_ITEMS || isShopItemLocked(item)) {
        engine::Log::error(kTag, "item %d is not for sale; nothing is bought", item);
        return;
    }
    const int price = shopPackPrice(item);
    if (m_currentCoin < price) {
        changeTab(TAB_VIDEO_COINS);
        return;
    }
    // All of it within this frame: the store commits the coins and the stock
    // together at its end, so a kill leaves the purchase whole or not at all.
    const int before = m_items_number[item];
    changeCurrentCoin(-price);
    tab->updateInstockInfo(before, ITEM_IN_PACK[item]);
    tab->playEffect();
    m_items_number[item] += ITEM_IN_PACK[item];
    RMS_Save(RMS_COIN);
    RMS_Save(RMS_ITEMS);
    if (m_coinLabel) showAnimChangingCoin(m_coinLabel, COIN_COUNT_SECONDS);
    if (currentState == STATE_GAME_PLAY || currentState == STATE_ENDLESS) {
        if (StateGamePlay* level = StateGamePlay::getInstance()) level->showLabelNumberItem();
    } else if (currentState == STATE_MINIGAME_ZOMBIE) {
        if (StateMinigameZombie* puzzle = StateMinigameZombie::GetInstance())
            puzzle->SetMaterialBrain(m_items_number[SHOP_ITEM_BRAIN]);
    }
    if (m_buySuccessCallback) {
        BuySuccessCallback callback = m_buySuccessCallback;
        callback(this);
    }
    TrackingManager::logEvent("Buy Item", "Item Shop", ITEM_NAME_BUY[item], 0);
}

// --- the video tab -----------------------------------------------------------------------------

void cShopManager::handleVideoTab(cState*, int code) {
    playClickSound();
    switch (code) {
        case cTabVideoCoins::CODE_CLOSE:
            if (parent() && CanStart()) closeShop();
            return;
        case CODE_NO_VIDEO_NOTICE:
            if (m_notice)
                m_notice->show(this, cDialogNotice::TYPE_NO_REWARDED_VIDEO, cDialogNotice::BUTTONS_CLOSE,
                               NOTICE_Z);
            return;
        case CODE_VIDEO_1:
        case CODE_VIDEO_2:
            break;
        default:
            return;
    }
    LifetimeToken::Watch shop = m_lifetime.watch();
    AdmobChartboost::shared()->playRewardedVideo(VIDEO_COINS, [this, shop](int result) {
        if (shop.alive()) {
            rewardedVideoCallback1(result);
            return;
        }
        // The shop is gone: the coins are still the player's; there is nothing to show them on.
        if (result != -1) changeCurrentCoin(result, false);
    });
}

void cShopManager::rewardedVideoCallback1(int result) {
    if (result == -1) {
        // A notice over a shop that is closed would greet the player the next time it opens.
        if (parent()) handleVideoTab(nullptr, CODE_NO_VIDEO_NOTICE);
        return;
    }
    changeCurrentCoin(result, false);
    if (m_coinLabel) showAnimChangingCoin(m_coinLabel, COIN_COUNT_SECONDS);
}

// --- analytics -----------------------------------------------------------------------------------

void cShopManager::trackingTabChange() const {
    const char* place = placeName();
    if (!place) return;
    const char* tab = m_currentTab == TAB_ITEMS ? "Item" : "Video Coins";
    TrackingManager::logScreen(std::string("Shop ") + tab + " At " + place);
}

void cShopManager::trackingOnExit() const {
    const char* place = placeName();
    if (!place) return;
    TrackingManager::logScreen(std::string("Back To ") + place + " From Shop");
}
