#pragma once
#include "game/actors/ZombieKind.h"
#include "game/actors/ZombieTables.h"

// The balloon zombie (type 5): it flies over the plants (state 9) at
// ZOMBIE_SPEED_FLY to the helicopter loop, seen only by the carrot's shots,
// the missile and the cars, until a carrot, a missile, a homing carrot or the
// hammer pops it (state 10). It then drops, is stunned and walks and eats as a
// normal zombie, arm and head dropping as one's.
class cZombieBalloon : public ZombieKind<cZombieBalloon, ZOMBIE_BALLOON> {
  public:
    void createArmature(bool isFlag) override;
    void update() override;
    bool getHit(int damage, int kind) override;
    void setState(int state) override;
    void boom(int strength) override;
    void dropHead() override;
    void setEnemyInLane() override;
    bool isCollide(cBullet* bullet) override;
    void onExit() override;

  protected:
    int movementFor(int state) const override;

  private:
    friend class cZombie;
    using ZombieKind::ZombieKind;

    void fly();
    // Its part of the helicopter loop ends (once).
    void land();
    bool m_inFlightSound = false;
};
