/*
 * Hands cBullet the pea's type and armature, starting on movement 0.
 */
#include "game/actors/cBulletCannon.h"

#include "game/actors/BulletTables.h"

namespace {
constexpr int kAnimBullet = 13;  // "animBullet": 0 flight, 1 impact
}

cBulletCannon::cBulletCannon(int row, int col) : cBullet(BULLET_PEA, row, col, kAnimBullet, 0) {}
