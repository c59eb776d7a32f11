#pragma once
// What the zombie suites share beyond the lawn fakes: real zombies of the
// factories set on the lawn where a test wants them, and the frame counts of
// what they do.

#include <functional>

#include "engine/anim/armature.h"
#include "game/actors/ActorFactories.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/ZombieTables.h"
#include "game/actors/cZombie.h"
#include "lawn_fakes.h"

class ZombieTest : public LawnTest {
  protected:
    // A zombie of the type entering lane `lane` at x (its column set as from construction).
    cZombie* walker(int type, int lane, float x, bool flag = false) {
        cZombie* zombie = putOnLawn(createZombie(type, lane, flag));
        if (!zombie) return nullptr;
        zombie->m_posX = x;
        zombie->m_col = columnAtX(x);
        return zombie;
    }
    // A zombie of the type standing on the cell.
    cZombie* onCell(int type, int lane, int col, bool flag = false) {
        return putOnLawn(createZombie(type, lane, col, flag));
    }
    // Frames of the level's loop until done() holds, at most `most`; the count, or -1.
    int framesUntil(const std::function<bool()>& done, int most, bool waves = false) {
        for (int frame = 1; frame <= most; ++frame) {
            levelFrames(1, waves);
            if (done()) return frame;
        }
        return -1;
    }
    static int movementOf(const cZombie* zombie) {
        return zombie->getBody() ? zombie->getBody()->animation().currentMovementIndex() : -1;
    }
};
