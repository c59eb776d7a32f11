#pragma once
#include "game/actors/cPlant.h"

// The wall (plant type 2): a lot of health to hold zombies up. Its body shows
// three looks as it loses health (at two thirds and one third of its full
// health), which never come back. Boosted, it wears a shield worth
// WALL_SHIELD_HEALTH on top of its health, whose look follows the shield's
// counter as the bites wear it down. It never ends its boost.
class cPlantStone : public cPlant {
  public:
    enum Look { LOOK_WHOLE = 0, LOOK_CRACKED = 1, LOOK_BROKEN = 2 };
    // Shield counter bounds of its looks: above SHIELD_LOOK_1 whole (display 0),
    // above SHIELD_LOOK_2 worn (1), above 0 nearly gone (2).
    static constexpr int SHIELD_LOOK_1 = 2400;
    static constexpr int SHIELD_LOOK_2 = 1200;
    static constexpr float UPGRADED_RISE = 15.f;  // the upgraded body stands this much higher

    static cPlantStone* create(int row, int col, PlantUse use = PlantUse::Planted);

    void update() override;
    void levelUp() override;
    // The shield takes the bite too.
    void HandleEating(int damage) override;
    // The body's look for the health left.
    void updateStateHealth();
    // A shield brought back as it was (a saved board): what is left of it
    // (0 to WALL_SHIELD_HEALTH), and its look.
    void restoreShield(int shield);

  private:
    friend class cPlant;
    cPlantStone(int row, int col, PlantUse use);
    // The shield bone shows what is left of the shield.
    void showShield();
};
