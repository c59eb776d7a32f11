#pragma once
#include "game/actors/cBullet.h"

// The upgraded gun's fire pea (bullet type 3), fired while it is boosted: a
// pea that a boost makes stronger; the base behaviour throughout.
class cBulletCannonFire : public cBullet {
  public:
    static cBulletCannonFire* create(int row, int col) { return createKind<cBulletCannonFire>(row, col); }

  private:
    friend class cBullet;
    cBulletCannonFire(int row, int col);
};
