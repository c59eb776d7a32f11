#pragma once
#include "game/actors/cZombie.h"

// The zombie picture that follows the finger while the puzzle's player drags
// a zombie card: the kind's walk in the kind's look (puzzle kind 5 is the flag
// bearer), without sounds, events or hit effect. Nothing steps it.
class cZombieDrop : public cZombie {
  public:
    // The puzzle's kinds 0..5.
    static constexpr int PUZZLE_KINDS = 6;
    static constexpr int KIND_FLAG_BEARER = 5;

    // Draws a lane from the wave schedule and counts in m_currentIDZombie, as
    // a zombie entering on a drawn lane does.
    static cZombieDrop* create();

    void createArmature(bool isFlag) override;
    // Shows puzzle kind 0..5 (another kind, with a log line, shows the normal zombie).
    void ChangeZombieType(int kind, engine::Node* parent);

  private:
    cZombieDrop();
};
