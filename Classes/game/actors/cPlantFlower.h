#pragma once
#include "game/actors/cPlant.h"

// The sun flower (plant type 0): m_power suns every PRODUCE_CYCLE frames of
// game speed (one, two once upgraded), its head glowing over the last frames
// of each cycle. Boosted, it makes NUMBER_BOOSTING[0] more batches, one every
// FRAME_DELAY_BOOSTING[0] + 1 frames; their suns jump out in half the time.
class cPlantFlower : public cPlant {
  public:
    static constexpr float SUN_RISE = 20.f;  // the suns come out this far above the cell's centre

    static cPlantFlower* create(int row, int col, PlantUse use = PlantUse::Planted);

    void update() override;
    void levelUp() override;

  private:
    friend class cPlant;
    cPlantFlower(int row, int col, PlantUse use);
    void updateBornSun();
    void makeSuns();
};
