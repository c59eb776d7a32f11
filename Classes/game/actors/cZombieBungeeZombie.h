#pragma once
#include "game/actors/ZombieKind.h"
#include "game/actors/ZombieTables.h"
#include "game/actors/cZombieBungeeBase.h"

// The zombie-dropping bungee (type 7). It waits above a random cell of
// columns 5 to 8 with a normal zombie hanging from its hands, drops, sets a
// real normal zombie down on the cell (it walks from there) and rises away.
// It marks no lane.
class cZombieBungeeZombie : public ZombieKind<cZombieBungeeZombie, ZOMBIE_BUNGEE_DROPPER, cZombieBungeeBase> {
  public:
    // The columns it drops into: 5 to 8.
    static constexpr int FIRST_COLUMN = 5;
    static constexpr int COLUMNS = 4;

    void setEnemyInLane() override {}
    void onMovementEvent(engine::Armature* body, engine::MovementEventType type,
                         const std::string& movement) override;
    void onExit() override;

    // The normal zombie it shows hanging until the drop (a picture, never stepped).
    cZombie* getCarried() const { return m_carried.get(); }

  protected:
    int movementFor(int state) const override;

  private:
    friend class cZombie;
    using ZombieKind::ZombieKind;

    // A random cell of columns 5 to 8, and the zombie to carry there.
    void waitAbove() override;
    void comeDown() override;
    void setZombieDown();

    engine::RefPtr<cZombie> m_carried;
    engine::Bone* m_carriedBone = nullptr;
};
