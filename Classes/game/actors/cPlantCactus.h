#pragma once
#include "game/actors/cPlant.h"

// The carrot shooter (plant type 5). It hits balloons as well as walkers: in
// its lane a balloon goes before a walker in the same column. At level 1 it
// fires a carrot on its shot movement's "shoot" event; boosted, its boost
// attack drops four missiles on columns 1, 4, 7 and 10. Upgraded it fires
// cycles of four homing carrots, at an enemy of its lane or else at the
// leftmost enemy on the lawn, and waits UPGRADED_WAIT frames after each
// cycle; boosted, it fires 20 steps, each as soon as the last one ends.
//
// Its shots follow its body's movements, so it starts no shot while one plays.
class cPlantCactus : public cPlant {
  public:
    static constexpr int UPGRADED_WAIT = 120;
    static constexpr int FIRE_STEPS = 4;
    static constexpr float MUZZLE_OFFSET = 20.f;
    static constexpr float MISSILE_START_X = 43.f, MISSILE_START_Y = 10.f;
    static constexpr float HOMING_START_X = 23.f;
    static constexpr float HOMING_AIM_SHORT = 10.f;
    // Body movements.
    enum Move {
        MOVE_IDLE = 0,
        MOVE_SHOT = 1,         // level 1, with "shoot"; upgraded, the first fire step
        MOVE_BOOST_START = 2,  // level 1; upgraded, the end of a cycle
        MOVE_BOOST_FIRE = 4,   // level 1, with "shoot1".."shoot4"; upgraded, the second fire step
    };

    static cPlantCactus* create(int row, int col, PlantUse use = PlantUse::Planted);

    void onFrameEvent(engine::Bone* bone, const std::string& event, int originFrame,
                      int currentFrame) override;
    void update() override;
    // Back to state 0 also brings the idle back.
    void setState(int state) override;
    void levelUp() override;

    // The body's movement callback.
    void onMovementEvent(engine::Armature* armature, engine::MovementEventType type,
                         const std::string& movement);

    // The shots.
    void shootCannon();
    void shootBulletMissile(int i);
    void shootBulletFollow(int i);

    int m_targetRow = 0;
    int m_targetCol = 0;
    int m_fireStep = 0;

  private:
    friend class cPlant;
    cPlantCactus(int row, int col, PlantUse use);
    void bindBody(engine::Armature* body);
    void updateShooter();
    // The target: the own lane first (balloon, then walker, column by column
    // from the plant's), then, when `wholeBoard`, the lawn column by column
    // from the left (walker, then balloon). False, keeping the old target, when
    // there is none.
    bool findTarget(bool wholeBoard);
};
