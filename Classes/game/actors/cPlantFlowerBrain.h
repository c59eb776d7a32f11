#pragma once
#include "game/actors/cPlant.h"

// The zombie puzzle's brain flower (puzzle set 0, plant type 0): it holds
// BRAIN_STOCK brains and gives some to the player each time it is bitten, the
// rest with the bite that leaves it without health. It never gives more than
// its stock. It makes no suns and takes no boost.
class cPlantFlowerBrain : public cPlant {
  public:
    static constexpr int BRAIN_STOCK = 8;

    static cPlantFlowerBrain* create(int row, int col, PlantUse use = PlantUse::Planted);

    void HandleEating(int damage) override;

  private:
    friend class cPlant;
    cPlantFlowerBrain(int row, int col, PlantUse use);
};
