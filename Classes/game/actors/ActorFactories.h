#pragma once
// The factories that choose an actor's class by its type number, and the
// conversion from a board cell to its screen point.

#include "engine/geometry.h"

class cPlant;
class cZombie;

// Cell (x column, y row) to its screen point.
engine::Vec2 convertIndexToPos(engine::Vec2 cell);

// The plant of type 0..7 on the cell (0 sun flower, 1 gun, 2 wall, 3 frozen
// gun, 4 tomato, 5 carrot shooter, 6 coin flower, 7 light plant); null, with
// a log line, for another type or a cell off the board.
cPlant* createGPPlant(int type, int row, int col);
// The zombie puzzle's plant of set 0..4 (0 brain flower, 1 gun, 2 wall, 3
// frozen gun, 4 puzzle bomb); null, with a log line, for another set.
cPlant* createMinigamePlant(int type, int row, int col);
// A picture of the plant of type 0..7: built as createGPPlant builds it, but
// it counts for nothing in the level's score (the plant a bungee carries off).
cPlant* createPlantPicture(int type, int row, int col);

// The zombie of type 0..7 (0 normal, 1 bucket, 2 pot, 3 tombstone, 4 hopping,
// 5 balloon, 6 plant-stealing bungee, 7 zombie-dropping bungee), a flag
// bearer when flag is set, handed to reference counting and not yet on the
// lawn: entering on a lane the wave schedule draws, at the right edge of the
// lane, or standing on the cell. Null, with a log line, for another type or a
// lane or cell off the board.
cZombie* createZombie(int type, bool flag);
cZombie* createZombie(int type, int lane, bool flag);
cZombie* createZombie(int type, int lane, int col, bool flag);
