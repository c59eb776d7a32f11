#pragma once
#include "game/actors/cBullet.h"

// The gun's pea (bullet type 0): straight along its lane, gliding to its
// target height; the base behaviour throughout.
class cBulletCannon : public cBullet {
  public:
    static cBulletCannon* create(int row, int col) { return createKind<cBulletCannon>(row, col); }

  private:
    friend class cBullet;
    cBulletCannon(int row, int col);
};
