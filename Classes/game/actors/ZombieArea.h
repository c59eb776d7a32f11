#pragma once
// What hits every zombie of a level's list in an area at once: the tomato
// bombs' blasts and the boosted frozen ball's area slow. Each walks the list
// by index and reaches zombies in any state, as the callers want.

#include "engine/geometry.h"
#include "game/actors/ActorList.h"
#include "game/actors/cZombie.h"

// boom(strength) on every zombie whose column is within radius of cell.x and
// whose lane within radius of cell.y (cell: x column, y row), so a square of
// 2 * radius + 1 cells a side; zombies right of the board count by their column too.
void boomZombiesInCells(ActorList<cZombie>& zombies, engine::Vec2 cell, int radius, int strength);

// boom(strength) on every zombie whose body, raised by CIRCLE_BODY_RISE, lies
// within circleBlastReach(range) pixels of centre.
constexpr float CIRCLE_BODY_RISE = 40.f;
constexpr float circleBlastReach(int range) {
    return 81.f * static_cast<float>(range) + 81.f;
}
void boomZombiesInCircle(ActorList<cZombie>& zombies, engine::Vec2 centre, int range, int strength);

// The deep slow, then getHit(damage, HIT_SLOW), on every zombie whose lane is
// within one of cell.y and whose column within one of cell.x.
void slowZombiesAround(ActorList<cZombie>& zombies, engine::Vec2 cell, int damage);
