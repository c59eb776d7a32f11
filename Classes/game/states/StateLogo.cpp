#include "game/states/StateLogo.h"

#include "core/DeploymentSettings.h"
#include "core/GameApplication.h"
#include "core/GameStates.h"
#include "core/LevelFiles.h"
#include "core/SaveStore.h"
#include "core/SoundTables.h"
#include "core/TrackingManager.h"
#include "core/cSoundManagement.h"
#include "core/cUtils.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/meta/cLeaderBoardEx.h"
#include "game/states/StartLevel.h"
#include "game/states/StartScreen.h"

namespace {
constexpr float kDesignWidth = 800.f;
constexpr float kDesignHeight = 480.f;
}  // namespace

void StateLogo::loadStartUpData() {
    loadStage();
    loadStageEndless();
    RMS_Load();
    // A time of 0 means that no first start is on record. The save has to be loaded before this
    // test, or each run would look like the first one and overwrite the stored time.
    if (m_lFirstRunGameTime == 0) {
        m_lFirstRunGameTime = cUtils::getTime();
        RMS_Save(RMS_FIRST_RUN);
    }
}

void StateLogo::onEnter() {
    TrackingManager::logScreen("Logo");
    engine::Layer::onEnter();

    engine::Sprite* black = engine::Sprite::create(BLACK_FILE);
    black->setScaleX(kDesignWidth);
    black->setScaleY(kDesignHeight);
    black->setAnchor(engine::Vec2(0, 0));
    addChild(black, 0);

    m_frameCounter = 0;

    m_logo = engine::Sprite::create(LOGO_FILE);
    engine::Director& director = engine::Director::instance();
    engine::Vec2 origin;
    engine::Size visible = director.designSize();
    // Without a view the logo is centred in the design size. With a visible area of 800 by 480 at
    // origin (0, 0) it lands at (400, 240).
    if (director.view()) {
        origin = director.view()->visibleOrigin();
        visible = director.view()->visibleSize();
    }
    m_logo->setPosition(engine::Vec2(origin.x + visible.width / 2, origin.y + visible.height / 2));
    addChild(m_logo.get(), 1);

    loadStartUpData();
    enableFrameUpdate();
}

void StateLogo::frameUpdate(float dt) {
    onUpdate(dt);
}

void StateLogo::onUpdate(float) {
    // Raised before the comparisons, so the first update counts as 1 and the leaderboard opens on
    // the third.
    ++m_frameCounter;
    if (m_frameCounter == FRAME_LEADERBOARD) {
        cLeaderBoardEx::getInstance()->init(DeploymentSettings::serverKey());
        RMS_Save(RMS_USER);
    } else if (m_frameCounter == FRAME_SOUNDS) {
        cSoundManagement* sound = cSoundManagement::GetInstance();
        // The path table goes in first because loadMusic() names its track by an index.
        sound->initMusicPath(MUSIC_COUNT, MUSIC_LIST);
        sound->loadAllSounds(SOUND_COUNT, SOUND_LIST);
        sound->loadMusic(MUSIC_MENU);
        for (int& slot : m_index_choose_plant) slot = -1;
        for (int& slot : m_index_choose_item) slot = -1;
    } else if (m_frameCounter >= FRAME_MAIN_MENU) {
        showNextScreen();
    }
}

void StateLogo::showNextScreen() {
    gotoNextState();
}

void StateLogo::gotoNextState() {
    if (!enterStartLevel() && !enterStartScreen()) setGameState(STATE_MAIN_MENU);
}

void StateLogo::onTouchEnded(engine::Touch*) {
    gotoNextState();
    if (m_isSkip) GameApplication::getInstance()->hideAds();
}

void StateLogo::onExit() {
    engine::Layer::onExit();
    if (m_logo) m_logo->removeFromParent(true);
    m_logo.reset();
    engine::TextureCache::instance().removeUnused();
}
