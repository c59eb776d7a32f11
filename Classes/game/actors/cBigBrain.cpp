#include "game/actors/cBigBrain.h"

#include "core/GameHelpers.h"
#include "core/MinigameGlobals.h"
#include "core/SoundTables.h"
#include "core/cSoundManagement.h"
#include "engine/actions.h"
#include "engine/anim/armature.h"
#include "engine/log.h"
#include "game/actors/LawnArmature.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/cBrain.h"

namespace {
constexpr const char* kTag = "cBigBrain";
constexpr int kAnimBrainTransformCoin = 12;
constexpr int kTransformMovement = 0;
constexpr int kFlightMovement = 1;
}  // namespace

cBigBrain::cBigBrain(int lane) : m_lane(lane) {}

cBigBrain* cBigBrain::create(int lane) {
    if (!isLaneOnBoard(lane)) {
        engine::Log::error(kTag, "no big brain for lane %d; it stands in lane %d", lane,
                           lane < 0 ? 0 : NUM_LANES - 1);
        lane = lane < 0 ? 0 : NUM_LANES - 1;
    }
    auto* brain = new cBigBrain(lane);
    brain->m_body = createBrainArmature();
    brain->m_body->animation().play("Animation1_Brain_special");
    brain->addChild(brain->m_body.get());
    brain->setCascadesOpacity(true);  // the fade reaches the look
    brain->m_coinAnim = createLawnArmature(kAnimBrainTransformCoin);
    brain->m_coinAnim->setVisible(false);
    const engine::Vec2 at(X, LANE0_Y - LANE_STEP * static_cast<float>(lane));
    brain->setPosition(at);
    brain->m_coinAnim->setPosition(at);
    brain->autorelease();
    return brain;
}

cBigBrain::~cBigBrain() {
    // The coin animation lives on the screen; it must not call a big brain that is gone.
    if (m_coinAnim) {
        m_coinAnim->animation().setMovementListener(nullptr);
        m_coinAnim->stopAllActions();
    }
}

void cBigBrain::SetHandle_DoneAnimTransform(DoneHandler handler) {
    m_handler = std::move(handler);
    m_coinAnim->animation().setMovementListener(
        [this](engine::Armature* anim, engine::MovementEventType type, const std::string& movement) {
            MovementEvent(anim, type, movement);
        });
}

void cBigBrain::update() {
    if (m_health <= 0) return;
    const int bites = m_lost_health_brain.get(m_lane);
    if (bites > 0) m_health -= m_lost_health_brain.take(m_lane);
    if (m_health >= 1) return;
    const int level = s_level_minigame_zombie;
    const bool paidBefore =
        level >= 0 && level < PUZZLE_LEVELS && s_level_brain_collected[m_lane][level];
    if (paidBefore)
        TransformToNothing();
    else
        TransformToCoin();
    if (m_goneHandler) m_goneHandler(m_lane);
}

void cBigBrain::TransformToCoin() {
    m_coinAnim->setVisible(true);
    m_coinAnim->animation().playByIndex(kTransformMovement);
    m_body->animation().play("empty");
    cSoundManagement::GetInstance()->playSound(SOUND_COIN_ADD);
}

void cBigBrain::MovementEvent(engine::Armature*, engine::MovementEventType type, const std::string&) {
    // The flight loops; only the end of the transformation starts it.
    if (type != engine::MovementEventType::Complete || m_isFlying) return;
    m_isFlying = true;
    setVisible(false);
    m_coinAnim->animation().playByIndex(kFlightMovement);
    m_coinAnim->run(engine::Sequence::create(engine::MoveTo::create(COIN_FLIGHT_SECONDS, m_labelPos),
                                             engine::CallFunc::create([this] { DoneCoinMove(); })));
}

void cBigBrain::DoneCoinMove() {
    reportDone(true);
    m_coinAnim->setVisible(false);
    cSoundManagement::GetInstance()->playSound(SOUND_COIN_ADD);
}

void cBigBrain::TransformToNothing() {
    run(engine::Sequence::create(engine::FadeOut::create(FADE_SECONDS),
                                 engine::CallFunc::create([this] { DoneNothing(); })));
}

void cBigBrain::DoneNothing() {
    reportDone(false);
}

void cBigBrain::Suicide() {
    if (m_isDone || m_isFlying) return;
    m_health = 0;
    stopAllActions();
    TransformToCoin();
    if (m_goneHandler) m_goneHandler(m_lane);
}

void cBigBrain::reportDone(bool withCoin) {
    // A lane reports once, whatever its animations do.
    if (m_isDone) return;
    m_isDone = true;
    if (m_handler) m_handler(m_lane, withCoin);
}
