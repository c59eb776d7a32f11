#pragma once
#include "engine/layer.h"
#include "engine/ref.h"

namespace engine {
class Armature;
class BitmapLabel;
}  // namespace engine

// A coin on the lawn. Touched, it flies to the coin counter and its value goes
// through changeCurrentCoin; untouched, it fades away PICKUP_LIFE_SECONDS
// after it appeared (Pickup.h). It is driven by the engine actions it starts itself, timed in
// seconds and never scaled by the speed factor.
//
// Coins are pooled: the level never removes one during a level. A finished
// coin stays hidden in the level's coin list and reset() makes it a new coin
// for the next drop (StateGamePlay::createCoin).
class cCoin : public engine::Layer {
  public:
    enum State { STATE_LYING = 0, STATE_FINISHED = 1, STATE_FLYING = 2 };

    static constexpr float LEVEL_COUNTER_X = 20.f, LEVEL_COUNTER_Y = 30.f;
    static constexpr float PUZZLE_COUNTER_X = 550.f, PUZZLE_COUNTER_Y = 440.f;

    // A coin of that value at (x, y), lying.
    static cCoin* create(int value, int x, int y);
    ~cCoin() override;

    // Makes a finished coin a new one: value, place, look and fade-out timer.
    void reset(int value, int x, int y);
    // Collects a lying coin when the point is in its touch box (edges
    // included); true when it did. One touch may collect several coins.
    bool touchIt(engine::Vec2 point);
    // Collects the coin: the flight to the counter, the value, the fade.
    void moveToEat();

    bool isFinished() const { return m_state == STATE_FINISHED; }
    int getState() const { return m_state; }
    int getValue() const { return m_value; }
    engine::Armature* getArmature() const { return m_armature.get(); }
    engine::BitmapLabel* getLabel() const { return m_label.get(); }

    // The ends of its actions.
    void onFinishAutoRemove();
    void onFinishCoinIncrease();
    void onFinishMoveEat();

  private:
    cCoin(int value, int x, int y);
    void startFadeOutTimer();
    void finish();

    engine::RefPtr<engine::BitmapLabel> m_label;
    engine::RefPtr<engine::Armature> m_armature;
    int m_value;
    int m_state = STATE_LYING;
};
