/*
 * Hands cBullet the fire pea's type and its own armature, starting on movement 0.
 */
#include "game/actors/cBulletCannonFire.h"

#include "game/actors/BulletTables.h"

namespace {
constexpr int kAnimBulletUpgrade = 40;  // "animBullet_upgrade": 0 flight, 1 impact
}

cBulletCannonFire::cBulletCannonFire(int row, int col)
    : cBullet(BULLET_FIRE_PEA, row, col, kAnimBulletUpgrade, 0) {}
