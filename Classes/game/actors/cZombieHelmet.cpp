/*
 * Dresses zombies in a helmet and wears that helmet down. Display numbers come from a HelmetLook,
 * which look() supplies, so one set of methods serves both helmets, and putOnHelmet can also dress
 * a zombie of another class. An accepted hit advances the shield stage; changeShield then shows
 * the first worn look, the second, and at last hides the helmet bone and throws a loose helmet
 * sprite.
 */
#include "game/actors/cZombieHelmet.h"

#include "core/SoundTables.h"
#include "core/cSoundManagement.h"
#include "engine/anim/armature.h"
#include "engine/sprite.h"
#include "game/actors/LawnArmature.h"

// The values follow HelmetLook's field order. The hat goes from display 2 to 0 and then 1, while
// of the costume only "Body" wears, from 1 to 2 and then 3.
const HelmetLook BUCKET_LOOK = {
    2,
    {{"Body", 1},
     {"Uper_arm_left", 1},
     {"Uper_arm_right", 1},
     {"Uper_leg_left", 1},
     {"Uper_leg_right", 1},
     {"Coast", 1}},
    false,
    0,
    1,
    {{"Body", 2}},
    {{"Body", 3}},
    "zombie/Zombie0/zombie0_bucket_1.png",
};

// The hat goes from display 5 to 3 and then 4. Body, upper arms and upper legs wear with it,
// "Body" from 4 to 5 and then 6; the feet and "Coast" are in neither stage list and keep their
// first display.
const HelmetLook POT_LOOK = {
    5,
    {{"Body", 4},
     {"Uper_arm_left", 2},
     {"Uper_arm_right", 2},
     {"Foot_left", 1},
     {"Foot_right", 1},
     {"Uper_leg_left", 2},
     {"Uper_leg_right", 2},
     {"Coast", 2}},
    true,
    3,
    4,
    {{"Body", 5}, {"Uper_arm_left", 3}, {"Uper_arm_right", 3}, {"Uper_leg_left", 3}, {"Uper_leg_right", 3}},
    {{"Body", 6}, {"Uper_arm_left", 4}, {"Uper_arm_right", 4}, {"Uper_leg_left", 4}, {"Uper_leg_right", 4}},
    "zombie/Zombie0/zombie0_pot_2.png",
};

namespace {

constexpr int kAnimZombie = 0;
constexpr int kWalk = 0, kEat = 2, kKilled = 1, kRunOver = 9, kBurnt = 14;
// The helmet flies off from 80 px up, 40 to 79 px aside and 55 px down.
const engine::Vec2 kHelmetRise(0.f, 80.f);
constexpr float kHelmetFall = 55.f;
constexpr float kHelmetArc = 10.f;

}  // namespace

void dressBones(cZombie& zombie, const std::vector<BoneDisplay>& costume) {
    for (const BoneDisplay& part : costume) zombie.changeSkin(part.bone, part.display);
}

void putOnHelmet(cZombie& zombie, const HelmetLook& look) {
    engine::Armature* body = zombie.getBody();
    // The body must be created before this call: without one, nothing is dressed and no shield
    // bone is set.
    if (!body) return;
    // Stage 3 of changeShield hides this same bone when the helmet goes.
    zombie.m_shieldBone = body->bone("Hat");
    zombie.changeSkin("Hat", look.hat);
    dressBones(zombie, look.costume);
    if (look.hidesMask)
        if (engine::Bone* mask = body->bone("mash")) mask->setDisplayedOpacity(0);
}

void cZombieHelmet::createArmature(bool isFlag) {
    m_body = createLawnArmature(kAnimZombie);
    // Needs m_body from the line above, as putOnHelmet finds its bones there.
    putOnHelmet(*this, look());
    wearParts(true, true);
    playFirstMovement(kWalk, true);
    cZombie::createArmature(isFlag);
}

bool cZombieHelmet::getHit(int damage, int kind) {
    // A hit the base class refuses neither wears the helmet nor makes a sound.
    if (!cZombie::getHit(damage, kind)) return false;
    // Comes before the sound, so m_shieldLost is up to date and the hit that takes the helmet off
    // does not clang.
    advanceShieldStage();
    if (!m_shieldLost && kind != HIT_CARROT) cSoundManagement::GetInstance()->playSound(SOUND_SHIELD_HIT);
    return true;
}

int cZombieHelmet::movementFor(int state) const {
    return movementIn({kEat, kKilled, kRunOver, kBurnt}, state);
}

void cZombieHelmet::setState(int state) {
    // Setting the current state again must not hide the bones or enter the state a second time.
    if (state == m_state) return;
    if (state == STATE_BURNT)
        hideBones({"Body", "Uper_arm_left", "Uper_arm_right", "Uper_leg_left", "Uper_leg_right", "Coast",
                   "Foot_right", "Foot_left", "Head", "Mouth", "eyes", "Hand_left"});
    cZombie::setState(state);
}

void cZombieHelmet::changeShield(int stage) {
    const HelmetLook& helmet = look();
    switch (stage) {
        case 1:
            changeSkin("Hat", helmet.hatStage1);
            dressBones(*this, helmet.stage1);
            m_shieldStage1 = true;
            break;
        case 2:
            changeSkin("Hat", helmet.hatStage2);
            dressBones(*this, helmet.stage2);
            // Sets the first flag as well, so a zombie at stage 2 counts as past stage 1 however
            // it got there.
            m_shieldStage1 = m_shieldStage2 = true;
            break;
        case 3:
            // Stops actions still running on the bone, which could otherwise go on changing it
            // after it is hidden.
            if (m_shieldBone) m_shieldBone->stopAllActions();
            hideBone(m_shieldBone);
            dropShield();
            m_shieldStage1 = m_shieldStage2 = m_shieldLost = true;
            break;
        default:
            break;
    }
}

void cZombieHelmet::dropShield() {
    m_shieldSprite = partSprite(look().flyingHelmet);
    const int dir = drawDirection();
    // The inner cast drops the fraction to give whole pixels: a draw of 0.5 gives 40 + 20 = 60,
    // and a draw of 0.99 gives 40 + 39 = 79.
    const float aside = 40.f + static_cast<float>(static_cast<int>(lawnRandom() * 40.f));
    throwPart(m_shieldSprite.get(), kHelmetRise, engine::Vec2(aside, kHelmetFall), kHelmetArc, 2, dir);
}
