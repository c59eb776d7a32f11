#pragma once
#include "engine/ref.h"
#include "game/actors/cPlant.h"

namespace engine {
class Action;
class Repeat;
class Sequence;
}  // namespace engine

// The gun (plant type 1): fires peas down its lane while an enemy stands in
// it at or ahead of its column. A shot is a squash of the gun bone that fires
// when it ends; the next shot waits TIME_SHOOT_DELAY[0] frames of game speed
// after it. Upgraded, a shot is three squashes and three peas. Boosted, it
// fires 20 fast volleys of 3 scattered peas, whether or not an enemy is near
// (fire peas once upgraded).
//
// Its squashes are built once and kept while the plant lives.
class cPlantCannon : public cPlant {
  public:
    static constexpr int BOOST_VOLLEYS = 20;
    static constexpr int BOOST_VOLLEY_PEAS = 3;
    static constexpr float SQUASH_SECONDS = 0.1f;  // each of the three steps
    static constexpr float BOOST_SQUASH_SECONDS = 0.05f;
    static constexpr float BOOST_PEA_SPEED_BONUS = 7.f;  // on top of the slowing ball's speed
    static constexpr float MUZZLE_OFFSET = 5.f;

    static cPlantCannon* create(int row, int col, PlantUse use = PlantUse::Planted);
    ~cPlantCannon() override;

    void update() override;
    void startBoost() override;
    void levelUp() override;

    // The ends of the squashes.
    void shootCannon();
    void shootBulletBoost();

    int getVolleyIndex() const { return m_volleyIndex; }

  private:
    friend class cPlant;
    cPlantCannon(int row, int col, PlantUse use);
    void updateShooter();
    void buildActions();

    engine::Bone* m_subBone = nullptr;
    engine::RefPtr<engine::Sequence> m_shotSequence;
    engine::RefPtr<engine::Sequence> m_boostVolleys[BOOST_VOLLEYS];
    engine::RefPtr<engine::Repeat> m_shotRepeat;
    int m_volleyIndex = 0;
};
