#pragma once
#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/ref.h"

namespace engine {
class Armature;
}
class cBullet;

// Where the last zombie was removed (the new item a won level brings drops there).
extern int m_lastZombiePositionX, m_lastZombiePositionY;
// The ordinal of the next zombie made with a drawn lane; 0 when a level starts.
extern int m_currentIDZombie;

// The base of every attacker on the lawn. A zombie is a node in its lane's
// node; its look, m_body, is a skeleton child placed at the zombie's feet
// (m_posX, m_posY) every tick. It never schedules itself: the level that owns
// it calls update() once a tick, tests its bullets with isCollide, deals
// damage with getHit and boom, and takes it away once isDie().
//
// What stands here is what the plants and bullets rely on; the kinds, the
// walk, the bites, the part drops and the level-ups build on it.
class cZombie : public engine::Node {
  public:
    enum State {
        STATE_WALK = 0,
        STATE_EAT = 1,
        STATE_KILLED = 3,
        STATE_RUN_OVER = 4,
        STATE_REMOVED = 5,
        STATE_EAT_BRAIN = 6,
        STATE_DONE = 7,
        STATE_BURNT = 8,
        STATE_FLYING = 9,
        STATE_BALLOON_POPPED = 10,
        STATE_BUNGEE_WAIT = 11,
        STATE_BUNGEE_DROP = 12,
        STATE_BUNGEE_RISE = 13,
    };
    static constexpr int TYPE_BALLOON = 5;
    // The hit kind of getHit is the bullet type for a bullet (BulletTables.h);
    // a slowing hit, the frozen gun's kind, slows the zombie.
    static constexpr int HIT_SLOW = 1;
    // Ticks a slowing hit slows for; plain ticks, not scaled by the speed factor.
    static constexpr int SLOW_TICKS = 180;
    static constexpr int HIT_LIGHT = 4;
    static constexpr int LIGHT_DAMAGE = 33;

    ~cZombie() override;

    // One tick: the column from x, the lane mark, and the body placed at the feet.
    virtual void update();
    // Takes a hit of that kind (a slowing hit slows); false when the zombie is
    // already dying or removed, which changes nothing.
    virtual bool getHit(int damage, int kind);
    virtual void setState(int state);
    // An explosion of strength 0 or 1 (DAME_BOOM): black and killed when no health is left.
    virtual void boom(int strength);
    // The GLOBAL item's lightning: a hit of LIGHT_DAMAGE of the light kind.
    virtual void hitLight();
    // The pause menu stops (true) and restarts (false) the body's animation.
    virtual void setPause(bool pause);
    // Marks the zombie's cell in m_enemy_in_lane while it has health and stands on the board.
    virtual void setEnemyInLane();
    // The bullet contact test. The homing carrot touches when its point lies in
    // the body's box, in any lane; every other bullet when it is in the
    // zombie's lane and strictly between x - 30 and x. Never in states 11 to 13.
    virtual bool isCollide(cBullet* bullet);

    // Removed (state 5): the level takes it away.
    bool isDie() const { return m_state == STATE_REMOVED; }
    // Dying or removed (states 3, 4, 5, 8): it takes no hits and no part in the level's tests.
    bool isDeadandRemove() const {
        return m_state == STATE_KILLED || m_state == STATE_RUN_OVER || m_state == STATE_REMOVED ||
               m_state == STATE_BURNT;
    }
    // A balloon zombie still flying.
    bool isFlyingBalloon() const { return m_type == TYPE_BALLOON && m_state == STATE_FLYING; }
    // The body's box holds the point.
    bool isHitTest(engine::Vec2 point) const;
    int GetRowId() const { return m_lane; }
    engine::Armature* getBody() const { return m_body.get(); }

    // Where the zombie's feet are on the lawn.
    float m_posX = 0.f, m_posY = 0.f;
    int m_state = STATE_WALK;
    int m_type;
    // (x - 223) / 65 truncated, recomputed each tick; off the board left of x 158 and right of 808.
    int m_col = 0;
    int m_lane;
    // Ticks of slowing left.
    int m_slowTimer = 0;
    int m_health = 0;
    int m_maxHealth = 0;
    // The current slow is the deep one; set by the area slow before its hit.
    bool m_isDeepSlowed = false;
    bool m_isFlag;
    // Leaves a coin when it dies with no health left.
    bool m_hasMoney = false;

  protected:
    cZombie(int type, int lane, bool isFlag);

    // The body, held by the zombie besides its parent.
    engine::RefPtr<engine::Armature> m_body;
};
