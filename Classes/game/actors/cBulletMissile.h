#pragma once
#include "engine/ref.h"
#include "game/actors/cBullet.h"

namespace engine {
class Armature;
}

// The missile of the level-1 carrot shooter's boosted attack (bullet type 4).
// It rises off the top of the screen, comes down over its own column (m_col,
// kept as given: it never recomputes it) to its target height and explodes
// there. It takes no contact test: in the one frame in which it lands
// (PHASE_EXPLODING), it hurts the zombies of its lane within one column of
// its own (BulletContacts.h). It is removed when its explosion ends.
class cBulletMissile : public cBullet {
  public:
    enum Phase { PHASE_RISING = 0, PHASE_FALLING = 1, PHASE_EXPLODING = 2, PHASE_EXPLODED = 3 };
    static constexpr float TURN_Y = 550.f;  // rising past it, it turns to fall
    static constexpr const char* EXPLOSION_END = "Animation1_explose";

    static cBulletMissile* create(int row, int col) { return createKind<cBulletMissile>(row, col); }
    ~cBulletMissile() override;

    void update() override;
    // Hides its look in the hit and removed states, with no impact movement.
    void setState(int state) override;
    void reset(int x, int y, int targetY) override;
    // The landing frame is over.
    void endBoom();

    engine::Armature* getExplosion() const { return m_explosion.get(); }

    int m_phase = PHASE_RISING;

  private:
    friend class cBullet;
    cBulletMissile(int row, int col);

    engine::RefPtr<engine::Armature> m_explosion;
};
