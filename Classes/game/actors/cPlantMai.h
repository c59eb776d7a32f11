#pragma once
#include "game/actors/cPlant.h"

// The coin flower (plant type 6): a coin of COIN_VALUE every PRODUCE_CYCLE
// frames of game speed, its face glowing over the last frames of each cycle.
// It is never boosted (the power-up item refuses it) and never upgraded: its
// levelUp does nothing at all.
class cPlantMai : public cPlant {
  public:
    static constexpr int COIN_VALUE = 3;
    // The coin is asked for at this offset from the cell's centre; the level lays it 50 px left of that.
    static constexpr int COIN_OFFSET_X = 50, COIN_OFFSET_Y = -20;

    static cPlantMai* create(int row, int col, PlantUse use = PlantUse::Planted);

    void update() override;
    void levelUp() override {}

  private:
    friend class cPlant;
    cPlantMai(int row, int col, PlantUse use);
};
