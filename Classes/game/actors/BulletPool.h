#pragma once
// The plant bullets of the running level, pooled. Every shooter gets its
// bullets here, in a classic or endless level and in the zombie puzzle alike:
// the pool stands on its own, over the bullet list and the lane nodes of the
// board (LawnBoard.h), and needs no level state.
//
// - createPooledBullet hands out a finished bullet of the type made new
//   (cBullet::reset) and put straight back on its parent, or else a new one,
//   which the next updatePooledBullets attaches. Bullets of types 0..4 go on
//   their lane's node at Z_BULLET; the homing carrot on the game layer that
//   holds the lane nodes, at Z_HOMING_BULLET, above every lane.
// - A finished bullet stays hidden on its parent and in the list: the pool
//   only grows to the most bullets of each type in flight at once, and firing
//   allocates nothing once it is warm.
// - The level's exit (or the puzzle's) lets them all go with releasePooledBullets.

#include "engine/geometry.h"
#include "game/actors/ActorList.h"
#include "game/actors/cBullet.h"

// The homing carrot's place on the game layer, above the lane nodes.
constexpr int Z_HOMING_BULLET = 999;

// Every plant bullet of the level, new, flying, hitting or finished.
extern ActorList<cBullet> m_list_plant_bullets;

// A bullet of type 0..5 fired from (row, col) at pos, gliding to targetY (the
// shooters may change it further). Null, with a log line, for a type off the
// table, a lane off the board or a board without lane nodes. The column is
// not checked: the carrot's missiles land right of the board too.
cBullet* createPooledBullet(int row, int col, engine::Vec2 pos, int targetY, int type);

// The bullets' step of a frame: each new bullet is attached to its parent and
// starts flying, and every bullet not removed is updated, in list order.
void updatePooledBullets();

// Every bullet off its parent and out of the list.
void releasePooledBullets();
