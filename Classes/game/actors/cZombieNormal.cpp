/*
 * Gives the plain zombie its body and picks its movements, with a second set for the flag bearer.
 * After creation, m_isFlag decides which set walkMovement and movementFor answer from.
 */
#include "game/actors/cZombieNormal.h"

#include "engine/anim/armature.h"
#include "game/actors/LawnArmature.h"

namespace {

constexpr int kAnimZombie = 0;
// "animZombie"'s movements, plain and flag bearer's.
constexpr int kWalk = 0, kFlagWalk = 7;
constexpr int kEat = 2, kFlagEat = 12;
constexpr int kKilled = 1, kFlagKilled = 8;
constexpr int kRunOver = 9, kFlagRunOver = 10;
// Both sets share this movement, so a burnt flag bearer looks like any other.
constexpr int kBurnt = 14;

}  // namespace

void cZombieNormal::createArmature(bool isFlag) {
    m_body = createLawnArmature(kAnimZombie);
    m_shieldBone = m_body->bone("Hat");
    changeSkin("Hat", -1);
    wearParts(true, false);
    // The first walk follows the argument; later ones come from walkMovement.
    playFirstMovement(isFlag ? kFlagWalk : kWalk, true);
    cZombie::createArmature(isFlag);
}

int cZombieNormal::walkMovement() const {
    return m_isFlag ? kFlagWalk : kWalk;
}

int cZombieNormal::movementFor(int state) const {
    return m_isFlag ? movementIn({kFlagEat, kFlagKilled, kFlagRunOver, kBurnt}, state)
                    : movementIn({kEat, kKilled, kRunOver, kBurnt}, state);
}

void cZombieNormal::setState(int state) {
    if (state == m_state) return;
    // The bones are hidden before the base class enters the burnt state.
    if (state == STATE_BURNT) hideBones({"Head", "eyes", "Mouth", "Hand_left"});
    cZombie::setState(state);
}
