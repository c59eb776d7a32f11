#include "game/states/StateLoadingGameplay.h"

#include "core/GameApplication.h"
#include "core/GameHelpers.h"
#include "core/GameStates.h"
#include "core/SaveStore.h"
#include "core/SoundTables.h"
#include "core/TrackingManager.h"
#include "core/cSoundManagement.h"
#include "engine/anim/armature.h"
#include "engine/anim/armature_data_manager.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/LawnGlobals.h"
#include "game/actors/cDemoZombie.h"
#include "game/actors/cWaveManagement.h"
#include "game/actors/cZombieManager.h"
#include "game/states/LevelEnd.h"

namespace {

constexpr const char* kTag = "StateLoadingGameplay";
constexpr const char* kBlackFile = "gfx/blackDot.png";
constexpr int kVeilOpacity = 80;
constexpr int kSunLayerFrame = 1;
constexpr int kDemoZombieFrame = 39;
constexpr int kZombiePoolFrame = 20;

}  // namespace

// Decides only whether loadingResource() runs. onUpdate() names the same three states again in its
// branches, so a level state added here alone would be preloaded and then entered at 180 through
// the last branch.
bool StateLoadingGameplay::isLevelTarget(int state) {
    return state == STATE_GAME_PLAY || state == STATE_ENDLESS || state == STATE_MINIGAME_ZOMBIE;
}

// A file registered on an earlier pass is registered again, which brings back
// the sheets the entry's cache purge dropped.
void StateLoadingGameplay::preloadAnim(int id) {
    engine::ArmatureDataManager::instance().addArmatureFile(getImageFromAnim(id), getPlistFromAnim(id),
                                                            getExportFromAnim(id));
}

void StateLoadingGameplay::preloadAnimExport(int id) {
    engine::ArmatureDataManager::instance().addArmatureFile(getExportFromAnim(id));
}

void StateLoadingGameplay::onEnter() {
    TrackingManager::logScreen("Loading");
    engine::Layer::onEnter();

    // The caches are emptied before the first sprite is created here, so what this screen loads
    // for itself stays cached.
    engine::TextureCache::instance().clear();
    engine::SpriteFrameCache::instance().clear();

    if (GameApplication* app = GameApplication::getInstance()) app->showAds();
    cSoundManagement::GetInstance()->stopMusic();

    m_background = engine::Sprite::create(getBackgroundID());
    m_background->setAnchor(engine::Vec2(0, 0));
    addChild(m_background.get());

    engine::Sprite* veil = engine::Sprite::create(kBlackFile);
    veil->setScale(800.f, 480.f);
    veil->setAnchor(engine::Vec2(0, 0));
    veil->setOpacity(kVeilOpacity);
    addChild(veil, 0);

    m_frameCounter = 0;
    m_isIGM = false;

    preloadAnim(LOADING_BAR_ANIM);
    m_loadingBar = engine::Armature::create(getAnim(LOADING_BAR_ANIM));
    // Without its asset the bar is an empty armature: the screen still works.
    if (!m_loadingBar) m_loadingBar = engine::Armature::create();
    m_loadingBar->setVisible(true);
    // Movement 0 is played only if there is one: the empty armature made as a stand-by has none.
    if (m_loadingBar->animation().movementCount() > 0)
        m_loadingBar->animation().playByIndex(0, engine::LoopMode::Forever);
    m_loadingBar->setAnchor(engine::Vec2(1, 0));
    m_loadingBar->setPosition(400.f, 210.f);
    addChild(m_loadingBar.get());

    // Only the way to the main menu swaps the music on entry. Level targets do it in step 13 of
    // loadingResource(), and other targets leave the loaded tracks as they are.
    if (m_loadingTo == STATE_MAIN_MENU) {
        cSoundManagement::GetInstance()->loadMusic(MUSIC_MENU);
        cSoundManagement::GetInstance()->unloadMusic(MUSIC_LEVEL);
    }
    enableFrameUpdate();
}

void StateLoadingGameplay::loadingResource() {
    // One step runs in each update, which spreads the loading over the frames instead of stalling
    // one. onUpdate() raises the counter only at its end, so this sees the same value as the
    // branches there; 0 and everything above 13 do nothing.
    switch (m_frameCounter) {
        case 1:
            preloadAnim(0);
            break;
        case 2:
            preloadAnim(2);
            break;
        case 3:
            preloadAnim(3);
            break;
        case 4:
            preloadAnim(4);
            break;
        case 5:
            preloadAnim(5);
            break;
        case 6:
            preloadAnim(19);
            break;
        case 7:
            preloadAnim(16);
            break;
        case 8:
            preloadAnim(1);
            preloadAnimExport(29);
            break;
        case 9:
            preloadAnim(23);
            break;
        case 10:
            preloadAnim(24);
            break;
        case 11:
            // Entries 2 to 5 already had their own steps and are registered a second time here; 6
            // to 13 are new in this pass.
            for (int id = 2; id <= 13; ++id) preloadAnim(id);
            break;
        case 12:
            preloadAnimExport(22);
            break;
        case 13:
            // The menu track is released before the level track is loaded, so the two need not be
            // held together.
            cSoundManagement::GetInstance()->unloadMusic(MUSIC_MENU);
            cSoundManagement::GetInstance()->loadMusic(MUSIC_LEVEL);
            break;
        default:
            break;
    }
}

// Turns the current pass into one that leads to the main menu, with the same music swap onEnter()
// makes for that target. The counter is not reset, so the screen stays up until it reaches
// OTHER_SWITCH.
void StateLoadingGameplay::abandonLevel(const char* what, int level) {
    engine::Log::error(kTag, "%s level %d has no waves to play; back to the main menu", what, level);
    m_loadingTo = STATE_MAIN_MENU;
    cSoundManagement::GetInstance()->loadMusic(MUSIC_MENU);
    cSoundManagement::GetInstance()->unloadMusic(MUSIC_LEVEL);
}

void StateLoadingGameplay::onUpdate(float) {
    const int c = m_frameCounter;
    // The target is copied because abandonLevel() may change m_loadingTo during this update. If
    // the waves fail at counter 0, this update still finishes as a level; from counter 1 on the
    // target is the main menu, no animation step runs, and the menu is entered at 180.
    const int target = m_loadingTo;
    if (isLevelTarget(target)) loadingResource();

    if (target == STATE_GAME_PLAY || target == STATE_ENDLESS) {
        if (c == 0) {
            const bool endless = target == STATE_ENDLESS;
            cWaveManagement* waves = cWaveManagement::getInstance();
            const bool loaded =
                endless ? waves->loadLevelEndless(m_levelEndlessSave) : waves->loadLevel(m_level);
            if (!loaded)
                abandonLevel(endless ? "endless" : "classic", endless ? m_levelEndlessSave : m_level);
        } else if (c == kSunLayerFrame) {
            m_batchNodeAnimSun = engine::Layer::create();
        } else if (c == kDemoZombieFrame) {
            // The previous demo zombie is taken off its parent before the shared pointer moves on,
            // or it would remain in the old scene with nothing here referring to it.
            if (m_demo_zombie) m_demo_zombie->removeFromParent();
            m_demo_zombie = engine::makeAutoreleased<cDemoZombie>();
        } else if (c == LEVEL_SWITCH) {
            setGameState(target);
        }
    } else if (target == STATE_MINIGAME_ZOMBIE) {
        if (c == kZombiePoolFrame)
            cZombieManager::GetInstance()->PreloadZombie();
        else if (c == LEVEL_SWITCH)
            setGameState(target);
    } else if (c == OTHER_SWITCH) {
        // Valid states run from 0 to kGameStateCount - 1. The copy in target keeps the bad number,
        // which is why the call below reads m_loadingTo again.
        if (target < 0 || target >= kGameStateCount) {
            engine::Log::error(kTag, "loading target %d is no state; going to the main menu", target);
            m_loadingTo = STATE_MAIN_MENU;
        }
        setGameState(m_loadingTo);
    }
    ++m_frameCounter;
}

void StateLoadingGameplay::onExit() {
    engine::Layer::onExit();
    if (GameApplication* app = GameApplication::getInstance()) app->hideAds();
    if (m_background) m_background->removeFromParent(true);
    setEndGame(0);
    m_background.reset();
    m_loadingBar.reset();
    // The bar's armature is released above before its export file and texture are removed. The
    // next entry registers them again through preloadAnim().
    engine::ArmatureDataManager::instance().removeArmatureFile(getExportFromAnim(LOADING_BAR_ANIM));
    engine::TextureCache::instance().remove(getImageFromAnim(LOADING_BAR_ANIM));
}

void StateLoadingGameplay::cleanup() {
    engine::Layer::cleanup();
    engine::TextureCache::instance().removeUnused();
}
