#pragma once
// Its constructors are inherited, so the members' types are whole here.
#include "engine/anim/armature.h"
#include "game/actors/ZombieKind.h"
#include "game/actors/ZombieTables.h"
#include "game/actors/cZombieBungeeBase.h"

class cPlant;

// The plant-stealing bungee (type 6). It picks a plant at random and marks its
// cell, waits above (11), drops onto it (12), hangs there (14) for
// HANG_TICKS while the player may tap it away, catches the plant (15) and
// rises away with a picture of it (13), the real plant gone. A plant wearing
// a tangle line catches the bungee instead (16): it dies, and the line is used
// up. With no plant on the lawn it leaves at once.
class cZombieBungee : public ZombieKind<cZombieBungee, ZOMBIE_BUNGEE, cZombieBungeeBase> {
  public:
    static constexpr int HANG_TICKS = 300;

    ~cZombieBungee() override;

    void update() override;
    void setState(int state) override;
    void setEnemyInLane() override;
    void onMovementEvent(engine::Armature* body, engine::MovementEventType type,
                         const std::string& movement) override;
    // The end of the tangled bungee's struggle.
    void playDieTangle();

    engine::Armature* getTargetMark() const { return m_targetMark.get(); }
    engine::Armature* getTangleEffect() const { return m_tangleEffect.get(); }

  protected:
    int movementFor(int state) const override;

  private:
    friend class cZombie;
    using ZombieKind::ZombieKind;

    cPlant* plantBelow() const;
    // Takes a plant at random for its target, or leaves with none.
    void waitAbove() override;
    void comeDown() override;
    void hangAtPlant();
    void catchPlant();
    void tangle();
    // Takes the mark and the tap sign off the lawn.
    void removeMarks();

    engine::RefPtr<engine::Armature> m_targetMark;
    engine::RefPtr<engine::Armature> m_tangleEffect;
};
