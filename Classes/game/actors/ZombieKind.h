#pragma once
// What every zombie kind has the same way: its three constructors, with the
// kind's type, and the three create functions the factories call, which build
// the body and hand the zombie to reference counting (they never fail).
//
//   class cZombieNormal : public ZombieKind<cZombieNormal, ZOMBIE_NORMAL> { ... };
//
// Base is cZombie, or a family of kinds (the helmets, the bungees) that
// inherits cZombie's constructors. A kind befriends cZombie, whose createKind builds it.

#include "game/actors/cZombie.h"

template <class Kind, int Type, class Base = cZombie>
class ZombieKind : public Base {
  public:
    // Enters on a lane drawn by the wave schedule (and may carry money).
    static Kind* create(bool isFlag) { return cZombie::template createKind<Kind>(isFlag); }
    // Enters at the right edge of the lane.
    static Kind* create(int lane, bool isFlag) { return cZombie::template createKind<Kind>(lane, isFlag); }
    // Stands on the cell.
    static Kind* create(int lane, int col, bool isFlag) {
        return cZombie::template createKind<Kind>(lane, col, isFlag);
    }

  protected:
    explicit ZombieKind(bool isFlag) : Base(Type, isFlag) {}
    ZombieKind(int lane, bool isFlag) : Base(Type, lane, isFlag) {}
    ZombieKind(int lane, int col, bool isFlag) : Base(Type, lane, col, isFlag) {}
};
