/*
 * Hands the pot look to the shared helmet code, which hides the mask bone because this look asks
 * for it.
 */
#pragma once
#include "game/actors/ZombieKind.h"
#include "game/actors/ZombieTables.h"
#include "game/actors/cZombieHelmet.h"

// The pot-helmet zombie (type 2).
class cZombieHelmet2 : public ZombieKind<cZombieHelmet2, ZOMBIE_POT, cZombieHelmet> {
  protected:
    const HelmetLook& look() const override { return POT_LOOK; }

  private:
    friend class cZombie;
    using ZombieKind::ZombieKind;
};
