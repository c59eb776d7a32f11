#pragma once
#include "game/actors/cPlant.h"

// The tomato bomb (plant type 4). It has no health, so its first update
// starts its blast: the cell is free again at once, and the blast's "boom"
// hurts every zombie within m_power cells of it, column- and lane-wise (a 3 x
// 3 square; 7 x 7 with strength 1 once upgraded). It leaves the lawn when the
// blast movement ends. Built upgraded, it is twice the size and leaves a
// crater on its cell.
class cPlantBomb : public cPlant {
  public:
    static constexpr float UPGRADED_SCALE = 2.f;
    static constexpr int UPGRADED_POWER = 3;
    enum Move { MOVE_STANDING_UPGRADED = 0, MOVE_BLAST = 1, MOVE_STANDING = 2 };

    static cPlantBomb* create(int row, int col, PlantUse use = PlantUse::Planted);
    // The tomato of the bomb upgrade: built upgraded, with its crater.
    static cPlantBomb* create(int row, int col, bool upgraded, PlantUse use = PlantUse::Planted);

    void onFrameEvent(engine::Bone* bone, const std::string& event, int originFrame,
                      int currentFrame) override;
    void levelUp() override;
    // The blast starts once the health is gone (which it is from the start).
    void checkDie() override;

    // The body's movement callback: the end of the blast removes the tomato.
    void onMovementEvent(engine::Armature* armature, engine::MovementEventType type,
                         const std::string& movement);

  private:
    friend class cPlant;
    cPlantBomb(int row, int col, PlantUse use);
    cPlantBomb(int row, int col, bool upgraded, PlantUse use);
    void bindBody();
    // The double-size body of an upgraded tomato, and its crater (one for the tomato).
    void buildUpgradedBody();
    void layCrater();

    bool m_hasCrater = false;
};
