#pragma once
#include <initializer_list>
#include <string>

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/ref.h"

namespace engine {
class Armature;
class Bone;
class Sprite;
enum class MovementEventType;
}  // namespace engine
class cBullet;

// The base of every attacker on the lawn; the kinds (one per zombie type 0..7,
// ZombieTables.h) add their look, their movements and their few own steps.
//
// A zombie is a node in its lane's node; its look, m_body, is a skeleton child
// placed at the zombie's feet (m_posX, m_posY) every tick. It never schedules
// itself: the level that owns it calls update() once a tick, tests its
// bullets with isCollide, deals damage with getHit, boom, hitLight and
// hitHammer, runs a car over it with setState(STATE_RUN_OVER), and takes it
// away in its removal pass once isDie() (STATE_REMOVED), at the end of the
// frame. Leaving the scene lets go of the body and the flying parts (once,
// however often the exit runs); ResetLane makes a zombie whole again, as if
// new, for the puzzle's pool.
//
// Timing: walking distances, animation speed scales and the light cool-down
// go by the game speed (m_game_speed a tick); the slow and the hit flash count
// plain ticks; the walk advances only between the walk animation's "startMove"
// and "endMove" frame events, a bite waits for "startEating", and the ends of
// the death, run-over and burn movements, and of the bungees' and the
// balloon's named movements, drive the states that follow them.
class cZombie : public engine::Node {
  public:
    enum State {
        STATE_WALK = 0,
        STATE_EAT = 1,
        STATE_KILLED = 3,
        STATE_RUN_OVER = 4,
        STATE_REMOVED = 5,
        STATE_EAT_BRAIN = 6,  // a puzzle zombie at its lane's big brain
        STATE_DONE = 7,       // a puzzle zombie fading out
        STATE_BURNT = 8,
        STATE_FLYING = 9,
        STATE_BALLOON_POPPED = 10,
        STATE_BUNGEE_WAIT = 11,
        STATE_BUNGEE_DROP = 12,
        STATE_BUNGEE_RISE = 13,
        STATE_BUNGEE_HANG = 14,
        STATE_BUNGEE_CATCH = 15,
        STATE_BUNGEE_TANGLED = 16,
    };
    static constexpr int TYPE_BALLOON = 5;
    // The hit kind of getHit is the bullet type for a bullet (BulletTables.h);
    // a slowing hit, the frozen gun's kind, slows the zombie, and the light
    // hits with the missile's kind.
    static constexpr int HIT_SLOW = 1;
    static constexpr int HIT_CARROT = 2;
    static constexpr int HIT_LIGHT = 4;
    static constexpr int HIT_HOMING_CARROT = 5;
    // Plain ticks a slowing hit slows for, and its factors.
    static constexpr int SLOW_TICKS = 180;
    static constexpr float SLOW_FACTOR = 0.7f;
    static constexpr float DEEP_SLOW_FACTOR = 0.35f;
    // Plain ticks of the orange tint after a hit.
    static constexpr int HIT_FLASH_TICKS = 15;
    static constexpr int LIGHT_DAMAGE = 33;
    static constexpr int LIGHT_COOLDOWN = 60;
    static constexpr int HAMMER_DAMAGE = 1000;
    // The body's z-order on the zombie node; a bungee's carried picture's on its bone.
    static constexpr int Z_BODY = -1;
    static constexpr int Z_SMELL = 99999;

    ~cZombie() override;

    // --- what the kinds override --------------------------------------------------
    // Builds the body: the kind makes m_body, sets its part flags and plays its
    // first movement, then runs this base part (placement, speed scale,
    // callbacks, hit effect). A kind that made no body gets its type's skeleton.
    virtual void createArmature(bool isFlag);
    // One tick (below).
    virtual void update();
    // Takes a hit of that kind; false when the zombie is already dying or
    // removed, which changes nothing.
    virtual bool getHit(int damage, int kind);
    // Enters a state: the kind's movement for it, then the base part. A request
    // for the state the zombie is in does nothing.
    virtual void setState(int state);
    // The zombie has crossed the left edge: a classic or endless zombie loses
    // the level (once, however many cross); a puzzle zombie does nothing.
    virtual void EndGame();
    // An explosion of strength 0 or 1 (DAME_BOOM): black and killed when no
    // health is left. A dying or removed zombie is left as it is.
    virtual void boom(int strength);
    virtual void dropHead();
    virtual void dropShield() {}
    virtual void dropTombStone() {}
    // Shield stage 1, 2 or 3 (3: the shield is lost).
    virtual void changeShield(int) {}
    // Marks the zombie's cell in m_enemy_in_lane while it has health and stands on the board.
    virtual void setEnemyInLane();
    virtual void onMovementEvent(engine::Armature* body, engine::MovementEventType type,
                                 const std::string& movement);
    // The bullet contact test. The homing carrot touches when its point lies in
    // the body's box, in any lane; every other bullet when it is in the
    // zombie's lane and strictly between x - 30 and x. Never in states 11 to 13.
    virtual bool isCollide(cBullet* bullet);
    // Lets go of the body, the hit effect and the flying parts; running it
    // again does nothing more.
    void onExit() override;

    // --- what the level and the items call --------------------------------------------
    // The body's frame events: "startMove", "endMove", "startEating".
    void onFrameEvent(engine::Bone* bone, const std::string& event, int originFrame, int currentFrame);
    // The GLOBAL item's touch: 33 damage of the light's kind, every call.
    void hitLight();
    // The hammer: pops a flying balloon, kills an unshielded zombie whatever its
    // health, knocks a shield off without damage.
    void hitHammer();
    // The body's box holds the point.
    bool isHitTest(engine::Vec2 point) const;
    // Removed (state 5): the level takes it away in its removal pass.
    bool isDie() const { return m_state == STATE_REMOVED; }
    // Dying or removed (states 3, 4, 5, 8): it takes no hits and no part in the level's tests.
    bool isDeadandRemove() const {
        return m_state == STATE_KILLED || m_state == STATE_RUN_OVER || m_state == STATE_REMOVED ||
               m_state == STATE_BURNT;
    }
    bool IsEatingBrain() const { return m_state == STATE_EAT_BRAIN; }
    int GetRowId() const { return m_lane; }
    bool isFlyingBalloon() const { return m_type == TYPE_BALLOON && m_state == STATE_FLYING; }
    bool isBungee() const { return m_type == 6 || m_type == 7; }
    // For the removal pass: a money carrier killed with no health left leaves a
    // coin; a zombie killed or run over on the lawn may leave a raw item, while a
    // bungee that went off without a fight (nothing to take, or risen away) leaves nothing.
    bool leavesCoin() const { return m_hasMoney && m_health < 1; }
    bool leavesRawItem() const { return !m_leftUnharmed; }
    // A pooled zombie taken again: on that lane at the right edge, whole, as
    // if new (its look rebuilt), walking at its speed; it stays in use and a
    // puzzle zombie.
    void ResetLane(int lane);
    void SetUsed(bool used) { m_isUsed = used; }
    bool IsUsed() const { return m_isUsed; }
    // Zombie level 2, then 3 (always after levelUp): more health, and a look.
    void levelUp();
    void smellUp();
    // The pause menu: the body's animation stops and goes on.
    void setPause(bool paused);
    // Shows display `index` of the named body bone (-1 shows nothing).
    void changeSkin(const std::string& bone, int index);
    // The end of a shield's fly-off: the shield bone leaves its parent bone.
    void setRemoveHelmet();
    void dropHand();
    // The end of the puzzle fade-out.
    void EndRow();

    engine::Armature* getBody() const { return m_body.get(); }
    // Where the body is; the feet while it has none.
    engine::Vec2 bodyPosition() const;

    // --- state ---------------------------------------------------------------------------
    bool m_isUsed = false;
    int m_lightCooldown = 0;
    int m_tapCount = 0;                // taps on a bungee; the level kills it at the 11th
    bool m_isInGame = true;            // false for puzzle zombies, which never lose a level
    float m_posX = 0.f, m_posY = 0.f;  // the feet on the lawn
    float m_speed = 0.f;               // pixels a tick before the game speed; set by the walk's frame events
    int m_state = STATE_WALK;
    int m_type;
    // (x - 223) / 65 truncated, known from construction on and recomputed each
    // tick; off the board left of x 158 and right of 808.
    int m_col = 0;
    int m_lane = 0;
    int m_slowTimer = 0;  // plain ticks of slowing left
    int m_hitFlash = 0;   // plain ticks of the hit tint left
    int m_health = 0;
    int m_maxHealth = 0;
    bool m_hasMoney = false;
    bool m_headLost = false;  // dropped, or the kind has no head to drop
    bool m_armLost = false;
    bool m_shieldLost = false;  // carries no shield
    bool m_shieldStage2 = false;
    bool m_shieldStage1 = false;
    bool m_biteWait = true;  // the next bite waits for "startEating"
    bool m_isHopping = false;
    bool m_isFlag = false;        // the wave's flag bearer
    bool m_isDeepSlowed = false;  // the current slow is the deep one
    bool m_isBlasted = false;     // a balloon or bungee died in an explosion
    int m_zombieLevel = 1;
    engine::Bone* m_shieldBone = nullptr;
    engine::RefPtr<engine::Sprite> m_armSprite;
    engine::RefPtr<engine::Sprite> m_headSprite;
    engine::RefPtr<engine::Sprite> m_shieldSprite;

  protected:
    // The drawn-lane zombie of the wave schedule: it may carry money and counts
    // in m_currentIDZombie; its lane comes from the schedule's lane shuffle.
    cZombie(int type, bool isFlag);
    // At the right edge of the lane.
    cZombie(int type, int lane, bool isFlag);
    // On the cell: x 255 + 65 col, y 345 - 81 lane.
    cZombie(int type, int lane, int col, bool isFlag);
    // Put down with its feet at `feet`, drawing nothing (stand-ins of tests and benchmarks).
    cZombie(int type, int lane, engine::Vec2 feet, bool isFlag);

    // A new Kind(args...) with its body built, handed to reference counting.
    template <class Kind, class... Args>
    static Kind* createKind(Args... args) {
        Kind* zombie = new Kind(args...);
        zombie->createArmature(zombie->m_isFlag);
        zombie->autorelease();
        return zombie;
    }

    // The start values of every zombie, x drawn at the right edge of its lane.
    void InitVars();
    // The parts the kind's look starts with: an arm and a head to drop, and a
    // shield that wears; a part it has not is marked lost from the start.
    void wearParts(bool armAndHead, bool shield);
    // The new body off the screen until the first tick places it, anchored at
    // the feet, at the walk's speed.
    void seatBody();
    // The kind's first movement (from a random frame 0..29 when asked).
    void playFirstMovement(int index, bool randomStart);
    // The kind's movement for a state it enters; -1 plays nothing of its own.
    virtual int movementFor(int state) const;
    // The movements most kinds play on entering states 1 and 6, 3, 4 and 8.
    struct StateMovements {
        int eat, killed, runOver, burnt;
    };
    static int movementIn(const StateMovements& movements, int state);
    // The walk the kind plays whenever it (re)enters state 0.
    virtual int walkMovement() const { return 0; }
    // The body plays movement `index` from its start (the frame watch starts over).
    void playBody(int index);
    // Whether the body's playhead reached `frame` of its movement since the last
    // watchFrames(): exactly the frame at the normal speed, and never skipped
    // when the speed scale steps over it.
    bool reachedFrame(int frame) const;
    void watchFrames();

    // Steps of update() the kinds reuse.
    void walk();
    void eat();
    // A bite into the lane's big brain (state 6) when one is due.
    virtual void eatBrain();
    // A bite taken: its sound, and the next one waits for "startEating". Returns
    // what it adds to the inbox it goes to (the cell's, or the lane's big brain's).
    int takeBite();
    // A puzzle zombie near its lane's big brain.
    void reachBigBrain();
    void placeBody();
    // ZOMBIE_SPEED / ZOMBIE_SPEED_NORMAL of the type.
    float walkScale() const;
    float slowFactor() const { return m_isDeepSlowed ? DEEP_SLOW_FACTOR : SLOW_FACTOR; }
    bool isSlowed() const { return m_slowTimer >= 1; }
    void setBodySpeed(float scale);
    void tintBody(engine::Color3 colour);
    // The slow ran out on a zombie that is not dying: its colour and its speed come back.
    void endSlow(float scaleBack);
    // A standing tombstone takes the slow for its zombie: only the stone turns
    // blue, and only the stone's colour comes back when the slow runs out.
    bool stoneTakesSlow() const;
    void endStoneSlow();
    // The shield stage a hit reached, at most one a hit, by HEALTH_DROP_SHIELD of the type.
    void advanceShieldStage();
    // Hides what the bone shows, for good: displayed opacity 0 and the display
    // hidden. Null is let be.
    static void hideBone(engine::Bone* bone);
    // Hides the bones' displays for good (the burnt look): displayed opacity 0
    // and the display hidden; "eyes" also leaves its parent bone.
    void hideBones(std::initializer_list<const char*> bones);
    // A flying part: the sprite thrown from (x, y) + offset along a two- or one-jump
    // arc of that height, then faded over 3 s, turning to dir x 80 degrees meanwhile.
    void throwPart(engine::Sprite* part, engine::Vec2 offset, engine::Vec2 jump, float height, int jumps,
                   int dir);
    // +1 or -1 at random.
    static int drawDirection();
    // A sprite of the common zombie's sheet (the flying arms and helmets).
    static engine::Sprite* partSprite(const char* frame);
    // Takes away the body, the hit effect, the smell and the flying parts.
    void releaseLook();

    // The body, held by the zombie besides its parent.
    engine::RefPtr<engine::Armature> m_body;
    engine::RefPtr<engine::Armature> m_hitEffect;
    // The level-3 stink, on the body.
    engine::RefPtr<engine::Armature> m_smell;
    // A bungee that left the lawn without being beaten.
    bool m_leftUnharmed = false;

  private:
    void dropParts();
    void enterBaseState(int state);
    int m_watchedFrame = -1;
};
