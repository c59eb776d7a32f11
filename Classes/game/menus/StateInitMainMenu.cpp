#include "game/menus/StateInitMainMenu.h"

#include "core/GameHelpers.h"
#include "core/GameStates.h"
#include "core/SaveStore.h"
#include "core/SoundTables.h"
#include "core/TrackingManager.h"
#include "core/cSoundManagement.h"
#include "core/igp/cIGPFeatures.h"
#include "core/igp/cIGPTop.h"
#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "engine/ui/scene_node.h"
#include "engine/ui/scene_reader.h"
#include "engine/ui/timeline_manager.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/menus/MenuButtons.h"
#include "game/menus/MenuScene.h"
#include "game/meta/cMailBox.h"
#include "social/cAutoUpdate.h"
#include "game/meta/cShopManager.h"
#include "platform/AppManager.h"


namespace {
constexpr const char* kTag = "StateInitMainMenu";
constexpr int kPresetNewVersion = 1;
constexpr int kPresetCloseOnly = 8;
constexpr int kPresetRewardFail = 9;
constexpr int kPresetRewardConnect = 12;
constexpr int kPresetRestored = 13;

// The buttons of the shared layout this menu answers; the others would do
// nothing here and are hidden.
constexpr const char* kAnsweredButtons[] = {"btnPlay", "btnPuzzle", "btnSetting", "btnLike"};

void hideUnansweredButtons(engine::Node* root) {
    auto* widget = dynamic_cast<engine::Widget*>(root);
    if (widget && widget->isKind(engine::WidgetKind::Button)) {
        bool answered = false;
        for (const char* name : kAnsweredButtons) answered |= widget->name() == name;
        if (!answered) widget->setVisible(false);
        return;
    }
    for (engine::Node* child : root->children()) hideUnansweredButtons(child);
}

const engine::Vec2 kCrossPromotionShift(-130, 0);

bool isNewVersion() {
    return cAutoUpdate::GetInstance()->isNewVersion();
}
}  // namespace

// --- entry -------------------------------------------------------------------------------

void StateInitMainMenu::onEnter() {
    for (int i = 0; i < ENTRY_STEPS; ++i) {
        const EntryStep step = static_cast<EntryStep>(i);
        onEntryStep(step);
        runEntryStep(step);
        if (step == EntryStep::LoadScene && !m_sceneNode) {
            engine::Log::error(kTag, "the home menu cannot be built without %s", MenuScene::SCENE_FILE);
            return;
        }
    }
}

void StateInitMainMenu::runEntryStep(EntryStep step) {
    switch (step) {
        case EntryStep::EnterLayer:
            // The screen builds its scene itself: no layout of its own to localise or show.
            engine::Layer::onEnter();
            m_gameMode = GAME_MODE_CLASSIC;
            break;
        case EntryStep::Background:
            m_background = MenuScene::addBackground(this);
            m_isSuggestOpen = false;
            break;
        case EntryStep::LoadScene:
            m_sceneNode = engine::SceneReader::load(MenuScene::SCENE_FILE);
            if (m_sceneNode) addChild(m_sceneNode.get(), 0);
            break;
        case EntryStep::MainWidget:
            m_mainWidget = MenuScene::layoutOf(m_sceneNode.get(), MenuScene::TAG_MAIN_WIDGET);
            cUtils::registerTouchHandle(m_mainWidget, [this](engine::Widget* s, engine::TouchEventType t) {
                touchEvent(s, t);
            });
            if (m_mainWidget) hideUnansweredButtons(m_mainWidget);
            break;
        case EntryStep::CoinLabel:
            m_coinLabel = MenuScene::find(m_mainWidget, "lbCoin");
            showCoins();
            break;
        case EntryStep::SettingsPanel:
            m_settings.setUp(MenuScene::layoutOf(m_sceneNode.get(), MenuScene::TAG_SETTINGS_WIDGET),
                             [this](engine::Widget* s, engine::TouchEventType t) { touchEvent(s, t); });
            break;
        case EntryStep::CrossPromotion:
            m_igpTop = cIGPTop::create();
            // Its corner is where the coins are; it stands just left of them.
            m_igpTop->setPosition(kCrossPromotionShift);
            if (m_mainWidget) m_mainWidget->addChild(m_igpTop.get(), 99999);
            break;
        case EntryStep::MenuTimelines:
            engine::TimelineManager::instance().play(m_mainWidget, MenuScene::MAIN_LAYOUT, "show",
                                                     [this] { setPlayingAction(); });
            break;
        case EntryStep::Music:
            if (!cSoundManagement::GetInstance()->isMusicPlaying())
                cSoundManagement::GetInstance()->playMusic(MUSIC_MENU);
            break;
        case EntryStep::ScheduleFrame:
            enableFrameUpdate();
            break;
        case EntryStep::TouchOn:
            // The widgets take their touches themselves; the layer needs no switch of its own.
            engine::Log::debug(kTag, "deblog");
            break;
        case EntryStep::LanguageBoxes:
            m_settings.setUpLanguageBoxes();
            break;
        case EntryStep::ConfirmDialog:
            m_confirmDialog = cDialogConfirm::create();
            break;
        case EntryStep::PromotionDialog:
            m_promotionDialog = cDialogPromotion::create();
            if (m_promotionDialog) {
                m_promotionDialog->initCallBack(this, &StateInitMainMenu::onPromotionSuccess,
                                                &StateInitMainMenu::onPromotionError);
                m_promotionDialog->setHandle([this](int code) { handleConfirmPromotion(code); });
            }
            break;
        case EntryStep::NewVersionQuestion:
            if (isNewVersion()) showConfirm(kPresetNewVersion, [this](int a) { handleUpdateNewVersion(a); });
            break;
        case EntryStep::Shop:
            m_shop = cShopManager::create();
            if (m_shop)
                m_shop->m_buySuccessCallback = [this](cShopManager* sender) { onShopConfirmedBuySuccess(sender); };
            break;
        case EntryStep::BackKey:
            m_keyboardListener = cUtils::registerKeyboardListener(
                this, &engine::Director::instance().eventDispatcher(), [this](int key) { onKeyReleased(key); });
            break;
        case EntryStep::FeaturedGames:
            m_igpFeatures = cIGPFeatures::create(cUtils::getCurrentLanguage());
            if (m_igpFeatures) m_igpFeatures->SetCallback([this](int code) { Callback_IGPFeatures(code); });
            m_settings.setFeaturedGames(m_igpFeatures.get());
            break;
        case EntryStep::FetchMail:
            cMailBox::GetInstance()->getMailBox();
            break;
        case EntryStep::Count:
            break;
    }
}

void StateInitMainMenu::showCoins() {
    MenuScene::showNumber(m_coinLabel, m_currentCoin);
}

void StateInitMainMenu::attach(engine::Node* dialog, int z) {
    if (!dialog) return;
    if (dialog->parent()) dialog->removeFromParent(false);
    addChild(dialog, z);
}

void StateInitMainMenu::showConfirm(int preset, std::function<void(int)> handle, int z) {
    if (!m_confirmDialog) return;
    m_confirmDialog->setTypeDialog(preset);
    m_confirmDialog->setHandle(std::move(handle));
    m_confirmDialog->setVisible(true);
    attach(m_confirmDialog.get(), z);
}

// --- the router -------------------------------------------------------------------------

void StateInitMainMenu::touchEvent(engine::Widget* sender, engine::TouchEventType type) {
    if (!sender || type != engine::TouchEventType::Ended) return;
    const std::string name = sender->name();
    routeButton(name);
}

void StateInitMainMenu::routeButton(const std::string& name) {
    if (name == "btnPlay") {
        m_game_speed = 1;
        playClickSound();
        setGameState(STATE_MAIN_MENU);
    } else if (name == "btnSetting") {
        engine::Log::debug(kTag, "hackyhack: btnSetting");
        m_settings.open();
    } else if (name == "btnClose") {
        m_settings.close();
    } else if (name == "btnLike") {
        playClickSound();
        AppManager::shared()->likeFacebookPage();
        MenuButtons::report("Like Fanpage");
    } else if (name == "btnBack") {
        playClickSound();
        m_isSuggestOpen = false;
        engine::TimelineManager::instance().play(MenuScene::SUGGESTION_LAYOUT, "getOut",
                                                 [this] { setVisibleSuggest(); });
        TrackingManager::logEvent("MainMenu", "Suggestion", "OK", 0);
    } else if (name == "btnOK") {
        MenuButtons::cancelSuggestion();
    } else if (name == "btnRating") {
        // The home menu's rating link plays no click.
        engine::Log::debug(kTag, "hackyhack: btnRating");
        AppManager::shared()->rateMe();
        MenuButtons::report("rating");
    } else if (name == "btnFanpage") {
        playClickSound();
        AppManager::shared()->likeFacebookPage();
        MenuButtons::report("Like Fanpage");
    } else if (name == "btnCommunity") {
        MenuButtons::openCommunity();
    } else if (name == "btnPuzzle") {
        MenuButtons::openPuzzle(
            [this](int preset, std::function<void(int)> h) { showConfirm(preset, std::move(h)); });
    } else if (name == "btnResetData") {
        // Above every other dialog of the menu.
        MenuButtons::askResetData(
            [this](int preset, std::function<void(int)> h) {
                showConfirm(preset, std::move(h), RESET_QUESTION_Z);
            },
            [this](int a) { handleResetData(a); });
    } else if (name == "btnPromotionCode") {
        playClickSound();
        openCodeDialog(cDialogPromotion::TYPE_PROMOTION);
    } else if (name == "btnRestore") {
        engine::Log::debug(kTag, "hackyhack: btnRestore");
        playClickSound();
        openCodeDialog(cDialogPromotion::TYPE_RESTORE);
    }
}

void StateInitMainMenu::openCodeDialog(int type) {
    if (!m_promotionDialog) return;
    if (type == cDialogPromotion::TYPE_RESTORE)
        m_promotionDialog->initCallBackRestore(this, &StateInitMainMenu::onRestoreSuccess,
                                               &StateInitMainMenu::onRestoreError);
    else
        m_promotionDialog->initCallBack(this, &StateInitMainMenu::onPromotionSuccess,
                                        &StateInitMainMenu::onPromotionError);
    m_promotionDialog->setHandle([this](int code) { handleConfirmPromotion(code); });
    m_promotionDialog->setType(type);
    attach(m_promotionDialog.get());
}

// --- the back key -----------------------------------------------------------------------

void StateInitMainMenu::onKeyReleased(int keyCode) {
    if (keyCode != engine::kKeyBack) return;
    // A code being sent holds the screen until its answer or error comes.
    if (m_promotionDialog && m_promotionDialog->isRequesting()) return;
    if (m_isSuggestOpen) {
        m_isSuggestOpen = false;
        engine::TimelineManager::instance().play(MenuScene::SUGGESTION_LAYOUT, "getOut",
                                                 [this] { setVisibleSuggest(); });
        playClickSound();
        return;
    }
    if (m_promotionDialog && m_promotionDialog->parent()) {
        playClickSound();
        m_promotionDialog->Hide([] {});
        return;
    }
    if (m_confirmDialog && m_confirmDialog->parent()) {
        playClickSound();
        m_confirmDialog->Hide([] {});
        return;
    }
    if (m_settings.isOpen()) {
        m_settings.close();
        return;
    }
    if (m_shop && m_shop->parent() && m_shop->onBackkeyReleased()) return;
    playClickSound();
    ShowIGPFeatures(!(m_igpFeatures && m_igpFeatures->parent()));
}

void StateInitMainMenu::ShowIGPFeatures(bool show) {
    MenuButtons::showFeaturedGames(this, m_igpFeatures.get(), show);
}

void StateInitMainMenu::Callback_IGPFeatures(int code) {
    MenuButtons::answerFeaturedGames(code);
}

// --- answers ------------------------------------------------------------------------------

void StateInitMainMenu::setPlayingAction() {
    MenuButtons::playButtonTimeline(m_mainWidget);
}

void StateInitMainMenu::handleInfoUnlock(int answer) {
    MenuButtons::answerNotice(answer);
}

void StateInitMainMenu::handleResetData(int answer) {
    MenuButtons::answerResetData(answer);
}

void StateInitMainMenu::handleUpdateNewVersion(int) {
    // Either answer closes the question: declining an update is no reason to leave the game.
    playClickSound();
}

void StateInitMainMenu::onShopConfirmedBuySuccess(engine::Node*) {
    MenuButtons::animateCoins(m_coinLabel, m_shop.get());
}

void StateInitMainMenu::handleConfirmPromotion(int) {
    playClickSound();
}

void StateInitMainMenu::handleClosePromotion(int) {
    playClickSound();
}

void StateInitMainMenu::onPromotionSuccess(int coins) {
    // The amount comes from outside: nothing below 0 is taken, and the sum stops at the largest int.
    if (coins > 0) m_currentCoin = MenuScene::addCoins(m_currentCoin, coins);
    showCoins();
    RMS_Save(RMS_COIN);
    showConfirm(kPresetCloseOnly, [this](int a) { handleClosePromotion(a); });
}

void StateInitMainMenu::onPromotionError(int code) {
    if (code == cDialogPromotion::ERROR_EMPTY_CODE) {
        showConfirm(kPresetCloseOnly, [this](int a) { handleClosePromotion(a); });
        m_confirmDialog->setText(cUtils::getText("TXT_GIFT_CODE_EMPTY"));
        return;
    }
    showConfirm(code == 0 ? kPresetRewardFail : kPresetRewardConnect, [this](int a) { handleClosePromotion(a); });
}

void StateInitMainMenu::onRestoreError(int code) {
    onPromotionError(code);
}

void StateInitMainMenu::onRestoreSuccess(const char*, const char* userName, int level, int coins) {
    const std::string text = MenuButtons::applyRestore(m_mainWidget, m_coinLabel, userName, level, coins);
    showConfirm(kPresetRestored, [this](int a) { handleClosePromotion(a); });
    m_confirmDialog->setText(text);
}

// --- exit ---------------------------------------------------------------------------------

void StateInitMainMenu::onExit() {
    engine::Layer::onExit();
    engine::TimelineManager::instance().stopAll();
    m_shop.reset();
    m_confirmDialog.reset();
    m_promotionDialog.reset();
    if (m_igpTop) m_igpTop->removeFromParent(true);
    m_igpTop.reset();
    if (m_background) m_background->removeFromParent(true);
    m_background.reset();
    if (m_sceneNode) {
        m_sceneNode->removeAllChildren();
        m_sceneNode->removeFromParent(true);
    }
    m_sceneNode.reset();
    m_mainWidget = m_coinLabel = nullptr;
    m_igpFeatures.reset();
    m_settings = SettingsPanel();
    engine::TextureCache::instance().clear();
    engine::SpriteFrameCache::instance().clear();
}
