#pragma once
#include "core/BoardSize.h"
#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/ref.h"
#include "game/actors/ActorList.h"
#include "game/actors/cPlant.h"
#include "game/actors/cZombie.h"

class StateResult;

// The zombie puzzle (state 6). Its board and rules come with the puzzle mode.
class StateMinigameZombie : public engine::Layer {
  public:
    ~StateMinigameZombie() override;

    static StateMinigameZombie* create();
    // Makes the new screen the running puzzle.
    virtual bool init();
    // The puzzle initialised last, while it lives.
    static StateMinigameZombie* GetInstance() { return s_instance; }
    // True while the running puzzle's pause menu exists or its result overlay
    // is attached; the return to the foreground then leaves the music off.
    static bool AnyDialogShowing();

    // The pause menu while it exists.
    engine::RefPtr<engine::Node> m_dialogIGM;
    // The result overlay, attached when a puzzle level ends.
    StateResult* m_result = nullptr;

    // The puzzle's coin counter, where collected coins count up; null until
    // the puzzle has built its screen.
    engine::Node* getCoinLabel() const { return m_coinLabel; }
    engine::Node* m_coinLabel = nullptr;
    // Shows the count of brain items the player holds (the shop calls it
    // after selling one). The puzzle's screen comes with the puzzle mode;
    // until then it only logs.
    virtual void SetMaterialBrain(int count);

    // --- what the puzzle's plants ask of it ------------------------------------------------
    // The puzzle's zombies.
    ActorList<cZombie> m_list_zombies;
    // One brain for the player, released at point (a brain flower bitten).
    // The brains come with the puzzle mode; until then it only logs.
    virtual void GenBrain(engine::Vec2 point);
    // The puzzle bomb's blast: boom(strength) on every puzzle zombie within
    // the circle of that range around point (ZombieArea.h).
    void boomEnemy(engine::Vec2 point, int range, int strength);

    // --- what the puzzle's zombies ask of it --------------------------------------------------
    // The big brains come with the puzzle mode; what is here is their health
    // by lane, and the questions the zombies ask.
    int m_bigBrainHealth[NUM_LANES] = {};
    // The puzzle's plants.
    ActorList<cPlant> m_list_plants;
    // The big brain of the lane still has health left.
    bool IsBigBrainExist(int lane) const;
    // The big brain of the lane dies at once: every zombie of the lane eating it
    // is done (state 7). Its coins come with the puzzle mode.
    virtual void KillBigBrain(int lane);
    // The puzzle plant on the cell, or null.
    cPlant* getPlant(int row, int col) const;

  private:
    static StateMinigameZombie* s_instance;
};
