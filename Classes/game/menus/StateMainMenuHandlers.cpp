// The main menu's handlers: the answers of the dialogs it opens, the badges,
// the per-frame thank-you check, the video reward, the shop's hooks, the back
// key and the exit.

#include "core/GameHelpers.h"
#include "core/GameStates.h"
#include "core/SaveStore.h"
#include "core/cDialogConfirm.h"
#include "core/cDialogFreeCoin.h"
#include "core/cDialogNotice.h"
#include "core/cSoundManagement.h"
#include "core/cUserProfiles.h"
#include "core/igp/cIGPFeatures.h"
#include "core/igp/cIGPTop.h"
#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "engine/ui/timeline_manager.h"
#include "engine/ui/widget_search.h"
#include "game/menus/MenuButtons.h"
#include "game/menus/MenuScene.h"
#include "game/meta/GiftReward.h"
#include "game/meta/cLaboratory.h"
#include "game/meta/cMailBox.h"
#include "game/menus/StateMainMenu.h"
#include "game/meta/cShopManager.h"
#include "game/states/cDialogContinueEndless.h"
#include "platform/AppManager.h"


namespace {
constexpr const char* kTag = "StateMainMenu";
constexpr int kPresetCloseOnly = 8;
constexpr int kPresetRewardFail = 9;
constexpr int kPresetRewardConnect = 12;
constexpr int kPresetRestored = 13;
constexpr int kPresetLaboratoryTutorial = 14;
constexpr int kPresetContinuePrice = 16;
constexpr int kPresetThankRate = 20;
constexpr int kPresetThankLike = 21;
// Codes of the laboratory's handle.
constexpr int kLaboratoryClosed = 0;
constexpr int kLaboratoryTutorial = 2;

using MenuButtons::report;

// The laboratory has a recipe the player can pay for.
bool canMixRawItems() {
    const int eye = m_raw_items_number[0], brain = m_raw_items_number[1], heart = m_raw_items_number[2];
    return eye >= 5 || brain >= 5 || (eye >= 3 && brain >= 3) || (brain >= 4 && heart >= 4) ||
           (eye >= 5 && heart >= 5) || (eye >= 3 && brain >= 3 && heart >= 3);
}

}  // namespace

// --- the endless continue offer -----------------------------------------------------------

void StateMainMenu::handleContinueEndless(int answer) {
    playClickSound();
    switch (answer) {
        case cDialogContinueEndless::ANSWER_NEW_GAME:
            m_levelEndlessSave = 1;
            enterEndless(true);
            report("playEndlessNew");
            break;
        case cDialogContinueEndless::ANSWER_CONTINUE_FREE:
            enterEndless(false);
            report("playEndlessContinue");
            break;
        case cDialogContinueEndless::ANSWER_CONTINUE_PAID:
            showConfirm(kPresetContinuePrice, [this](int a) { handleConfirmEndless(a); });
            break;
        default:
            break;
    }
}

void StateMainMenu::handleConfirmEndless(int answer) {
    if (answer != cDialogConfirm::ANSWER_YES) {
        if (answer == cDialogConfirm::ANSWER_NO) playClickSound();
        return;
    }
    playClickSound();
    // Read again now: it may be lower than what the question showed, and is 0 after the deadline.
    const int64_t price = cDialogConfirm::getContinueEndlessPrice();
    if (price == 0) {
        enterEndless(false);
        return;
    }
    // A balance that equals the price pays it.
    if (m_currentCoin >= price) {
        m_currentCoin -= static_cast<int>(price);
        RMS_Save(RMS_COIN);
        enterEndless(false);
        report("playEndlessContinueBuy");
        return;
    }
    report("playEndlessContinueBuyNotMoney");
    initShop();
}

// --- mail and rewards ---------------------------------------------------------------------

void StateMainMenu::onClaimGiftSuccess(const std::string& text) {
    if (grantGiftReward(text)) showCoins();
    checkMailBoxNotify();
}

void StateMainMenu::onReadSuccess(const std::string&) {
    checkMailBoxNotify();
}

void StateMainMenu::onCallBackGetMail(int) {
    checkMailBoxNotify();
}

// --- the laboratory and the badges ---------------------------------------------------------

void StateMainMenu::handleCloseLaboratory(int code) {
    playClickSound();
    if (code == kLaboratoryClosed) {
        checkShowLaboratoryNotify();
        cLaboratory::saveExchanges();
        showCoins();
    } else if (code == kLaboratoryTutorial) {
        showConfirm(kPresetLaboratoryTutorial, [this](int a) { handleInfoUnlock(a); });
    }
}

void StateMainMenu::checkShowLaboratoryNotify() {
    engine::Widget* lab = mainChild("btnLaboratory");
    if (!lab) return;
    if (!m_isEatRawItem) lab->setVisible(false);
    if (engine::Widget* badge = engine::findWidgetByName(lab, "iconNotification")) badge->setVisible(canMixRawItems());
}

void StateMainMenu::checkMailBoxNotify() {
    engine::Widget* mailbox = mainChild("btnMailbox");
    if (engine::Widget* badge = mailbox ? engine::findWidgetByName(mailbox, "iconNotification") : nullptr)
        badge->setVisible(cMailBox::GetInstance()->isHaveNewMail());
}

// --- every frame, the rating answer, the video -------------------------------------------

void StateMainMenu::onUpdate(float) {
    if (!isInterrupt) return;
    if (m_isThankLikePending && !m_isGlobal) {
        showConfirm(kPresetThankLike, [this](int a) { handleInfoUnlock(a); });
        m_isThankLikePending = false;
        isInterrupt = false;
    }
    if (m_isThankRatePending && !m_isGlobal) {
        showConfirm(kPresetThankRate, [this](int a) { handleInfoUnlock(a); });
        m_isThankRatePending = false;
        isInterrupt = false;
    }
}

void StateMainMenu::handleAskingRating(int answer) {
    if (answer == cDialogConfirm::ANSWER_YES) {
        AppManager::shared()->rateMe();
        engine::Log::debug(kTag, "hackyhack: button_yes");
    } else if (answer == cDialogConfirm::ANSWER_NO) {
        engine::Log::debug(kTag, "hackyhack: button_no");
    }
}

void StateMainMenu::rewardedVideoCallback1(int amount) {
    if (amount == -1) {
        engine::Log::debug(kTag, "hackyhack: show video is not available");
        if (cDialogNotice* notice = cDialogNotice::create())
            notice->show(this, cDialogNotice::TYPE_NO_REWARDED_VIDEO, cDialogNotice::BUTTONS_CLOSE, DIALOG_Z);
        return;
    }
    engine::Log::debug(kTag, "hackyhack: changeCurrentCoin");
    changeCurrentCoin(amount, false);
    if (m_coinLabel) showAnimChangingCoin(m_coinLabel, 0.5);
    if (m_shop && m_shop->getCurrentCoinText()) showAnimChangingCoin(m_shop->getCurrentCoinText(), 0.5);
}

// --- the shop ------------------------------------------------------------------------------

cShopManager* StateMainMenu::initShop() {
    if (m_shop) return m_shop;
    m_shop = cShopManager::create();
    if (!m_shop) return nullptr;
    m_shop->m_buySuccessCallback = [this](cShopManager* sender) { onShopConfirmedBuySuccess(sender); };
    m_shop->setOnHiddenEvent([this](cState*) { onShopClosed(); });
    // The scene graph owns it; the menu forgets it when it closes.
    addChild(m_shop, SHOP_Z);
    return m_shop;
}

void StateMainMenu::onShopClosed() {
    m_shop = nullptr;
    showCoins();
}

void StateMainMenu::onShopConfirmedBuySuccess(engine::Node*) {
    MenuButtons::animateCoins(m_coinLabel, m_shop);
}

// --- the back key and the featured games -------------------------------------------------

void StateMainMenu::onKeyReleased(int keyCode) {
    if (keyCode != engine::kKeyBack) return;
    if (m_isSuggestOpen) {
        m_isSuggestOpen = false;
        engine::TimelineManager::instance().play(MenuScene::SUGGESTION_LAYOUT, "getOut",
                                                 [this] { setVisibleSuggest(); });
        playClickSound();
        return;
    }
    if (m_settings.isOpen()) {
        m_settings.close();
        return;
    }
    if (m_shop && m_shop->parent() && m_shop->onBackkeyReleased()) return;
    if (m_igpFeatures && m_igpFeatures->parent()) {
        playClickSound();
        ShowIGPFeatures(false);
        return;
    }
    playClickSound();
    MenuScene::endApplication();
}

void StateMainMenu::ShowIGPFeatures(bool show) {
    MenuButtons::showFeaturedGames(this, m_igpFeatures.get(), show);
}

void StateMainMenu::Callback_IGPFeatures(int code) {
    MenuButtons::answerFeaturedGames(code);
}

// --- other answers ----------------------------------------------------------------------

void StateMainMenu::handleInfoUnlock(int answer) {
    MenuButtons::answerNotice(answer);
}

void StateMainMenu::handleResetData(int answer) {
    // Unlike the home menu, the main menu shows the cups it has forgotten.
    if (MenuButtons::answerResetData(answer)) MenuScene::showNumber(mainChild("lbTotalCup"), 0);
}

void StateMainMenu::handleFreeCoin(int) {
    playClickSound();
}

void StateMainMenu::handleUpdateNewVersion(int) {
    playClickSound();
}

void StateMainMenu::setPlayingAction() {
    MenuButtons::playButtonTimeline(m_mainWidget);
}

// --- handlers no control of this screen reaches -------------------------------------------

void StateMainMenu::handleDialogInfo(int) {
    playClickSound();
}

void StateMainMenu::getIntoGamePlay() {
    engine::TimelineManager::instance().stop(m_mainWidget, MenuScene::MAIN_LAYOUT, "btnPlay");
}

void StateMainMenu::handleConfirmTouchResetLB(int answer) {
    if (answer == cDialogConfirm::ANSWER_YES) {
        RMS_setBoolValue(RMS_FLAG_LEADERBOARD_RESET, true);
        const int reward = cDialogConfirm::getRewardForRank(cUserProfiles::getInstance()->getRank());
        RMS_Save(RMS_USER);
        m_levelSave = 1;
        RMS_Save(RMS_LEVEL);
        m_currentCoin = MenuScene::addCoins(m_currentCoin, reward);
        RMS_Save(RMS_COIN);
        showCoins();
        RMS_setBoolValue(RMS_FLAG_RESET_INFO, true);
        RMS_Save(RMS_FLAGS);
    } else if (answer == cDialogConfirm::ANSWER_NO) {
        RMS_setBoolValue(RMS_FLAG_RESET_INFO, false);
        RMS_Save(RMS_FLAGS);
    }
}

void StateMainMenu::onPromotionSuccess(int) {
    // No control of this screen opens a code dialog, so there is no answer to read.
    showConfirm(kPresetCloseOnly, [this](int a) { handleClosePromotion(a); });
}

void StateMainMenu::onPromotionError(int code) {
    cDialogConfirm* dialog = cDialogConfirm::create();
    if (!dialog) return;
    const char* key = "TXT_GIFT_CODE_USE_CODE_EX";
    if (code == 6 || code == 9 || code == kPresetRewardConnect) key = "TXT_REWARD_CONNECT";
    if (code == 10) key = "TXT_GIFT_CODE_EMPTY";
    if (code == 111) key = "TXT_GIFT_CODE_EXIST";
    if (code == 112) key = "TXT_GIFT_CODE_CODE_USED";
    if (code == 117) key = "TXT_GIFT_CODE_INVALID";
    dialog->setTypeDialog(kPresetCloseOnly);
    dialog->setText(cUtils::getText(key));
    dialog->setHandle([this](int a) { handleClosePromotion(a); });
    addChild(dialog, DIALOG_Z);
}

void StateMainMenu::onRestoreSuccess(const char*, const char* userName, int level, int coins) {
    const std::string text = MenuButtons::applyRestore(m_mainWidget, m_coinLabel, userName, level, coins);
    cDialogConfirm* dialog = cDialogConfirm::create();
    if (!dialog) return;
    dialog->setTypeDialog(kPresetRestored);
    dialog->setText(text);
    dialog->setHandle([this](int a) { handleClosePromotion(a); });
    addChild(dialog, DIALOG_Z);
}

void StateMainMenu::onRestoreError(int code) {
    showConfirm(code == 0 ? kPresetRewardFail : kPresetRewardConnect, [this](int a) { handleClosePromotion(a); });
}

void StateMainMenu::handleConfirmPromotion(int) {
    playClickSound();
}

void StateMainMenu::handleClosePromotion(int) {
    playClickSound();
}

void StateMainMenu::handleAdcolony(int answer) {
    playClickSound();
    if (answer == cDialogConfirm::ANSWER_YES) {
        playClickSound();
        engine::Log::debug("aaaaa", "Show Video");
    }
}

// --- exit ---------------------------------------------------------------------------------

void StateMainMenu::onExit() {
    engine::Layer::onExit();
    engine::TimelineManager::instance().stopAll();
    m_freeCoinDialog.reset();
    m_mailBoxDialog.reset();
    if (m_igpTop) m_igpTop->removeFromParent(true);
    m_igpTop.reset();
    if (m_background) m_background->removeFromParent(true);
    m_background.reset();
    if (m_sceneNode) {
        m_sceneNode->removeAllChildren();
        m_sceneNode->removeFromParent(true);
    }
    m_sceneNode.reset();
    m_mainWidget = m_coinLabel = m_btnFacebookConnect = m_btnFacebookLogout = nullptr;
    m_igpFeatures.reset();
    m_settings = SettingsPanel();
    engine::TextureCache::instance().clear();
    engine::SpriteFrameCache::instance().clear();
    if (m_shopClosedListener) engine::Director::instance().eventDispatcher().removeListener(m_shopClosedListener);
    m_shopClosedListener = nullptr;
    m_shop = nullptr;
}
