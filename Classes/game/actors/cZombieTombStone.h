#pragma once
#include "game/actors/ZombieKind.h"
#include "game/actors/ZombieTables.h"

// The zombie behind a tombstone (type 3). The stone wears like a helmet,
// takes the frozen peas' slow while it stands (only the stone turns blue, the
// zombie walks on at full speed) and slides off when lost.
class cZombieTombStone : public ZombieKind<cZombieTombStone, ZOMBIE_TOMBSTONE> {
  public:
    void createArmature(bool isFlag) override;
    bool getHit(int damage, int kind) override;
    void setState(int state) override;
    void dropTombStone() override;
    void changeShield(int stage) override;

  protected:
    int movementFor(int state) const override;
    int walkMovement() const override;

  private:
    friend class cZombie;
    using ZombieKind::ZombieKind;
};
