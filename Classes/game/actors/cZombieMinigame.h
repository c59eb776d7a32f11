#pragma once
#include "game/actors/cZombie.h"

// A puzzle zombie variant whose big-brain bite follows its eating movement's
// frames (the bite waits from frame 20 and lands on frame 30), that never
// ends a level, and whose fade-out runs twice as long. Nothing in the game
// makes one; it wears its type's skeleton.
class cZombieMinigame : public cZombie {
  public:
    static constexpr int BITE_READY_FRAME = 20;
    static constexpr int BITE_FRAME = 30;

    // Null, with a log line, for a type outside 0..7 or a cell off the board.
    static cZombieMinigame* create(int type, int lane, int col, bool isFlag);
    static cZombieMinigame* create(int type, int lane, bool isFlag);

    void update() override;
    void setState(int state) override;
    void EndGame() override {}

  protected:
    void eatBrain() override;

  private:
    friend class cZombie;
    using cZombie::cZombie;
};
