/*
 * Runs the shop layer: its rewarded videos, its closing and the back key. A video's result comes
 * back through a callback that pays the coins first and touches the shop only if it still exists.
 * Closing takes the layer off its parent and then tells the opener through m_onClose.
 */
#include "game/meta/cShopManager.h"

#include "core/GameHelpers.h"
#include "core/SoundTables.h"
#include "core/cDialogNotice.h"
#include "core/cSoundManagement.h"
#include "core/createWithInit.h"
#include "engine/log.h"
#include "platform/AdmobChartboost.h"

cShopManager* cShopManager::create() {
    return createWithInit<cShopManager>();
}

void cShopManager::handleVideoTab(engine::Node* panel, int code) {
    cSoundManagement::GetInstance()->playSound(SOUND_CLICK);
    if (code == CODE_NO_VIDEO_NOTICE) {
        if (cDialogNotice* notice = cDialogNotice::create())
            notice->show(this, cDialogNotice::TYPE_NO_REWARDED_VIDEO, cDialogNotice::BUTTONS_CLOSE, 10000);
        return;
    }
    // Both video codes lead to the same request; other codes do nothing beyond the click.
    if (code != CODE_VIDEO_1 && code != CODE_VIDEO_2) return;
    // The callback may run after the shop is freed, so it carries this watch and asks it before
    // calling a method through the captured pointer.
    LifetimeToken::Watch shop = m_lifetime.watch();
    AdmobChartboost::shared()->playRewardedVideo(VIDEO_COINS, [this, shop](int result) {
        // The coins are the player's even when the shop has been closed and freed.
        if (result != -1) changeCurrentCoin(result, false);
        if (shop.alive()) rewardedVideoCallback1(result);
    });
}

void cShopManager::rewardedVideoCallback1(int result) {
    if (result == -1) {
        // A result of -1 comes back through the notice branch, which leaves the panel unread, so
        // null will do.
        handleVideoTab(nullptr, CODE_NO_VIDEO_NOTICE);
        return;
    }
    // The coins are already added by now; this only animates the label.
    if (m_coinLabel) showAnimChangingCoin(m_coinLabel, 0.5);
}

void cShopManager::changeTab(int tab, int item) {
    engine::Log::debug("cShopManager", "tab %d, item %d asked for; the shop has no tabs yet", tab, item);
}

void cShopManager::close() {
    // Makes a second close do nothing, so m_onClose is not called twice for one showing.
    if (!parent()) return;
    // The callback may release the opener's last hold on the shop.
    const engine::RefPtr<cShopManager> self(this);
    removeFromParent();
    if (m_onClose) m_onClose(this);
}

bool cShopManager::onBackkeyReleased() {
    // A shop that is not on screen reports the key as not handled.
    if (!parent()) return false;
    cSoundManagement::GetInstance()->playSound(SOUND_CLICK);
    close();
    return true;
}

void cShopManager::onEnter() {
    engine::Layer::onEnter();
    isOpenningVideoTab = true;
}

void cShopManager::onExit() {
    isOpenningVideoTab = false;
    engine::Layer::onExit();
}
