#pragma once
#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/ref.h"

namespace engine {
class Armature;
class Button;
class Sprite;
}  // namespace engine

// The car parked at the left end of a lane. The first zombie that comes near a
// standing car sets it running; it drives right over every zombie of its lane
// it reaches and is gone past GONE_X, leaving an add button that brings a new
// car for one CAR item. Standing cars turn into coins when the player wins
// their newest level.
//
// The level keeps its five cars, calls update() each frame unless paused, and
// applies the start and run-over rules (isInStartWindow, isInReach) to each
// zombie of the lane. Whether a lane has its car lasts between levels
// (getSlotCar/setSlotCar, saved as section 9).
//
// Timing: the move is the velocity (pixels a frame) times m_game_speed; the
// braking and the climb back change the velocity by fixed amounts a frame, not
// scaled. The arrival and the coin transform wait lane * 0.2 seconds.
class cCar : public engine::Layer {
  public:
    enum State { STATE_STAND = 0, STATE_RUNNING = 1, STATE_GONE = 2, STATE_TO_COINS = 3 };

    static constexpr float SPEED = 4.f;
    static constexpr float BRAKE_STEP = 0.05f;
    static constexpr float BRAKE_FLOOR = 1.5f;
    static constexpr float CLIMB_STEP = 0.3f;
    static constexpr float GONE_X = 900.f;
    static constexpr float FRONT_OFFSET = 50.f;    // the front of the car from its skeleton's x
    static constexpr float START_DISTANCE = 30.f;  // a zombie this close ahead starts a standing car
    static constexpr float HIT_DISTANCE = 10.f;    // a running car runs over a zombie this close
    static constexpr float LANE_DELAY_SECONDS = 0.2f;
    static constexpr float COIN_FLIGHT_SECONDS = 0.5f;
    static constexpr float COIN_TARGET_X = 23.f, COIN_TARGET_Y = 15.f;
    static constexpr int CAR_ITEM = 1;         // the item that brings a new car
    static constexpr int WATCHED_COLUMNS = 3;  // a gone car's highlight lights for enemies in these

    // The car of a lane; null, with a log line, for a lane off the board.
    static cCar* create(int lane);
    ~cCar() override;
    void onExit() override;

    // Places the car at its lane's end and brings it (state 0) if the lane has
    // its car, else leaves it gone (state 2).
    void reset();
    void setState(int state);
    void update();
    // The running car ran over a zombie: it brakes.
    void resetSpeed();

    bool isStand() const { return m_state == STATE_STAND; }
    bool isMoving() const { return m_state == STATE_RUNNING; }
    bool isRemoved() const { return m_state == STATE_GONE; }
    int getState() const { return m_state; }
    int getLane() const { return m_lane; }
    // The x of the car's front, and its skeleton's y.
    int getPosX() const;
    int getPosY() const;
    engine::Vec2 getVelocity() const { return m_velocity; }
    bool isBraking() const { return m_isBraking; }

    // The level's rules for a zombie of this lane at zombieX. A standing car
    // starts for a zombie strictly between its front and the front + 30; the
    // hopping zombie starts it only once past its front. A running car runs
    // over a zombie whose x - 10 is behind its front.
    bool isInStartWindow(float zombieX, bool hoppingZombie) const;
    bool isInReach(float zombieX) const;

    // The add button's press and release, with the touch point (world).
    void onTouchBegan(engine::Vec2 point);
    void onTouchRelease(engine::Vec2 point);

    // The level puts these on its game layer when the CAR item is in the loadout.
    engine::Button* getAddButton() const { return m_addButton.get(); }
    engine::Sprite* getHighlight() const { return m_highlight.get(); }
    engine::Armature* getArmature() const { return m_armature.get(); }
    engine::Armature* getCoinAnimation() const { return m_coinAnimation.get(); }

    // The ends of its actions and animations.
    void showAnimCar();
    void showTransformCar();
    void endMoveTransform();

  private:
    explicit cCar(int lane);
    // The win dialog waits for the cars: shown once none is left running or
    // turning into coins.
    void showWinDialogIfLastCar();

    engine::Vec2 m_velocity{SPEED, 0.f};
    int m_state = STATE_STAND;
    bool m_isBraking = false;
    int m_lane;
    engine::RefPtr<engine::Sprite> m_highlight;
    engine::RefPtr<engine::Armature> m_armature;
    engine::RefPtr<engine::Armature> m_coinAnimation;
    engine::RefPtr<engine::Button> m_addButton;
};
