/*
 * Hands the bucket look to the shared helmet code, which does all the dressing and wearing down
 * from it.
 */
#pragma once
#include "game/actors/ZombieKind.h"
#include "game/actors/ZombieTables.h"
#include "game/actors/cZombieHelmet.h"

// The bucket-helmet zombie (type 1).
class cZombieHelmet1 : public ZombieKind<cZombieHelmet1, ZOMBIE_BUCKET, cZombieHelmet> {
  protected:
    const HelmetLook& look() const override { return BUCKET_LOOK; }

  private:
    friend class cZombie;
    using ZombieKind::ZombieKind;
};
