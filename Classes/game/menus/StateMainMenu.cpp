// The main menu: its entry and the router of its buttons. What the dialogs'
// answers, the back key and the shop's hooks do is in StateMainMenuHandlers.cpp.

#include "game/menus/StateMainMenu.h"

#include "core/DeploymentSettings.h"
#include "core/GameApplication.h"
#include "core/GameHelpers.h"
#include "core/GameStates.h"
#include "core/MessageAlert.h"
#include "core/SaveStore.h"
#include "core/SoundTables.h"
#include "core/TrackingManager.h"
#include "core/cDialogConfirm.h"
#include "core/cDialogFreeCoin.h"
#include "core/cSoundManagement.h"
#include "core/igp/cIGPFeatures.h"
#include "core/igp/cIGPTop.h"
#include "engine/actions/move.h"
#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scene_node.h"
#include "engine/ui/scene_reader.h"
#include "engine/ui/timeline_manager.h"
#include "engine/ui/widget_search.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/menus/MenuButtons.h"
#include "game/menus/MenuScene.h"
#include "game/meta/LivesCounter.h"
#include "game/meta/cLaboratory.h"
#include "game/meta/cMailBox.h"
#include "game/meta/cMailBoxDialog.h"
#include "game/meta/cShopManager.h"
#include "social/LivesBox.h"
#include "social/cAutoUpdate.h"
#include "game/states/EndlessRun.h"
#include "game/states/cDialogContinueEndless.h"
#include "platform/AdmobChartboost.h"
#include "platform/AppManager.h"
#include "social/FacebookManager.h"
#include "social/LivesManager.h"
#include "social/ScoreManager.h"


namespace {
constexpr const char* kTag = "StateMainMenu";
// Confirm presets the router opens.
constexpr int kPresetEndlessLocked = 15;
constexpr int kPresetNewVersion = 1;
constexpr int kPresetAskRating = 24;
constexpr int kPresetNoLives = 27;
// The place both social buttons share in the main widget.
const engine::Vec2 kSocialButtonPlace(409, 38);

using MenuButtons::report;

bool isNewVersion() {
    return cAutoUpdate::GetInstance()->isNewVersion();
}
}  // namespace

bool StateMainMenu::s_openSettingsAtEntry = false;

StateMainMenu::StateMainMenu() = default;
StateMainMenu::~StateMainMenu() = default;

engine::Widget* StateMainMenu::mainChild(const char* name) const {
    return MenuScene::find(m_mainWidget, name);
}

// --- entry -------------------------------------------------------------------------------

void StateMainMenu::onEnter() {
    for (int i = 0; i < ENTRY_STEPS; ++i) {
        const EntryStep step = static_cast<EntryStep>(i);
        onEntryStep(step);
        runEntryStep(step);
        if (step == EntryStep::LoadScene && !m_sceneNode) {
            engine::Log::error(kTag, "the main menu cannot be built without %s", MenuScene::SCENE_FILE);
            return;
        }
    }
    if (s_openSettingsAtEntry) {
        s_openSettingsAtEntry = false;
        m_settings.open();
    }
}

void StateMainMenu::runEntryStep(EntryStep step) {
    switch (step) {
        case EntryStep::EnterLayer:
            engine::Layer::onEnter();
            m_gameMode = GAME_MODE_CLASSIC;
            TrackingManager::logScreen("Main Menu");
            break;
        case EntryStep::Background:
            m_isThankLikePending = m_isThankRatePending = false;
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
            break;
        case EntryStep::CupCount:
            MenuScene::showCups(m_mainWidget);
            break;
        case EntryStep::CoinLabel:
            m_coinLabel = mainChild("lbCoin");
            showCoins();
            break;
        case EntryStep::HideGiftCode:
            if (m_isGlobal)
                if (engine::Widget* gift = mainChild("btnGiftCode")) gift->setVisible(false);
            break;
        case EntryStep::FreeCoinDialog:
            m_freeCoinDialog = cDialogFreeCoin::create();
            if (m_freeCoinDialog)
                m_freeCoinDialog->setHandle([this](cDialogFreeCoin*, int answer) { handleFreeCoin(answer); });
            break;
        case EntryStep::SettingsPanel:
            if (m_settings.setUp(MenuScene::layoutOf(m_sceneNode.get(), MenuScene::TAG_SETTINGS_WIDGET),
                                 [this](engine::Widget* s, engine::TouchEventType t) { touchEvent(s, t); })) {
                if (engine::Widget* update = engine::findWidgetByName(m_settings.widget(), "btnUpdate"))
                    update->setVisible(isNewVersion());
            }
            break;
        case EntryStep::SettingsTimelines:
            // Set by the panel's set-up, for the panel this entry loaded.
            break;
        case EntryStep::CrossPromotion:
            m_igpTop = cIGPTop::create();
            addChild(m_igpTop.get(), 99999);
            m_igpTop->setVisible(false);
            break;
        case EntryStep::MenuTimelines:
            engine::TimelineManager::instance().play(m_mainWidget, MenuScene::MAIN_LAYOUT, "show",
                                                     [this] { setPlayingAction(); });
            break;
        case EntryStep::Music:
            if (!cSoundManagement::GetInstance()->isMusicPlaying())
                cSoundManagement::GetInstance()->playMusic(MUSIC_MENU);
            break;
        case EntryStep::TouchOn:
            // The widgets take their touches themselves; the layer needs no switch of its own.
            break;
        case EntryStep::LanguageBoxes:
            engine::Log::debug(kTag, "deblog %i", cUtils::LANGUAGE_COUNT);
            m_settings.setUpLanguageBoxes();
            // Built and kept; no control of this screen shows it.
            m_mailBoxDialog = cMailBoxDialog::create();
            if (m_mailBoxDialog) {
                m_mailBoxDialog->setHandle([this](std::string reward) { onClaimGiftSuccess(reward); });
                m_mailBoxDialog->setHandleRead([this](std::string text) { onReadSuccess(text); });
            }
            break;
        case EntryStep::NewVersionQuestion:
            if (isNewVersion())
                showConfirm(kPresetNewVersion, [this](int answer) { handleUpdateNewVersion(answer); });
            break;
        case EntryStep::FetchMail: {
            // The list may come after the menu is gone.
            LifetimeToken::Watch menu = m_lifetime.watch();
            cMailBox::GetInstance()->getMailBox([this, menu](int code) {
                if (menu.alive()) onCallBackGetMail(code);
            });
            break;
        }
        case EntryStep::ScheduleFrame:
            enableFrameUpdate();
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
        case EntryStep::Badges:
            checkShowLaboratoryNotify();
            checkMailBoxNotify();
            break;
        case EntryStep::VideoOffer:
            if (engine::Widget* video = mainChild("btnAdColony")) video->setVisible(true);
            break;
        case EntryStep::EntryCount:
            m_userPlayGame += 1;
            engine::Log::debug(kTag, "hackyhack: m_userPlayGame: %d", m_userPlayGame);
            RMS_Save(RMS_USER_PLAY_GAME);
            if (m_userPlayGame % RATING_EVERY == 0)
                showConfirm(kPresetAskRating, [this](int answer) { handleAskingRating(answer); });
            break;
        case EntryStep::SocialButtons: {
            auto makeButton = [this](const char* normal, const char* pressed, const char* name) {
                engine::Button* button = engine::Button::create(normal, pressed, "");
                button->setName(name);
                button->setPosition(kSocialButtonPlace);
                button->setTouchCallback(
                    [this](engine::Widget* s, engine::TouchEventType t) { touchEvent(s, t); });
                if (m_mainWidget) m_mainWidget->addChild(button);
                return button;
            };
            m_btnFacebookConnect = makeButton("features/facebook_connect.png",
                                              "features/facebook_connect_pressed.png", "btnFacebookConnect");
            m_btnFacebookLogout = makeButton("features/facebook_logout.png", "features/facebook_logout_pressed.png",
                                             "btnFacebookLogout");
            showSocialButtons(FacebookManager::getInstance()->isLoggedIn());
            break;
        }
        case EntryStep::SlideButtons: {
            if (!m_mainWidget) break;
            engine::Node* group = engine::Node::create();
            m_mainWidget->addChild(group);
            for (const char* name : {"btnPlay", "btnPuzzle", "btnEndless", "btnShop"}) {
                engine::Widget* button = engine::findWidgetByName(m_mainWidget, name);
                if (!button) continue;
                // Kept alive and running: its own timelines go on in the group.
                engine::RefPtr<engine::Widget> keep(button);
                button->removeFromParent(false);
                group->addChild(button);
            }
            group->run(engine::MoveBy::create(SLIDE_SECONDS, engine::Vec2(0, SLIDE_UP)));
            break;
        }
        case EntryStep::LivesWidgets:
            addLivesWidgets();
            break;
        case EntryStep::ShopClosedListener:
            m_shopClosedListener = engine::Director::instance().eventDispatcher().addCustomListener(
                "SHOP_CLOSED", [this](engine::CustomEvent&) { onShopClosed(); });
            break;
        case EntryStep::Count:
            break;
    }
}

void StateMainMenu::addLivesWidgets() {
    engine::Widget* cups = mainChild("lbTotalCup");
    engine::Node* panel = cups ? cups->parent() : nullptr;
    if (!panel) return;
    // Beside the cups, in the panel that holds them.
    const float x = panel->contentSize().width + LIVES_GAP;
    LivesCounter* lives = LivesCounter::create("features/lives_panel.png", "features/lives_panel.png");
    if (!lives) return;
    lives->setName("LivesCounter");
    lives->setAnchor(engine::Vec2(0, 0.5f));
    lives->setPosition(x, lives->contentSize().height / 1.6f);
    panel->addChild(lives);
    if (LivesBox* inbox = LivesBox::create("features/message_panel.png", "features/message_panel.png")) {
        inbox->setAnchor(engine::Vec2(0, 0.5f));
        inbox->setPosition(x + lives->contentSize().width + LIVES_GAP, inbox->contentSize().height / 2);
        panel->addChild(inbox);
    }
}

void StateMainMenu::showCoins() {
    MenuScene::showNumber(m_coinLabel, m_currentCoin);
}

void StateMainMenu::showConfirm(int preset, std::function<void(int)> handler) {
    cDialogConfirm* dialog = cDialogConfirm::create();
    if (!dialog) return;
    dialog->setTypeDialog(preset);
    if (handler) dialog->setHandle(std::move(handler));
    addChild(dialog, DIALOG_Z);
}

void StateMainMenu::showSocialButtons(bool signedIn) {
    if (m_btnFacebookConnect) m_btnFacebookConnect->setVisible(!signedIn);
    if (m_btnFacebookLogout) m_btnFacebookLogout->setVisible(signedIn);
}

// --- the router -------------------------------------------------------------------------

void StateMainMenu::touchEvent(engine::Widget* sender, engine::TouchEventType type) {
    if (!sender || type != engine::TouchEventType::Ended) return;
    // A copy: the action may replace the screen that holds the button.
    const std::string name = sender->name();
    routeButton(name);
}

void StateMainMenu::routeButton(const std::string& name) {
    if (name == "btnPlay") {
        m_game_speed = 1;
        m_gameMode = GAME_MODE_CLASSIC;
        playClickSound();
        setGameState(STATE_LEVEL_SELECT);
        report("play");
    } else if (name == "btnFacebookConnect") {
        signIn();
    } else if (name == "btnFacebookLogout") {
        signOut();
    } else if (name == "btnEndless") {
        playClickSound();
        m_game_speed = 1;
        startEndless();
        report("playEndless");
    } else if (name == "btnLeaderBoard") {
        playClickSound();
        engine::Log::debug(kTag, "hackyhack: btn leaderboard clicked");
        AppManager::shared()->showLeaderBoard();
        report("LeaderBoard");
    } else if (name == "btnSetting") {
        m_settings.open();
    } else if (name == "btnClose") {
        m_settings.close();
    } else if (name == "btnLike") {
        playClickSound();
        AppManager::shared()->likeFacebookPage();
        likeReward();
        report("Like Fanpage");
    } else if (name == "btnBack") {
        playClickSound();
        setGameState(STATE_INIT_MAIN_MENU);
    } else if (name == "btnOK") {
        MenuButtons::cancelSuggestion();
    } else if (name == "btnRating") {
        // Here the click follows the host call, as on "btnFanpage".
        engine::Log::debug(kTag, "hackyhack: btnRating");
        AppManager::shared()->rateMe();
        playClickSound();
        report("rating");
    } else if (name == "btnFanpage") {
        AppManager::shared()->likeFacebookPage();
        playClickSound();
        report("Like Fanpage");
    } else if (name == "btnCommunity") {
        MenuButtons::openCommunity();
    } else if (name == "btnPuzzle") {
        MenuButtons::openPuzzle(
            [this](int preset, std::function<void(int)> h) { showConfirm(preset, std::move(h)); });
    } else if (name == "btnShop") {
        playClickSound();
        if (cShopManager* shop = initShop()) shop->changeTab(3, -1);
    } else if (name == "btnResetData") {
        MenuButtons::askResetData(
            [this](int preset, std::function<void(int)> h) { showConfirm(preset, std::move(h)); },
            [this](int answer) { handleResetData(answer); });
    } else if (name == "btnGiftCode" || name == "btnRestore") {
        playClickSound();
    } else if (name == "btnLaboratory") {
        cLaboratory* lab = cLaboratory::create();
        if (lab) lab->setHandle([this](int code) { handleCloseLaboratory(code); });
        playClickSound();
        // Over the scene, below the dialogs.
        if (lab) addChild(lab);
    } else if (name == "btnMailbox") {
        engine::Log::debug(kTag, "hackyhack: announcement");
        AppManager::shared()->openUrl(DeploymentSettings::get(PRIVACY_POLICY_SETTING));
    } else if (name == "btnUpdate") {
        GameApplication::getInstance()->openLink(cAutoUpdate::GetInstance()->getUpdateLink().c_str());
    } else if (name == "btnAdColony") {
        TrackingManager::logEvent("Video Ads", "Click", "Main Menu", 0);
        engine::Log::debug(kTag, "hackyhack: btnAdColony");
        showVideoOffer();
    }
}

void StateMainMenu::startEndless() {
    if (m_levelSave < ENDLESS_LEVEL) {
        showConfirm(kPresetEndlessLocked, [this](int answer) { handleInfoUnlock(answer); });
        return;
    }
    if (LivesManager::getInstance()->getLives() <= 0) {
        showConfirm(kPresetNoLives, nullptr);
        return;
    }
    // Below the save level every run starts fresh, whatever was saved.
    if (m_levelSave < ENDLESS_SAVE_LEVEL) m_levelEndlessSave = 1;
    if (m_levelEndlessSave == 1) {
        // A fresh run finds nothing of an older one, whatever the save still holds.
        enterEndless(true);
        return;
    }
    cDialogContinueEndless* offer = cDialogContinueEndless::create();
    if (!offer) return;
    offer->setHandle([this](int answer) { handleContinueEndless(answer); });
    offer->show(this);
}

void StateMainMenu::enterEndless(bool resetBoard) {
    m_isResetEndless = resetBoard;
    m_gameMode = GAME_MODE_CLASSIC;
    setGameStateWithLoading(STATE_ENDLESS);
}

void StateMainMenu::likeReward() {
    if (RMS_getBoolValue(RMS_FLAG_FANPAGE_LIKED)) return;
    // The flag and the coins reach the save in one frame, so one commit.
    RMS_setBoolValue(RMS_FLAG_FANPAGE_LIKED, true);
    RMS_Save(RMS_FLAGS);
    m_currentCoin = MenuScene::addCoins(m_currentCoin, LIKE_REWARD);
    showCoins();
    RMS_Save(RMS_COIN);
    m_isThankLikePending = true;
}

void StateMainMenu::signIn() {
    LifetimeToken::Watch menu = m_lifetime.watch();
    FacebookManager::getInstance()->LoginAndGetName(
        [this, menu](bool success, const std::string&, const std::string& userName) {
            if (menu.alive()) showSocialButtons(success);
            engine::KeyValueStore::instance().setString("USER_NAME", userName);
            FacebookManager* social = FacebookManager::getInstance();
            social->GetRequests();
            if (social->isLoggedIn()) social->GetUserProfilePicture(social->GetUserID(), true);
            social->GetFriends([](bool ok) {
                if (ok) ScoreManager::getInstance()->LoadScores([](bool) {});
            });
        });
}

void StateMainMenu::signOut() {
    LifetimeToken::Watch menu = m_lifetime.watch();
    FacebookManager::getInstance()->Logout([this, menu](bool success) {
        if (menu.alive()) showSocialButtons(!success);
    });
}

void StateMainMenu::showVideoOffer() {
    LifetimeToken::Watch menu = m_lifetime.watch();
    auto watch = [this, menu] {
        AdmobChartboost::shared()->playRewardedVideo(VIDEO_REWARD, [this, menu](int amount) {
            if (menu.alive())
                rewardedVideoCallback1(amount);
            else if (amount != -1)
                changeCurrentCoin(amount, false);  // the coins are the player's even when the menu is gone
        });
    };
    MessageAlert* alert =
        MessageAlert::create("Watch Video Ads and obtain 1000 coins?", true, "Watch", watch, "", nullptr);
    if (alert) alert->show(this, ALERT_Z);
}
