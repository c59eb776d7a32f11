#include "game/actors/cSun.h"

#include "core/SoundTables.h"
#include "core/cSoundManagement.h"
#include "engine/actions.h"
#include "engine/anim/armature.h"
#include "game/actors/BoardServices.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/LawnArmature.h"
#include "game/actors/Pickup.h"
#include "social/ScoreManager.h"

namespace {
constexpr int kAnimSun = 19;  // "animSun"

// Serves as a divisor for action times and as the fall per frame, so it is kept at 1 or more.
float speed() {
    return static_cast<float>(m_game_speed > 0 ? m_game_speed : 1);
}
}  // namespace

cSun* cSun::create(int x, int y, int type) {
    auto* sun = new cSun(x, y, type);
    sun->autorelease();
    return sun;
}

cSun::cSun(int x, int y, int type)
    : m_posX(static_cast<float>(x)), m_posY(static_cast<float>(y)), m_type(type) {
    m_armature = createLawnArmature(kAnimSun);
    m_armature->setPosition(m_posX, m_posY);
    m_armature->animation().playByIndex(0);
    addChild(m_armature.get());
}

cSun::~cSun() {
    // The armature's actions call back into this sun.
    if (m_armature) m_armature->stopAllActions();
}

void cSun::setState(int state) {
    if (state != STATE_REMOVED &&
        (m_state == STATE_COLLECT || m_state == STATE_EXPIRE || m_state == STATE_REMOVED))
        return;
    m_state = state;
    switch (state) {
        case STATE_LAWN:
            startSpawn();
            break;
        case STATE_COLLECT: {
            if (BoardServices* board = BoardServices::current()) board->onTutorialSunCollected();
            cSoundManagement::GetInstance()->playSoundMulti(SOUND_MONEY, SOUND_MONEY_TURNS);
            m_armature->stopAllActions();
            m_armature->run(pickupFlight(
                PICKUP_FLIGHT_SECONDS / speed(), engine::Vec2(COLLECT_X, COLLECT_Y),
                [this] { onFinishSunIncrease(); }, [this] { onFinishMoveEat(); }));
            break;
        }
        case STATE_EXPIRE:
            m_armature->run(
                engine::Sequence::create(engine::FadeTo::create(EXPIRE_SECONDS, 0),
                                         engine::CallFunc::create([this] { onFinishAutoRemove(); })));
            break;
        default:
            break;
    }
}

void cSun::startSpawn() {
    if (m_type == TYPE_FROM_PLANT) {
        const float r1 = lawnRandomMinus1To1();
        const float r2 = lawnRandomMinus1To1();
        const float r3 = lawnRandomMinus1To1();
        const engine::Vec2 landing(static_cast<float>(static_cast<int>(m_posX + r1 * 50)),
                                   static_cast<float>(static_cast<int>(m_posY - r2 * 10)));
        const float height = static_cast<float>(static_cast<int>(70 + r3 * 10));
        const float seconds = (m_fastJump ? JUMP_SECONDS / 2 : JUMP_SECONDS) / speed();
        m_armature->run(engine::JumpTo::create(seconds, landing, height, 1));
    } else {
        // It falls in update().
        const BoardServices* board = BoardServices::current();
        m_landingY =
            board && board->isInTutorial() ? TUTORIAL_LANDING_Y : static_cast<int>(100 + lawnRandom() * 100);
    }
}

void cSun::update() {
    if (m_lifeFrames < LIFE_FRAMES) ++m_lifeFrames;
    BoardServices* board = BoardServices::current();
    if (m_lifeFrames == LIFE_FRAMES) {
        // Once only; a sun that comes of age while the tutorial waits for a sun to be touched stays.
        if (m_state == STATE_LAWN && !(board && board->isTutorialWaitingForSun())) setState(STATE_EXPIRE);
        m_lifeFrames = LIFE_FRAMES + 1;
    }
    if (m_state == STATE_LAWN && m_type == TYPE_FROM_SKY && m_armature->positionY() > m_landingY)
        m_armature->setPositionY(m_armature->positionY() - speed());
    if (board && m_armature->positionY() < TUTORIAL_STEP_Y) board->onTutorialSunLow();
}

void cSun::onFinishSunIncrease() {
    m_scoreSun += SUN_VALUE;
    ScoreManager::getInstance()->StarCollected();
    m_isSubmitScore = true;
    if (BoardServices* board = BoardServices::current()) board->updateColorButtonBuy();
}

void cSun::onFinishMoveEat() {
    setState(STATE_REMOVED);
}

void cSun::onFinishAutoRemove() {
    setState(STATE_REMOVED);
}
