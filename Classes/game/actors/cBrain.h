#pragma once
#include <functional>

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/ref.h"

namespace engine {
class Armature;
}

// The skeleton file of the puzzle's brains, big and small.
constexpr const char* BRAIN_ANIM_FILE = "publish/animBrain.ExportJson";
// The "animBrain" skeleton (its file registered first), or an empty armature
// after the engine's log line when the file is missing. Autoreleased.
engine::Armature* createBrainArmature();

// A brain pickup of the zombie puzzle, worth BRAIN_VALUE brains when it reaches
// the brain counter. A bitten brain flower pops one out (StartBorn): it jumps,
// lands, and waits to be tapped or swept, collecting itself after
// SELF_COLLECT_SECONDS; the brain item sends them straight to the counter
// (StartBornAutoCollect), and those cannot be tapped.
//
// Pickups are pooled by the screen: a hidden pickup is free, and StartBorn or
// StartBornAutoCollect makes it a new one. It runs on engine actions, timed in
// seconds, never scaled by the game speed.
class cBrain : public engine::Node {
  public:
    static constexpr int BRAIN_VALUE = 25;
    static constexpr float JUMP_SECONDS = 0.5f;
    static constexpr float JUMP_SPREAD = 50.f;  // the landing offset, each axis, either way
    static constexpr float JUMP_HEIGHT = 75.f;  // plus up to JUMP_HEIGHT_EXTRA at random
    static constexpr float JUMP_HEIGHT_EXTRA = 20.f;
    static constexpr float SELF_COLLECT_SECONDS = 2.f;
    static constexpr float COLLECT_SECONDS = 0.75f;
    static constexpr float AUTO_COLLECT_SECONDS = 0.3f;
    // The touch box around its centre: a finger's size.
    static constexpr float TOUCH_SIZE = 60.f;

    // Told with BRAIN_VALUE when the pickup reaches the counter.
    using ArrivalHandler = std::function<void(int brains)>;

    static cBrain* create(engine::Vec2 position);

    void SetLabelPos(engine::Vec2 pos) { m_labelPos = pos; }
    void SetArrivalHandler(ArrivalHandler handler) { m_onArrival = std::move(handler); }

    // A landed pickup not yet collecting whose touch box holds the point is
    // collected; whether it was.
    bool CheckHit(engine::Vec2 point);
    // Flies to the counter (once).
    void Collect();
    void StartBorn(engine::Vec2 point);
    void StartBornAutoCollect(engine::Vec2 point, float delay);
    void EndJump();
    void EndCollect();

    bool isLanded() const { return m_isLanded; }
    bool isCollecting() const { return m_isCollecting; }
    engine::Armature* getBody() const { return m_body.get(); }

  private:
    cBrain() = default;
    void startAt(engine::Vec2 point);

    bool m_isCollecting = false;
    bool m_isLanded = false;
    engine::Vec2 m_labelPos;
    engine::RefPtr<engine::Armature> m_body;
    ArrivalHandler m_onArrival;
};
