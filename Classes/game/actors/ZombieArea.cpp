/*
 * Applies area effects by testing each zombie against a square of cells or a circle of pixels,
 * then calling the zombie's own boom or getHit.
 */
#include "game/actors/ZombieArea.h"

#include <cmath>

#include "engine/anim/armature.h"

namespace {

bool withinCells(const cZombie* zombie, engine::Vec2 cell, int radius) {
    // The cast drops the fraction, so a cell of (3.7, 2) counts as column 3, row 2.
    const int col = static_cast<int>(cell.x), row = static_cast<int>(cell.y);
    return std::abs(zombie->m_col - col) <= radius && std::abs(zombie->m_lane - row) <= radius;
}

engine::Vec2 bodyPosition(const cZombie* zombie) {
    if (const engine::Armature* body = zombie->getBody()) return body->position();
    // Without a body the zombie is measured from its own coordinates.
    return engine::Vec2(zombie->m_posX, zombie->m_posY);
}

}  // namespace

void boomZombiesInCells(ActorList<cZombie>& zombies, engine::Vec2 cell, int radius, int strength) {
    for (std::size_t i = 0; i < zombies.size(); ++i) {
        cZombie* zombie = zombies.at(i);
        if (withinCells(zombie, cell, radius)) zombie->boom(strength);
    }
}

void boomZombiesInCircle(ActorList<cZombie>& zombies, engine::Vec2 centre, int range, int strength) {
    // Range 1 gives 81 + 81 = 162 pixels; the test below compares squares, which spares a square
    // root.
    const float reach = circleBlastReach(range);
    for (std::size_t i = 0; i < zombies.size(); ++i) {
        cZombie* zombie = zombies.at(i);
        const engine::Vec2 body = bodyPosition(zombie);
        const float dx = body.x - centre.x, dy = body.y + CIRCLE_BODY_RISE - centre.y;
        if (dx * dx + dy * dy <= reach * reach) zombie->boom(strength);
    }
}

void slowZombiesAround(ActorList<cZombie>& zombies, engine::Vec2 cell, int damage) {
    for (std::size_t i = 0; i < zombies.size(); ++i) {
        cZombie* zombie = zombies.at(i);
        if (!withinCells(zombie, cell, 1)) continue;
        // The flag goes up before the hit, so getHit runs on a zombie already marked as
        // deep-slowed.
        zombie->m_isDeepSlowed = true;
        zombie->getHit(damage, cZombie::HIT_SLOW);
    }
}
