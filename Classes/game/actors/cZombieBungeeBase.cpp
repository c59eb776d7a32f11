#include "game/actors/cZombieBungeeBase.h"

#include "core/SoundTables.h"
#include "core/cSoundManagement.h"
#include "engine/anim/armature.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/LawnArmature.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/ZombieTables.h"
#include "game/actors/cBullet.h"

namespace {

constexpr int kAnimBungee = 24;  // "animZombie_Bungee"
constexpr float kFeetX0 = 255.f;
// The carried picture's own turn, in the engine's degrees: a hair off upright,
// so it hangs from the hands of the skeleton's upright "body" bone.
constexpr float kCarriedRotation = 1.5707964f;
constexpr int kCarriedZ = 100;

}  // namespace

// Column 3 gives 255 + 65 * 3 = 450.
float cZombieBungeeBase::feetXAbove(int col) {
    return kFeetX0 + CELL_WIDTH * static_cast<float>(col);
}

void cZombieBungeeBase::createArmature(bool isFlag) {
    m_body = createLawnArmature(kAnimBungee);
    wearParts(false, false);
    m_biteWait = true;
    cZombie::createArmature(isFlag);
    // Waiting is entered last because it runs waitAbove(), which may hang a picture on m_body and
    // so needs the body to exist.
    setState(STATE_BUNGEE_WAIT);
}

void cZombieBungeeBase::setState(int state) {
    if (state == m_state) return;
    if (state == STATE_KILLED || state == STATE_RUN_OVER || state == STATE_BURNT)
        cSoundManagement::GetInstance()->playSound(SOUND_ZOMBIE_FALLING);
    cZombie::setState(state);
    // The hooks run after the base has stored the new state, since a hook may change it again, as
    // leave() does.
    if (state == STATE_BUNGEE_WAIT)
        waitAbove();
    else if (state == STATE_BUNGEE_DROP)
        comeDown();
}

void cZombieBungeeBase::update() {
    cZombie::update();
    if (m_state == STATE_BUNGEE_WAIT) {
        m_hangTimer -= m_game_speed;
        if (m_hangTimer < 1) setState(STATE_BUNGEE_DROP);
    } else if (m_state == STATE_BUNGEE_RISE) {
        // From y 735 it takes 98 steps of 2 to pass 930, at 931, and the next update removes the
        // bungee.
        if (m_posY < TOP_Y)
            m_posY += RISE_STEP;
        else
            leave();
    }
    placeBody();
}

bool cZombieBungeeBase::isComplete(engine::MovementEventType type) {
    return type == engine::MovementEventType::Complete;
}

void cZombieBungeeBase::leave() {
    // Set ahead of the state change, so that code run by the removal can already tell this from a
    // defeat.
    m_leftUnharmed = true;
    setState(STATE_REMOVED);
}

void cZombieBungeeBase::dropOn(float y, int movement) {
    cSoundManagement::GetInstance()->playSound(SOUND_BUNGEE);
    m_posX = feetXAbove(m_col);
    m_posY = y;
    placeBody();
    playBody(movement);
}

engine::Bone* cZombieBungeeBase::hangFromHands(engine::Node* picture) {
    if (!m_body || !picture) return nullptr;
    engine::Bone* bone = engine::Bone::create("plant");
    bone->setRotation(kCarriedRotation);
    bone->addDisplay(picture);
    bone->changeDisplay(0);
    bone->setIgnoresMovement(true);
    bone->setLocalZOrder(kCarriedZ);
    if (!m_body->addBone(bone, "body")) return nullptr;
    return bone;
}

bool cZombieBungeeBase::isCollide(cBullet* bullet) {
    // The lane is compared before the box, so a bullet of another lane passes even where it
    // crosses the hanging body.
    if (!bullet || bullet->m_row != m_lane || !m_body) return false;
    const engine::Armature* look = bullet->getArmature();
    const engine::Vec2 at = look ? look->position() : engine::Vec2(bullet->m_posX, bullet->m_posY);
    return m_body->boundingBox().contains(at);
}

void cZombieBungeeBase::boom(int strength) {
    // Only 0 and 1 are used here as an index into DAME_BOOM; other strengths, and a bungee already
    // dead, go to the base.
    if (strength < 0 || strength > 1 || isDeadandRemove()) return cZombie::boom(strength);
    m_health -= DAME_BOOM[strength];
    if (m_health < 1) {
        m_isBlasted = true;
        setState(STATE_KILLED);
    }
}
