#pragma once
#include "game/actors/ZombieKind.h"
#include "game/actors/ZombieTables.h"

// The hopping zombie (type 4): it never eats. When its walk reaches frame 80
// with a plant in its cell or the one ahead, it hops (movement 3) and lands
// once its hop reaches frame 92 with both cells clear. An upgraded wall under
// it holds it; in the puzzle a bomb under it goes off. It drops no arm, head
// or helmet.
class cZombieCuongThi : public ZombieKind<cZombieCuongThi, ZOMBIE_HOPPING> {
  public:
    static constexpr int HOP_START_FRAME = 80;
    static constexpr int HOP_END_FRAME = 92;

    void createArmature(bool isFlag) override;
    void update() override;

  protected:
    int movementFor(int state) const override;

  private:
    friend class cZombie;
    using ZombieKind::ZombieKind;

    // What the plant under a hop does to it.
    void hopOver();
    bool plantOn(int col) const;
};
