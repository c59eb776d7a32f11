/*
 * Gives the tombstone zombie its body and wears its stone down. Hits go through the base class and
 * then advance the shield stage, for which changeShield shows two worn stones and finally drops
 * it. m_shieldLost then switches walking and eating to the movements without the stone.
 */
#include "game/actors/cZombieTombStone.h"

#include "engine/actions.h"
#include "engine/anim/armature.h"
#include "game/actors/LawnArmature.h"

namespace {

constexpr int kAnimZombie = 0;
// "animZombie"'s movements with the stone, and without it.
constexpr int kStoneWalk = 4, kStoneEat = 6, kStoneLost = 5, kStoneRunOver = 13;
constexpr int kWalk = 0, kEat = 2, kKilled = 1, kBurnt = 14;
// The stone slides off: down and aside in its parent bone's space, fading, turning a little.
const engine::Vec2 kStoneSlide(37.f, 33.f);
constexpr float kStoneSlideSeconds = 0.5f;
constexpr float kStoneFadeSeconds = 0.5f;
constexpr float kStoneTurnSeconds = 1.f;
constexpr float kStoneTurnDegrees = 1.f;

}  // namespace

void cZombieTombStone::createArmature(bool isFlag) {
    m_body = createLawnArmature(kAnimZombie);
    // The stone takes the place of a helmet as the shield bone, so dropTombStone later moves this
    // bone.
    m_shieldBone = m_body->bone("Tombstone");
    changeSkin("Tombstone", 0);
    changeSkin("Hat", -1);
    wearParts(true, true);
    playFirstMovement(kStoneWalk, false);
    cZombie::createArmature(isFlag);
}

bool cZombieTombStone::getHit(int damage, int kind) {
    // A hit the base class refuses leaves the stone as it is.
    if (!cZombie::getHit(damage, kind)) return false;
    advanceShieldStage();
    return true;
}

int cZombieTombStone::walkMovement() const {
    return m_shieldLost ? kWalk : kStoneWalk;
}

int cZombieTombStone::movementFor(int state) const {
    // Only eating depends on the stone: movement 6 with it, 2 without. Being killed, run over or
    // burnt uses one movement either way.
    return movementIn({m_shieldLost ? kEat : kStoneEat, kKilled, kStoneRunOver, kBurnt}, state);
}

void cZombieTombStone::setState(int state) {
    if (state == m_state) return;
    if (state == STATE_BURNT) hideBones({"Head", "eyes", "Mouth", "Hand_left"});
    cZombie::setState(state);
}

void cZombieTombStone::changeShield(int stage) {
    switch (stage) {
        case 1:
            changeSkin("Tombstone", 1);
            m_shieldStage1 = true;
            break;
        case 2:
            changeSkin("Tombstone", 2);
            // Sets both flags, so stage 2 always includes stage 1.
            m_shieldStage1 = m_shieldStage2 = true;
            break;
        case 3:
            dropTombStone();
            // The stoneless walk goes on; an eating zombie eats on without the
            // stone (the walk would leave it biting nothing for good).
            if (m_state == STATE_EAT || m_state == STATE_EAT_BRAIN)
                playBody(kEat);
            else
                playBody(kStoneLost);
            // From here on walkMovement answers 0 instead of 4, and movementFor gives the plain
            // eating movement.
            m_shieldStage1 = m_shieldStage2 = m_shieldLost = true;
            break;
        default:
            break;
    }
}

void cZombieTombStone::dropTombStone() {
    // Comes before the bone test, so the zombie halts even when there is no stone bone to slide.
    m_speed = 0.f;
    if (!m_shieldBone) return;
    // The steps run one after another: 0.5 s of sliding, 0.5 s of fading, then setRemoveHelmet
    // after 1 s in all. The call must stay last, or the helmet would be removed before the slide
    // and fade had been seen.
    m_shieldBone->run(engine::Sequence::create(engine::MoveTo::create(kStoneSlideSeconds, kStoneSlide),
                                               engine::FadeTo::create(kStoneFadeSeconds, 0),
                                               engine::CallFunc::create([this] { setRemoveHelmet(); })));
    // A separate action, so the turn runs beside the sequence and its 1 s covers both the slide
    // and the fade.
    m_shieldBone->run(engine::RotateBy::create(kStoneTurnSeconds, kStoneTurnDegrees));
}
