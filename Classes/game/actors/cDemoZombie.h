#pragma once
#include "engine/node.h"
#include "game/actors/ActorList.h"

namespace engine {
class Armature;
}

// The crowd of zombies the camera pans over before a level's fight: six to
// eight of them (a few more when the shares round up), mixed in the
// proportions of the loaded level's zombie kinds (m_number_enemy), standing
// in three staggered columns to the right of the lawn. The loading state
// makes the node; the level adds it, moves it with the background during
// the intro pan, takes it off the scene when the fight starts and lets go of
// it when it exits.
//
// The crowd is built each time the node enters the scene and taken down each
// time it leaves. A level whose schedule has no rows shows no crowd.
class cDemoZombie : public engine::Node {
  public:
    // Crowd size N = MIN_CROWD + int(CROWD_SPREAD x r): 6, 7 or 8.
    static constexpr int MIN_CROWD = 6;
    static constexpr int CROWD_SPREAD = 3;
    // Lower zombies stand in front: a zombie at height y goes at Z_CROWD_TOP - y.
    static constexpr int Z_CROWD_TOP = 99999;
    // The bungee kinds hang in front of everyone.
    static constexpr int Z_CROWD_BUNGEE = 999998;

    cDemoZombie();
    ~cDemoZombie() override;

    void onEnter() override;
    void onExit() override;

    // Builds the crowd on this node (see the .cpp for the placement).
    void loadDemoZombie();
    // Makes the named bone of anim show its display `index` (-1 hides it). A
    // bone the skeleton lacks, or an index it has not, is logged and left alone.
    static void changeSkin(engine::Armature* anim, const char* boneName, int index);
    // The crowd only stands and plays its idle movements.
    void update() {}

    // The crowd's skeletons, in the order they were placed.
    const ActorList<engine::Armature>& crowd() const { return m_crowd; }

  private:
    // Every crowd member off this node, then every other child.
    void clearCrowd();

    ActorList<engine::Armature> m_crowd;
};
