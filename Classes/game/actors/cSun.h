#pragma once
#include "engine/node.h"
#include "engine/ref.h"

namespace engine {
class Armature;
}

// A sun on the lawn, the currency of a level: collecting one adds SUN_VALUE
// to m_scoreSun. It jumps out of a sun flower or falls from the sky, lies on
// the lawn for LIFE_FRAMES plain frames (the speed factor does not shorten
// it) and then fades away. Its moves and fades are engine actions on its
// skeleton, timed in seconds and, but for the expiry fade, divided by
// m_game_speed when they start.
//
// The node stays at its parent's origin; its look, the skeleton, is placed at
// the sun's point, and the level's touches test the skeleton. Its creator adds
// it to m_batchNodeAnimSun and m_list_suns and calls setState(STATE_LAWN);
// the level's frame update calls update() and its removal pass takes it away
// once isRemoved().
class cSun : public engine::Node {
  public:
    enum State {
        STATE_CREATED = 0,
        STATE_LAWN = 1,
        STATE_COLLECT = 3,
        STATE_EXPIRE = 4,
        STATE_REMOVED = 5,
    };
    enum Type { TYPE_FROM_PLANT = 0, TYPE_FROM_SKY = 1 };

    static constexpr int SUN_VALUE = 25;
    static constexpr int LIFE_FRAMES = 900;
    static constexpr float COLLECT_X = 193.f, COLLECT_Y = 460.f;  // the sun counter
    static constexpr float EXPIRE_SECONDS = 0.3f;
    static constexpr float JUMP_SECONDS = 1.f;  // half of it for a boosted sun flower's sun
    static constexpr int TUTORIAL_LANDING_Y = 250;
    static constexpr float TUTORIAL_STEP_Y = 270.f;  // a falling sun below it ends tutorial step 2

    // A sun of that type at (x, y), in STATE_CREATED.
    static cSun* create(int x, int y, int type);
    ~cSun() override;

    // STATE_LAWN starts the spawn motion, STATE_COLLECT the flight to the
    // counter, STATE_EXPIRE the fade. A sun being collected, expiring or
    // removed ignores every request but STATE_REMOVED, so a sun being collected
    // cannot expire and an expiring one cannot be collected.
    void setState(int state);
    // One plain frame: age, fall, and the tutorial's step 2.
    void update();
    bool isRemoved() const { return m_state == STATE_REMOVED; }

    int getState() const { return m_state; }
    int getType() const { return m_type; }
    int getLifeFrames() const { return m_lifeFrames; }
    int getLandingY() const { return m_landingY; }
    engine::Armature* getArmature() const { return m_armature.get(); }

    // The ends of its actions.
    void onFinishSunIncrease();
    void onFinishMoveEat();
    void onFinishAutoRemove();

    float m_posX, m_posY;
    // Jump in half the time; the sun flower sets it while boosted.
    bool m_fastJump = false;

  private:
    cSun(int x, int y, int type);
    void startSpawn();

    int m_state = STATE_CREATED;
    int m_type;
    int m_lifeFrames = 0;
    int m_landingY = 0;
    engine::RefPtr<engine::Armature> m_armature;
};
