#include "game/actors/cPlantStone.h"

#include <algorithm>

#include "engine/anim/armature.h"
#include "engine/log.h"
#include "game/actors/LawnArmature.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/PlantTables.h"

namespace {
constexpr int kAnimStone = 4;          // "animStone": 0, 1, 2 the looks
constexpr int kAnimStoneUpgrade = 26;  // "animStone_upgrade"

void hideShield(engine::Bone* shield) {
    shield->setOpacity(0);
    if (engine::Node* display = shield->displayNode()) display->setVisible(false);
}

void showShieldDisplay(engine::Bone* shield, int display) {
    // The display is switched first, so the node made visible is the one now on the bone.
    shield->changeDisplay(display);
    if (engine::Node* node = shield->displayNode()) node->setVisible(true);
    shield->setOpacity(255);
}
}  // namespace

cPlantStone* cPlantStone::create(int row, int col, PlantUse use) {
    return createOnCell<cPlantStone>("wall", row, col, use);
}

cPlantStone::cPlantStone(int row, int col, PlantUse use) : cPlant(row, col, PLANT_WALL, use) {
    m_body = createLawnArmature(kAnimStone);
    m_body->setCascadesOpacity(false);
    m_shieldBone = m_body->bone("shield");
    if (m_shieldBone) {
        hideShield(m_shieldBone);
        m_shieldBone->stopAllActions();
    }
    addPlantToLayer();
    addBoostToLayer();
}

void cPlantStone::update() {
    cPlant::update();
    updateStateHealth();
}

// Moves at most one look per call: a whole wall that drops straight below a third plays the
// cracked look first.
void cPlantStone::updateStateHealth() {
    if (m_animIndex == LOOK_WHOLE && m_health <= m_maxHealth * 2 / 3)
        playAnim(LOOK_CRACKED);
    else if ((m_animIndex == LOOK_WHOLE || m_animIndex == LOOK_CRACKED) && m_health <= m_maxHealth / 3)
        playAnim(LOOK_BROKEN);
}

void cPlantStone::HandleEating(int damage) {
    if (m_shieldHealth <= 0) return;
    m_shieldHealth -= damage;
    // The counter drops even without a bone. With one, 2450 less a bite of 100 leaves 2350, so
    // display 1 is shown.
    if (!m_shieldBone || m_shieldHealth > SHIELD_LOOK_1) return;
    // The worn looks are shown as well as chosen: the last shield hid its nearly-gone look.
    if (m_shieldHealth > SHIELD_LOOK_2)
        showShieldDisplay(m_shieldBone, 1);
    else if (m_shieldHealth > 0)
        showShieldDisplay(m_shieldBone, 2);
    else
        hideShield(m_shieldBone);
}

void cPlantStone::restoreShield(int shield) {
    m_shieldHealth = std::clamp(shield, 0, WALL_SHIELD_HEALTH);
    showShield();
}

void cPlantStone::showShield() {
    if (!m_shieldBone) return;
    if (m_shieldHealth <= 0)
        hideShield(m_shieldBone);
    else if (m_shieldHealth > SHIELD_LOOK_1)
        showShieldDisplay(m_shieldBone, 0);
    else if (m_shieldHealth > SHIELD_LOOK_2)
        showShieldDisplay(m_shieldBone, 1);
    else
        showShieldDisplay(m_shieldBone, 2);
}

void cPlantStone::levelUp() {
    rebuildBody(kAnimStoneUpgrade, UPGRADED_RISE, [this](engine::Armature* body) {
        body->setCascadesOpacity(false);
        // The old pointer belonged to the replaced body, so the bone is fetched again before
        // showShield() draws on it.
        m_shieldBone = body->bone("Shield");
        showShield();
        // Any boost health goes; the shield counter stays.
        m_health = m_maxHealth = HEALTH_PLANT[PLANT_WALL] + WALL_UPGRADE_HEALTH;
    });
    updateStateHealth();
    cPlant::levelUp();
}
