#pragma once
#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/ref.h"

namespace engine {
class Armature;
}

// A projectile of a shooting plant; the kinds, one per bullet type 0..5
// (BulletTables.h), differ in flight, look and what they do on contact.
//
// Bullets are pooled (BulletPool.h): one that has finished its flight is
// hidden and waits in m_list_plant_bullets until the pool makes it a new
// bullet of its type with reset(). The pool's bullet step attaches a new one
// and calls update() on every bullet not removed, once a frame; the level's
// contact rules (BulletContacts.h) end its flight against zombies.
//
// The node stays at its parent's origin; only the look, m_armature, is placed
// at (m_posX, m_posY), so the bullet shows where its skeleton is.
//
// Timing: the flight along x is m_speed times m_game_speed a frame; the glide
// toward the target height is a plain m_glideStep a frame.
class cBullet : public engine::Node {
  public:
    enum State { STATE_CREATED = 0, STATE_FLYING = 1, STATE_HIT = 2, STATE_REMOVED = 3 };

    static constexpr float GLIDE_STEP = 3.f;
    static constexpr float GLIDE_STEP_CARROT = 1.3f;  // the carrot bullets, plain and homing
    static constexpr float GLIDE_DEAD_ZONE = 4.f;     // closer to its target height it glides no more
    static constexpr float OFF_SCREEN_Y = -999.f;     // where a new look waits for its first update

    ~cBullet() override;

    // One frame: the column, the flight or the end of the impact, the look placed.
    virtual void update();
    // Base: the impact movement in STATE_HIT, the look hidden in STATE_REMOVED.
    virtual void setState(int state);
    // Empty but for the frozen-gun bullet.
    virtual void boost();
    // Makes a finished bullet a new one of its kind at (x, y), gliding to targetY, flying.
    virtual void reset(int x, int y, int targetY);
    // One step of the flight.
    virtual void updateFly();

    void setPositionBullet(engine::Vec2 pos, int targetY);
    // Starts the bullet at the height of lane `row`, gliding to the height of its own lane.
    void setPosY(int row);
    // The contact: its hit state.
    void setBoom() { setState(STATE_HIT); }
    bool isCreated() const { return m_state == STATE_CREATED; }
    bool isFlying() const { return m_state == STATE_FLYING; }
    bool isRemoved() const { return m_state == STATE_REMOVED; }
    // The damage of a hit: the table's, and the boost's on top when boosted.
    int getDamage() const;
    engine::Armature* getArmature() const { return m_armature.get(); }

    int m_boostTimer = 0;  // frames of boost left; only the frozen-gun bullet counts it
    bool m_isBoosted = false;
    float m_posX, m_posY;
    float m_speed;
    float m_glideStep;
    int m_state = STATE_CREATED;
    int m_type;
    float m_targetX = 0.f, m_targetY;
    int m_col;
    int m_row;
    int m_damage;

  protected:
    // A new Kind(row, col) handed to reference counting. Kinds befriend cBullet.
    template <class Kind>
    static Kind* createKind(int row, int col) {
        Kind* bullet = new Kind(row, col);
        bullet->autorelease();
        return bullet;
    }

    // A bullet of that type fired from (row, col): at the cell's centre, its
    // look made from animation `animId` and playing `flightMovement`, with its
    // creation sound.
    cBullet(int type, int row, int col, int animId, int flightMovement);
    // The glide step and the creation sound of the kind.
    float kindGlideStep() const;
    void playCreationSound() const;
    // The look at (m_posX, m_posY).
    void placeArmature();

    engine::RefPtr<engine::Armature> m_armature;
};
