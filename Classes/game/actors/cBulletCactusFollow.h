#pragma once
#include "engine/geometry.h"
#include "game/actors/cBullet.h"

// The upgraded carrot shooter's homing carrot (bullet type 5). It heads for
// its target point, turning toward it a degree a frame of game speed, and
// retargets each frame on the first balloon or zombie ahead in its lane. Once
// within SETTLE_DISTANCE of its target it stops for one frame and from then
// on flies straight on in that direction. It lies on the game layer, above
// the lanes, and touches whatever zombie's body it enters.
class cBulletCactusFollow : public cBullet {
  public:
    static constexpr float START_ROTATION = -30.f;
    static constexpr float SETTLE_DISTANCE = 14.f;
    static constexpr float TURN_STEP = 1.f;            // degrees a frame of game speed while homing
    static constexpr float STRAIGHT_TURN_STEP = 2.5f;  // and once flying straight
    static constexpr float BALLOON_RISE = 72.f;
    // Off these bounds it is removed.
    static constexpr float MIN_X = -20.f, MAX_X = 820.f, MIN_Y = -20.f, MAX_Y = 500.f;

    static cBulletCactusFollow* create(int row, int col) { return createKind<cBulletCactusFollow>(row, col); }

    void update() override;
    void reset(int x, int y, int targetY) override;
    void updateFly() override;

    bool isHoming() const { return m_direction == engine::Vec2(); }

    // The straight-flight vector; zero while homing.
    engine::Vec2 m_direction;
    // The rotation shown, in degrees.
    float m_rotation = START_ROTATION;
    // The current target is a balloon.
    bool m_aimAtBalloon = false;

  private:
    friend class cBullet;
    cBulletCactusFollow(int row, int col);
    void showRotation();
};
