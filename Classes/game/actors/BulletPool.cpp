/*
 * Hands out plant bullets and moves them through their life, reusing finished ones. A request
 * first looks for a removed bullet of the same type, which is reset and attached at once; failing
 * that, a new one joins the list and waits for updatePooledBullets to attach it and set it flying.
 * Both routes use attach, which picks the parent from the bullet's lane and type, so the lane
 * nodes must exist before bullets are requested.
 */
#include "game/actors/BulletPool.h"

#include "engine/log.h"
#include "game/actors/BulletTables.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/cBulletCactus.h"
#include "game/actors/cBulletCactusFollow.h"
#include "game/actors/cBulletCannon.h"
#include "game/actors/cBulletCannonFire.h"
#include "game/actors/cBulletMissile.h"
#include "game/actors/cBulletSlow.h"
#include "game/actors/cRowBatchNode.h"

ActorList<cBullet> m_list_plant_bullets;

namespace {

constexpr const char* kTag = "BulletPool";

// The list's size at the last request, for the log line a change writes.
std::size_t s_sizeSeen = 0;

cBullet* makeBullet(int type, int row, int col) {
    switch (type) {
        case BULLET_PEA:
            return cBulletCannon::create(row, col);
        case BULLET_SLOW:
            return cBulletSlow::create(row, col);
        case BULLET_CARROT:
            return cBulletCactus::create(row, col);
        case BULLET_FIRE_PEA:
            return cBulletCannonFire::create(row, col);
        case BULLET_MISSILE:
            return cBulletMissile::create(row, col);
        case BULLET_HOMING_CARROT:
            return cBulletCactusFollow::create(row, col);
        default:
            return nullptr;
    }
}

// Puts the bullet on the parent of its type; false, with a log line, when its lane has no node.
bool attach(cBullet* bullet) {
    // The lane is tested before it indexes the array, so a bad m_row ends in the log line below
    // and not in a read outside the array.
    cRowBatchNode* lane = isLaneOnBoard(bullet->m_row) ? m_row_batchNode[bullet->m_row].get() : nullptr;
    if (!lane) {
        engine::Log::error(kTag, "no lane node for a bullet of lane %d", bullet->m_row);
        return false;
    }
    if (bullet->m_type != BULLET_HOMING_CARROT) {
        lane->addChild(bullet, Z_BULLET);
        return true;
    }
    // The homing carrot becomes a sibling of the lane nodes, whose orders run from 901 to 905, so
    // 999 draws it over all five.
    engine::Node* gameLayer = lane->parent();
    if (!gameLayer) {
        engine::Log::error(kTag, "the lane nodes are on no game layer; a homing carrot has nowhere to fly");
        return false;
    }
    gameLayer->addChild(bullet, Z_HOMING_BULLET);
    return true;
}

}  // namespace

cBullet* createPooledBullet(int row, int col, engine::Vec2 pos, int targetY, int type) {
    // Logs when the size differs from the one seen at the last request, so a bullet added by this
    // call shows up in the log at the next one.
    if (m_list_plant_bullets.size() != s_sizeSeen) {
        s_sizeSeen = m_list_plant_bullets.size();
        engine::Log::debug(kTag, "TTTTTTTTTTTTTTTTTTTTTT %d", static_cast<int>(s_sizeSeen));
    }
    if (!isBulletType(type)) {
        engine::Log::error(kTag, "no bullet of type %d (types are 0..%d)", type, NUM_BULLET_TYPES - 1);
        return nullptr;
    }
    if (!isLaneOnBoard(row) || !m_row_batchNode[row]) {
        engine::Log::error(kTag, "no bullet for lane %d: %s", row,
                           isLaneOnBoard(row) ? "the board has no lane nodes" : "off the board");
        return nullptr;
    }
    // The type must match because each type is its own class, and the contact code casts by
    // m_type.
    if (cBullet* bullet = m_list_plant_bullets.findFirst(
            [type](cBullet* b) { return b->isRemoved() && b->m_type == type; })) {
        // The old parent may be another lane's node, so the bullet leaves it before attach adds it
        // to the new one.
        if (bullet->parent()) bullet->removeFromParent(false);
        bullet->reset(static_cast<int>(pos.x), static_cast<int>(pos.y), targetY);
        // The lane is set before attach, which reads m_row to find the parent.
        bullet->m_row = row;
        bullet->m_col = col;
        attach(bullet);
        return bullet;
    }
    // The type was checked above, and makeBullet has a case for each of 0 to 5, so its null
    // default is not reached from here.
    cBullet* bullet = makeBullet(type, row, col);
    bullet->setPositionBullet(pos, targetY);
    m_list_plant_bullets.add(bullet);
    return bullet;
}

void updatePooledBullets() {
    for (std::size_t i = 0; i < m_list_plant_bullets.size(); ++i) {
        cBullet* bullet = m_list_plant_bullets.at(i);
        // A bullet that finds no parent stays in the created state and is tried again next frame.
        // One that is attached starts flying and gets its first update in the same pass.
        if (bullet->isCreated() && attach(bullet)) bullet->setState(cBullet::STATE_FLYING);
        if (!bullet->isRemoved()) bullet->update();
    }
}

void releasePooledBullets() {
    m_list_plant_bullets.clear();
    // Forgetting the size makes the next level's log count from an empty list again.
    s_sizeSeen = 0;
}
