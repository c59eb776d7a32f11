#pragma once
#include <functional>
#include <string>

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/ref.h"

namespace engine {
class Armature;
class Bone;
enum class MovementEventType;
}  // namespace engine

// How a plant is made: to stand on the lawn (it counts for the level's
// score), or as a picture of one (the plant a bungee carries away), which
// counts for nothing.
enum class PlantUse { Planted, Picture };

// The base of every plant on the lawn: its cell, type, health and timers, the
// damage its cell's inbox brings (LawnBoard.h), its removal, and what the
// items do to plants: the boost (startBoost), the upgrade (levelUp) and the
// tangle-ring line. The kinds add shooting, producing, blocking and exploding.
//
// It never schedules itself: the running level calls update() once a frame,
// in the order of its plant list, and every kind's update runs the base step
// first. A plant that is done enters STATE_REMOVED (which frees its cell); the
// level's removal pass takes it away in the same frame.
//
// The node stays at its parent's origin; its look is m_body, a skeleton child
// at the cell's centre. Timing: the hit tint and the shot and production
// timers count frames of game speed (m_game_speed a frame); a few boost
// delays count plain frames; squashes, boost scalings and side-shot waits are
// engine actions in seconds; the rest waits for the body's movements.
class cPlant : public engine::Node {
  public:
    enum State { STATE_ALIVE = 0, STATE_REMOVED = 3 };

    static constexpr int BODY_TAG = 11;
    static constexpr int UPGRADE_BACK_TAG = 113;
    static constexpr int UPGRADE_FRONT_TAG = 114;
    static constexpr int Z_UPGRADE_FRONT = 9999;
    static constexpr int HIT_FLASH_FRAMES = 15;
    // A producing plant this far into its cycle glows toward its product and keeps its colour when bitten.
    static constexpr int GLOW_START = 1185;
    static constexpr int PRODUCE_CYCLE = 1440;
    static constexpr float BOOST_SCALE = 1.2f;
    static constexpr float BOOST_SCALE_SECONDS = 0.2f;
    static constexpr int BOOST_START_DELAY = 20;
    static constexpr float TANGLE_OFFSET = 5.f;

    ~cPlant() override;
    // Takes the body and every other child away.
    void onExit() override;

    // The body's frame events, for the kinds that bind them.
    virtual void onFrameEvent(engine::Bone* bone, const std::string& event, int originFrame,
                              int currentFrame);
    // The per-frame step: the hit tint, the cell's damage, the shovel, checkDie.
    virtual void update();
    // STATE_REMOVED frees the plant's cell.
    virtual void setState(int state);
    // The power-up item; again on a boosted plant, the boost starts over.
    virtual void startBoost();
    // The upgrade: one level more, and the upgrade effect, sound and analytics.
    virtual void levelUp();
    // A bite of that much (this frame's sum), after it was taken from the health.
    virtual void HandleEating(int damage);
    // Removal once the health is gone: the sound, the cell, the tangle line, the score.
    virtual void checkDie();

    // The tangle-ring line, worn on the plant's lane node.
    void addTangleToLayer();
    void removeTangle();
    bool isHaveTangle() const { return m_tangleLine.get() != nullptr; }
    bool isRemoved() const { return m_state == STATE_REMOVED; }
    bool isLight() const;
    bool isUpgraded() const { return m_plantLevel >= 2; }

    // The power-up effect's movement callback.
    void onPowerMovementEvent(engine::Armature* armature, engine::MovementEventType type,
                              const std::string& movement);
    // The front copy of the upgrade effect's movement callback.
    void onMovementEvent(engine::Armature* armature, engine::MovementEventType type,
                         const std::string& movement);
    // The light plant's body callback: any completed movement removes it.
    void onLightMovementEvent(engine::Armature* armature, engine::MovementEventType type,
                              const std::string& movement);

    engine::Armature* getBody() const { return m_body.get(); }
    engine::Armature* getPowerUp() const { return m_powerUp.get(); }
    engine::Armature* getTangleLine() const { return m_tangleLine.get(); }

    int m_plantLevel;
    int m_col;
    int m_row;
    int m_posX = 0, m_posY = 0;  // the cell's centre, truncated
    int m_state = STATE_ALIVE;
    int m_type;
    int m_shieldHealth = 0;
    int m_health = 0;
    int m_maxHealth = 0;
    int m_shootTimer = 0;  // frames since the last shot
    int m_produceTimer = 0;
    int m_hitFlash = 0;
    bool m_hasMoney = false;  // the puzzle: destroying the plant drops a coin
    bool m_isShooting = false;
    bool m_isBungeeTarget = false;
    bool m_showEffects = true;          // boost and upgrade show, sound and log
    engine::Bone* m_gunBone = nullptr;  // bones of the body: where shots leave from
    engine::Bone* m_glowBone = nullptr;
    engine::Bone* m_glowBone2 = nullptr;
    engine::Bone* m_shieldBone = nullptr;
    int m_boostSpread = 0;
    bool m_isBoosting = false;
    int m_boostDelay = 0;
    int m_boostCount = 0;
    int m_animIndex = 0;
    int m_power = 1;  // the kind's strength: shots, lanes, suns, blast range, brains

  protected:
    // A new Kind(row, col, args...) handed to reference counting; null, with a
    // line naming the kind, for a cell off the board. Kinds befriend cPlant.
    template <class Kind, class... Args>
    static Kind* createOnCell(const char* kind, int row, int col, Args... args) {
        if (!acceptsCell(kind, row, col)) return nullptr;
        Kind* plant = new Kind(row, col, args...);
        plant->autorelease();
        return plant;
    }
    static bool acceptsCell(const char* kind, int row, int col);

    cPlant(int row, int col, int type, PlantUse use);
    // The upgraded tomato: built at level 2.
    cPlant(int row, int col, int type, bool upgraded, PlantUse use);

    // Every member but the bones, skeletons, m_animIndex and m_power back to its start.
    void resetVariable();
    // The body at the cell's centre, playing its idle, as the plant's child with BODY_TAG.
    void addPlantToLayer();
    void addBoostToLayer();
    void playAnim(int index);
    // Replaces the body with a new one of animation animId at the cell's centre,
    // raised by rise: setUp binds the kind's callbacks and looks up its bones,
    // then the body plays its idle, goes on the plant (without BODY_TAG) and
    // gets a power-up effect of its own.
    void rebuildBody(int animId, float rise, const std::function<void(engine::Armature*)>& setUp);
    // The body's movements and frame events come to the virtual calls.
    void bindFrameEvents();
    // Ends a boost the way every kind does: the power-up effect's end, the body back to its size.
    void endBoost(float scaleDelay = 0.f);
    // The production cycle of the producing plants: true on the update that
    // finds it full (and starts it over); otherwise it advances and, unless the
    // plant is boosted, makes the glow rise over its last frames.
    bool advanceProduction();
    void setGlowOpacity(int opacity);
    // A body of animation animId whose bone glowBone glows toward a product:
    // the body's opacity does not reach its bones, and the glow starts unseen.
    void makeGlowingBody(int animId, const char* glowBone);
    // Frees the cell's m_slot_plant, once: a tomato frees it when its blast
    // starts, and must not free it again for a plant set there meanwhile.
    void freeCell();

    engine::RefPtr<engine::Armature> m_body;
    engine::RefPtr<engine::Armature> m_powerUp;
    engine::RefPtr<engine::Armature> m_tangleLine;

  private:
    void showUpgradeEffect();
    void dropSkeleton(engine::RefPtr<engine::Armature>& skeleton);

    bool m_cellFreed = false;
};
