#pragma once
#include "game/actors/cPlant.h"

// The frozen gun (plant type 3): fires slowing balls down its lane. Upgraded
// it fires into the lanes above and below too, whenever any of its three
// lanes holds an enemy; the side shots start at its own height and glide into
// their lanes. Boosted, it forces a volley on its 21st update (plain frames)
// and the first ball of it is boosted (cBulletSlow).
class cPlantSlow : public cPlant {
  public:
    static constexpr float SQUASH_SECONDS = 0.1f;
    // The side shots' waits, and while boosted.
    static constexpr float UPPER_WAIT_SECONDS = 0.3f, UPPER_WAIT_BOOSTED_SECONDS = 0.05f;
    static constexpr float LOWER_WAIT_SECONDS = 0.6f, LOWER_WAIT_BOOSTED_SECONDS = 0.1f;
    static constexpr float BOOST_END_WAIT_SECONDS = 1.f;
    static constexpr float MUZZLE_OFFSET = 20.f;

    static cPlantSlow* create(int row, int col, PlantUse use = PlantUse::Planted);

    void update() override;
    void levelUp() override;

    // The ends of the squashes: a ball into the plant's lane, the one above, the one below.
    void shootSlow();
    void shootSlow3();
    void shootSlow2();

  private:
    friend class cPlant;
    cPlantSlow(int row, int col, PlantUse use);
    void updateShooter();
    bool isEnemyInLanes() const;
    void shootInto(int row);

    engine::Bone* m_lowerBone = nullptr;  // shots into row + 1
    engine::Bone* m_upperBone = nullptr;  // shots into row - 1
};
