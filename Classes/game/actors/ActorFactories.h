#pragma once
// The factories that choose an actor's class by its type number, and the
// conversion from a board cell to its screen point.

#include "engine/geometry.h"

class cPlant;
class cZombie;

// Cell (x column, y row) to its screen point.
engine::Vec2 convertIndexToPos(engine::Vec2 cell);

// The actor factories choose the class for a type number; null for a type
// outside their table. The plant and zombie classes are not built yet, so
// until they are, every factory logs one line and returns null.
cPlant* createGPPlant(int type, int row, int col);
cPlant* createMinigamePlant(int type, int row, int col);
cZombie* createZombie(int type, bool flag);
cZombie* createZombie(int type, int lane, bool flag);
cZombie* createZombie(int type, int lane, int col, bool flag);
