#pragma once
#include "game/actors/cZombie.h"

// What the two bungee zombies share: they wait above the lawn (state 11) on a
// cell they choose themselves, come down on it (12), and rise away (13) until
// they are gone (5). Bullets meet them only where their body is, in their
// lane; explosions and the level's taps kill them. They bite nothing and drop
// no part.
class cZombieBungeeBase : public cZombie {
  public:
    // Ticks above the lawn before the drop.
    static constexpr int WAIT_TICKS = 180;
    // Above the screen while waiting; a rising bungee is gone at TOP_Y.
    static constexpr float WAIT_Y = 900.f;
    static constexpr float TOP_Y = 930.f;
    static constexpr float RISE_STEP = 2.f;  // pixels a plain tick

    void createArmature(bool isFlag) override;
    void update() override;
    // Dying, it falls with sound 19; entering 11 and 12, the kind chooses its
    // cell and comes down on it.
    void setState(int state) override;
    void boom(int strength) override;
    bool isCollide(cBullet* bullet) override;

    int m_hangTimer = 0;

  protected:
    using cZombie::cZombie;

    // On entering 11: the kind's cell, above it, and its waiting time.
    virtual void waitAbove() = 0;
    // On entering 12.
    virtual void comeDown() = 0;
    // The x above column col.
    static float feetXAbove(int col);
    // The drop sound, and the body at (x above the cell, y) playing movement.
    void dropOn(float y, int movement);
    // A picture hung from the zombie's hands: a new bone "plant" under "body"
    // showing it, posed by nothing but itself.
    engine::Bone* hangFromHands(engine::Node* picture);
    // Gone off the lawn without being beaten.
    void leave();
    // A movement event that tells a movement's end.
    static bool isComplete(engine::MovementEventType type);
};
