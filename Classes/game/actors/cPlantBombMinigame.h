#pragma once
#include "game/actors/cPlant.h"

// The zombie puzzle's bomb (puzzle set 4, plant type 4). Unlike the tomato it
// has health and waits to be eaten; then it blasts once, hurting every puzzle
// zombie within a circle around it (ZombieArea.h), and leaves when the blast
// movement ends.
class cPlantBombMinigame : public cPlant {
  public:
    enum Move { MOVE_BLAST = 1, MOVE_STANDING = 2 };

    static cPlantBombMinigame* create(int row, int col, PlantUse use = PlantUse::Planted);

    void onFrameEvent(engine::Bone* bone, const std::string& event, int originFrame,
                      int currentFrame) override;
    // The blast starts once it is eaten.
    void checkDie() override;

    void onMovementEvent(engine::Armature* armature, engine::MovementEventType type,
                         const std::string& movement);

  private:
    friend class cPlant;
    cPlantBombMinigame(int row, int col, PlantUse use);
};
