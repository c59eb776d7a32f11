#pragma once
#include "game/actors/cPlant.h"

// The light plant (plant type 7), placed by the LIGHT item on the game layer:
// it plays its strike once and leaves the lawn when the strike ends. Zombies
// may bite it meanwhile; it has HEALTH_PLANT_LIGHT health for that. It takes
// neither the power-up nor a tangle-ring line.
class cPlantLight : public cPlant {
  public:
    static constexpr int MOVE_STRIKE = 1;

    static cPlantLight* create(int row, int col, PlantUse use = PlantUse::Planted);

  private:
    friend class cPlant;
    cPlantLight(int row, int col, PlantUse use);
};
