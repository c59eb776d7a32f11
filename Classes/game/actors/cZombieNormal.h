#pragma once
#include "game/actors/ZombieKind.h"
#include "game/actors/ZombieTables.h"

// The plain zombie (type 0), the only kind with the flag bearer's look: it
// walks with its flag (movement 7), eats, dies and is run over with the
// flag-bearer's movements.
class cZombieNormal : public ZombieKind<cZombieNormal, ZOMBIE_NORMAL> {
  public:
    void createArmature(bool isFlag) override;
    void setState(int state) override;

  protected:
    int movementFor(int state) const override;
    int walkMovement() const override;

  private:
    friend class cZombie;
    using ZombieKind::ZombieKind;
};
