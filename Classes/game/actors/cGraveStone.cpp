/*
 * Runs a grave stone that pops up after a random delay, marks its cell each update and wears down
 * through its looks under damage. Bullets and the hammer share hitStone(), the one place where
 * health and look change. For the hammer, setRemove() starts a strike, the movement listener notes
 * its completion in m_hammerStruck, and the next update() deals the damage and starts another
 * strike.
 */
#include "game/actors/cGraveStone.h"

#include "core/SoundTables.h"
#include "core/cSoundManagement.h"
#include "engine/actions.h"
#include "engine/anim/armature.h"
#include "engine/log.h"
#include "game/actors/LawnArmature.h"
#include "game/actors/LawnBoard.h"

namespace {
constexpr const char* kTag = "cGraveStone";
constexpr int kAnimGrave = 10;   // "animGraveStone": movements 0, 1, 2 are the looks
constexpr int kAnimHammer = 11;  // "animHammer": movement 0 is a strike
constexpr int kMoveStrike = 0;
const engine::Color3 kHitTint(155, 155, 155);
}  // namespace

cGraveStone* cGraveStone::create(int row, int col) {
    if (!isCellOnBoard(row, col)) {
        engine::Log::error(kTag, "no grave on (row %d, column %d), off the board", row, col);
        return nullptr;
    }
    auto* grave = new cGraveStone(row, col);
    grave->autorelease();
    return grave;
}

cGraveStone::cGraveStone(int row, int col) : m_col(col), m_row(row) {
    const engine::Vec2 centre = cellCentre(engine::Vec2(static_cast<float>(col), static_cast<float>(row)));
    m_posX = static_cast<int>(centre.x);
    m_posY = static_cast<int>(centre.y);

    m_armature = createLawnArmature(kAnimGrave);
    m_armature->setPosition(static_cast<float>(m_posX), static_cast<float>(m_posY));
    m_armature->setVisible(false);
    addChild(m_armature.get());
    // The graves of a level pop up at different moments.
    run(engine::Sequence::create(engine::DelayTime::create(lawnRandom() * SHOW_DELAY_SECONDS),
                                 engine::CallFunc::create([this] { showAnimGrave(); })));

    m_hammer = createLawnArmature(kAnimHammer);
    m_hammer->setPosition(static_cast<float>(m_posX), static_cast<float>(m_posY) + HAMMER_RISE);
    m_hammer->animation().playByIndex(kMoveStrike);
    m_hammer->setVisible(false);
    m_hammer->animation().setMovementListener(
        [this](engine::Armature*, engine::MovementEventType type, const std::string&) {
            // The constructor already plays a strike on the hidden hammer, so a completion counts
            // only after setRemove().
            if (type == engine::MovementEventType::Complete && m_isRemoving) m_hammerStruck = true;
        });
    addChild(m_hammer.get());
}

cGraveStone::~cGraveStone() {
    // Its actions and the hammer's listener call back into this grave.
    stopAllActions();
    if (m_hammer) m_hammer->animation().setMovementListener(nullptr);
}

void cGraveStone::showAnimGrave() {
    // Bullets may have hit it before it popped up: it shows the look it has.
    if (m_look == LOOK_DESTROYED) return;
    m_armature->setVisible(true);
    // The look's value is also the index of its movement, so a grave cracked while hidden appears
    // cracked.
    m_armature->animation().playByIndex(m_look);
}

void cGraveStone::update() {
    if (m_isRemoving && m_hammerStruck && m_look != LOOK_DESTROYED) {
        m_hammerStruck = false;
        cSoundManagement::GetInstance()->playSound(SOUND_GRAVESTONE_BREAK);
        m_hammer->animation().playByIndex(kMoveStrike);
        hitStone(HAMMER_DAMAGE);
    }
    // The marks do not depend on the look: a destroyed grave would go on marking its cell for as
    // long as it is updated.
    m_enemy_in_lane.set(m_row, m_col, true);
    m_balloon_in_lane.set(m_row, m_col, true);
    if (m_hitFlash > 0) {
        --m_hitFlash;
        // The count starts at 15, so the tint is cleared on the 14th update after the last hit; a
        // new hit starts the count again.
        if (m_hitFlash == 1) m_armature->setColor(engine::Color3::white());
    }
}

// Health may drop past several thresholds at once, but the look follows one step a hit: a hit of
// 300 leaves health at -50 and the stone only cracked. Four hammer strikes break a fresh grave:
// 250 falls to 167, still whole, then to 84, cracked, to 1, broken, and to -82, destroyed.
void cGraveStone::hitStone(int damage) {
    cSoundManagement* sound = cSoundManagement::GetInstance();
    sound->playSound(SOUND_PLASTIC_HIT);
    m_health -= damage;
    m_armature->setColor(kHitTint);
    // The look is tested first, so one hit never goes more than one step.
    if (m_look == LOOK_WHOLE && m_health <= CRACK_HEALTH) {
        sound->playSound(SOUND_GRAVESTONE_BREAK);
        m_look = LOOK_CRACKED;
        m_armature->animation().playByIndex(LOOK_CRACKED);
    } else if (m_look == LOOK_CRACKED && m_health <= BROKEN_HEALTH) {
        sound->playSound(SOUND_GRAVESTONE_BREAK);
        m_look = LOOK_BROKEN;
        m_armature->animation().playByIndex(LOOK_BROKEN);
    } else if (m_health <= 0) {
        m_look = LOOK_DESTROYED;
        // The destroyed look has no movement of its own, so the armature is hidden instead of
        // playing one.
        m_armature->setVisible(false);
        sound->stopSound(SOUND_GRAVESTONE_BREAK);
    }
    m_hitFlash = HIT_FLASH_FRAMES;
}

void cGraveStone::setRemove() {
    m_isRemoving = true;
    // Drops a completion still waiting for update(), so damage comes only after the strike started
    // here has ended.
    m_hammerStruck = false;
    m_hammer->setVisible(true);
    m_hammer->animation().playByIndex(kMoveStrike);
    cSoundManagement::GetInstance()->playSound(SOUND_GRAVESTONE_BREAK);
}
