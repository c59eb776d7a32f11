#pragma once
#include "engine/node.h"
#include "engine/ref.h"

namespace engine {
class Armature;
}

// A grave stone on a cell of the rightmost columns: an obstacle that counts as
// an enemy in its cell every frame, so shooters fire at it and bullets stop on
// it. It has HEALTH health, cracks as it loses it and is destroyed by bullets
// or by the hammer item, and it blocks planting on its cell meanwhile.
//
// The level adds it to its lane's node at Z_GRAVE_STONE and to its grave
// list, calls update() each frame while the fight runs (plain frames) and
// takes it away once isRemoved().
class cGraveStone : public engine::Node {
  public:
    enum Look { LOOK_WHOLE = 0, LOOK_CRACKED = 1, LOOK_BROKEN = 2, LOOK_DESTROYED = 3 };

    static constexpr int HEALTH = 250;
    static constexpr int CRACK_HEALTH = 166;  // at or below: cracked
    static constexpr int BROKEN_HEALTH = 83;  // at or below: broken
    static constexpr int HAMMER_DAMAGE = 83;  // each hammer strike
    static constexpr int HIT_FLASH_FRAMES = 15;
    static constexpr float SHOW_DELAY_SECONDS = 2.f;  // the most it waits before it pops up
    static constexpr float HAMMER_RISE = 50.f;

    // A grave on (row, col); null, with a log line, for a cell off the board.
    static cGraveStone* create(int row, int col);
    ~cGraveStone() override;

    // One plain frame: the hammer's next strike, the cell's enemy marks, the hit flash.
    void update();
    // Takes damage, and at most one look step. Every grave needs at least three
    // hits to be destroyed, whatever their damage.
    void hitStone(int damage);
    // The hammer item starts breaking the grave: HAMMER_DAMAGE a strike until
    // it is destroyed.
    void setRemove();
    bool isRemoved() const { return m_look == LOOK_DESTROYED; }
    // The delayed appearance.
    void showAnimGrave();

    int getRow() const { return m_row; }
    int getCol() const { return m_col; }
    int getPosX() const { return m_posX; }
    int getPosY() const { return m_posY; }
    int getHealth() const { return m_health; }
    int getLook() const { return m_look; }
    bool isRemoving() const { return m_isRemoving; }
    int getHitFlash() const { return m_hitFlash; }
    engine::Armature* getArmature() const { return m_armature.get(); }
    engine::Armature* getHammer() const { return m_hammer.get(); }

  private:
    cGraveStone(int row, int col);

    int m_col;
    int m_row;
    int m_posX;
    int m_posY;
    int m_health = HEALTH;
    int m_look = LOOK_WHOLE;
    bool m_isRemoving = false;
    int m_hitFlash = 0;
    // The hammer finished a strike; its next one comes in the next update. The
    // strikes follow the hammer's own completion, so a stone look that loops
    // cannot stall them.
    bool m_hammerStruck = false;
    engine::RefPtr<engine::Armature> m_armature;
    engine::RefPtr<engine::Armature> m_hammer;
};
