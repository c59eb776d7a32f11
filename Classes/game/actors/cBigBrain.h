#pragma once
#include <functional>

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/ref.h"

namespace engine {
class Armature;
enum class MovementEventType;
}  // namespace engine

// The big brain at the left end of a puzzle lane, the target of the player's
// zombies. Zombies eating it add their bites to the lane's inbox
// (m_lost_health_brain); update() takes the inbox once a frame. When its
// health is gone it turns into coins, the first time its lane is cleared on
// the level (the coins fly to the coin counter), or else fades away; then it
// reports the lane done to its handler. A hopping zombie that reaches it
// takes it at once (Suicide), and that always pays.
//
// Its look is a skeleton child; the coin animation is a second skeleton the
// owner puts on the screen (getCoinAnim) at the same place. The owner calls
// update() once a frame and keeps the big brain until the screen goes; a
// big brain is never reused.
class cBigBrain : public engine::Node {
  public:
    static constexpr int START_HEALTH = 300;
    // Where lane 0's big brain stands; each lane below is one lane height lower.
    static constexpr float X = 150.f;
    static constexpr float LANE0_Y = 360.f;
    static constexpr float LANE_STEP = 81.f;
    static constexpr float COIN_FLIGHT_SECONDS = 1.f;
    static constexpr float FADE_SECONDS = 1.f;

    // Told when the lane is done: the lane, and whether it paid coins.
    using DoneHandler = std::function<void(int lane, bool withCoin)>;
    // Told when the big brain is gone, to send away the zombies eating it.
    using GoneHandler = std::function<void(int lane)>;

    // The big brain of a lane 0..4 (another lane is clamped, with a log line).
    static cBigBrain* create(int lane);
    ~cBigBrain() override;

    void SetLabelPos(engine::Vec2 pos) { m_labelPos = pos; }
    void SetHandle_DoneAnimTransform(DoneHandler handler);
    void SetHandle_ZombieGoOut(GoneHandler handler) { m_goneHandler = std::move(handler); }

    bool IsExist() const { return m_health > 0; }
    // Once a frame, while it has health: the lane's bites, and the end below one.
    void update();
    // The coins: the transformation, then the flight to the label.
    void TransformToCoin();
    // The fade, with no coins.
    void TransformToNothing();
    // A hopping zombie reached it: health 0, coins (whether or not the lane
    // paid before), the eaters sent away.
    void Suicide();

    // The coin animation's movement events; each completion starts the flight.
    void MovementEvent(engine::Armature* anim, engine::MovementEventType type, const std::string& movement);
    void DoneCoinMove();
    void DoneNothing();

    int getLane() const { return m_lane; }
    int getHealth() const { return m_health; }
    engine::Armature* getBody() const { return m_body.get(); }
    engine::Armature* getCoinAnim() const { return m_coinAnim.get(); }

  private:
    explicit cBigBrain(int lane);
    void reportDone(bool withCoin);

    engine::Vec2 m_labelPos;
    int m_lane;
    int m_health = START_HEALTH;
    engine::RefPtr<engine::Armature> m_body;
    engine::RefPtr<engine::Armature> m_coinAnim;
    DoneHandler m_handler;
    GoneHandler m_goneHandler;
    bool m_isFlying = false;
    bool m_isDone = false;
};
