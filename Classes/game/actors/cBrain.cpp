#include "game/actors/cBrain.h"

#include "core/SoundTables.h"
#include "core/cSoundManagement.h"
#include "engine/actions.h"
#include "engine/anim/armature.h"
#include "engine/anim/armature_data_manager.h"
#include "game/actors/LawnArmature.h"

namespace {
constexpr const char* kNormalMovement = "Animation1_Brain_normal";
}  // namespace

engine::Armature* createBrainArmature() {
    engine::Armature* armature = nullptr;
    if (engine::ArmatureDataManager::instance().addArmatureFile(BRAIN_ANIM_FILE))
        armature = engine::Armature::create("animBrain");
    return armature ? armature : engine::Armature::create();
}

cBrain* cBrain::create(engine::Vec2 position) {
    auto* brain = new cBrain();
    brain->m_body = createBrainArmature();
    brain->m_body->animation().play(kNormalMovement);
    brain->setContentSize(engine::Size(TOUCH_SIZE, TOUCH_SIZE));
    brain->m_body->setPosition(TOUCH_SIZE / 2, TOUCH_SIZE / 2);
    brain->addChild(brain->m_body.get());
    brain->setAnchor(engine::Vec2(0.5f, 0.5f));
    brain->setPosition(position);
    brain->autorelease();
    return brain;
}

bool cBrain::CheckHit(engine::Vec2 point) {
    if (!m_isLanded || m_isCollecting) return false;
    const engine::Vec2 at = position();
    const engine::Rect box(at.x - TOUCH_SIZE / 2, at.y - TOUCH_SIZE / 2, TOUCH_SIZE, TOUCH_SIZE);
    if (!box.contains(point)) return false;
    Collect();
    return true;
}

void cBrain::Collect() {
    if (m_isCollecting) return;
    m_isCollecting = true;
    stopAllActions();
    run(engine::Sequence::create(
        engine::EaseExponentialOut::create(engine::MoveTo::create(COLLECT_SECONDS, m_labelPos)),
        engine::CallFunc::create([this] { EndCollect(); })));
    cSoundManagement::GetInstance()->playSoundMulti(SOUND_MONEY, SOUND_MONEY_TURNS);
}

void cBrain::startAt(engine::Vec2 point) {
    stopAllActions();
    setPosition(point);
    setVisible(true);
    m_isCollecting = false;
    m_isLanded = false;
}

void cBrain::StartBorn(engine::Vec2 point) {
    startAt(point);
    const engine::Vec2 offset(JUMP_SPREAD * lawnRandomMinus1To1(), JUMP_SPREAD * lawnRandomMinus1To1());
    const float height = JUMP_HEIGHT + JUMP_HEIGHT_EXTRA * lawnRandom();
    run(engine::Sequence::create(engine::JumpBy::create(JUMP_SECONDS, offset, height, 1),
                                 engine::CallFunc::create([this] { EndJump(); })));
}

void cBrain::StartBornAutoCollect(engine::Vec2 point, float delay) {
    startAt(point);
    // The pickup flies under the straight line to the counter.
    const float height = -(JUMP_HEIGHT + JUMP_HEIGHT_EXTRA * lawnRandom());
    // Collecting from the start: a pickup on its way cannot be tapped.
    m_isCollecting = true;
    run(engine::Sequence::create(engine::DelayTime::create(delay),
                                 engine::JumpTo::create(AUTO_COLLECT_SECONDS, m_labelPos, height, 1),
                                 engine::CallFunc::create([this] { EndCollect(); })));
}

void cBrain::EndJump() {
    m_isLanded = true;
    run(engine::Sequence::create(engine::DelayTime::create(SELF_COLLECT_SECONDS),
                                 engine::CallFunc::create([this] { Collect(); })));
}

void cBrain::EndCollect() {
    setVisible(false);
    m_isLanded = false;
    if (m_onArrival) m_onArrival(BRAIN_VALUE);
}
