/*
 * Settles what happens when a plant bullet meets a zombie or a grave stone. The list versions walk
 * m_list_plant_bullets in order and hand each bullet to the single-contact rules, which branch on
 * its type. The bullet's own state carries the result from one target to the next: after setBoom
 * it counts as spent, so the order of targets and bullets decides who is hit.
 */
#include "game/actors/BulletContacts.h"

#include <cstdlib>

#include "game/actors/BulletPool.h"
#include "game/actors/BulletTables.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/ZombieArea.h"
#include "game/actors/cBulletCactus.h"
#include "game/actors/cBulletMissile.h"
#include "game/actors/cBulletSlow.h"
#include "game/actors/cGraveStone.h"

namespace {

// How far ahead of a boosted frozen ball the zombie it pushes stands.
constexpr float kPushAhead = 30.f;

void hitWithFrozenBall(cBulletSlow* ball, cZombie* zombie, ActorList<cZombie>& zombies) {
    if (!zombie->isCollide(ball)) return;
    if (ball->isBoosting()) {
        // m_hasHit keeps the halving to the first contact: a speed of 4.875 becomes 2.4375 and
        // stays there, however many frames or zombies the push lasts.
        if (!ball->m_hasHit) {
            ball->m_hasHit = true;
            ball->m_speed /= 2.f;
        }
        zombie->m_posX = ball->m_posX + kPushAhead;
    } else if (ball->m_isBoosted) {
        ball->setBoom();
        // The zombie's cell is passed as (column, lane), x first, the reverse of the (row, col)
        // order used elsewhere.
        slowZombiesAround(zombies,
                          engine::Vec2(static_cast<float>(zombie->m_col), static_cast<float>(zombie->m_lane)),
                          ball->getDamage());
    } else {
        ball->setBoom();
        zombie->getHit(ball->getDamage(), BULLET_SLOW);
    }
}

}  // namespace

void applyBulletContact(cBullet* bullet, cZombie* zombie, ActorList<cZombie>& zombies) {
    // Most bullets of the pool are neither flying nor landing: they are let go first.
    const bool missile = bullet->m_type == BULLET_MISSILE;
    if (!missile && !bullet->isFlying()) return;
    if (zombie->isDeadandRemove()) return;
    if (missile) {
        auto* landing = static_cast<cBulletMissile*>(bullet);
        // Lane and column are compared instead of calling isCollide: a missile landing at column 4
        // hurts columns 3 to 5. It is not ended here, so one landing can hurt several zombies.
        if (landing->m_phase == cBulletMissile::PHASE_EXPLODING && zombie->m_lane == landing->m_row &&
            std::abs(zombie->m_col - landing->m_col) <= 1)
            zombie->getHit(landing->getDamage(), BULLET_MISSILE);
        return;
    }
    switch (bullet->m_type) {
        case BULLET_SLOW:
            hitWithFrozenBall(static_cast<cBulletSlow*>(bullet), zombie, zombies);
            return;
        case BULLET_CARROT: {
            const bool aimAtBalloon = static_cast<cBulletCactus*>(bullet)->m_aimAtBalloon;
            // The two flags must agree: a ground carrot passes under a balloon and an aimed one
            // passes over walkers, both flying on unspent.
            if (aimAtBalloon != zombie->isFlyingBalloon() || !zombie->isCollide(bullet)) return;
            break;
        }
        default:
            if (!zombie->isCollide(bullet)) return;
            break;
    }
    bullet->setBoom();
    zombie->getHit(bullet->getDamage(), bullet->m_type);
}

void applyBulletContacts(cZombie* zombie, ActorList<cZombie>& zombies) {
    // A zombie killed halfway through the list is turned away by the isDeadandRemove test at each
    // later bullet, so the walk needs no early exit.
    for (std::size_t i = 0; i < m_list_plant_bullets.size(); ++i)
        applyBulletContact(m_list_plant_bullets.at(i), zombie, zombies);
}

void applyBulletContacts(cGraveStone* stone) {
    for (std::size_t i = 0; i < m_list_plant_bullets.size(); ++i) {
        cBullet* bullet = m_list_plant_bullets.at(i);
        // The lane is compared here because the hit window looks at x alone. A stone at x 483
        // stops a bullet at 454 or 482, but not one at 453 or 483.
        if (!bullet->isFlying() || bullet->m_row != stone->getRow() ||
            !isInHitWindow(bullet->m_posX, static_cast<float>(stone->getPosX())))
            continue;
        bullet->setBoom();
        stone->hitStone(bullet->getDamage());
    }
}
