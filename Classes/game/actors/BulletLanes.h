#pragma once
// The flying bullets a zombie of each lane may meet this frame, gathered once
// before the zombie walk, so that each zombie is offered the few bullets that
// can reach it instead of the whole pool: applyTo(zombie) does what
// applyBulletContacts(zombie) does.
//
// Every bullet but the homing carrot meets only zombies of its own lane
// (cZombie::isCollide); the homing carrot meets any, so it is in every lane.
// A bullet that stops flying during the walk stays gathered and is passed
// over by the contact rules; none starts flying during it, and none moves.
//
// Most zombies are hit only by a bullet in the short window behind them, so a
// lane keeps its bullets sorted by x and such a zombie is offered just those
// near it, with the missiles and homing carrots, in the pool's order: the
// same bullets in the same order that reach it from the whole lane. A
// bungee's hit test is its body's box instead, and a boosted frozen ball
// pushes the zombie it carries along, so in a lane with one of those every
// zombie is offered the whole lane.
//
// The order by x lasts from frame to frame: the bullets of a lane fly on at
// much the same speed, so last frame's order is nearly right; an insertion
// sort finishes it and the bullets new to the lane are merged in, where
// sorting afresh would pay for the whole lane every frame.

#include <cstdint>
#include <vector>

#include "game/actors/ActorList.h"
#include "game/actors/LawnBoard.h"

class cBullet;
class cZombie;

class BulletLanes {
  public:
    // Gathers m_list_plant_bullets by lane; once a frame, before the zombie walk.
    void collect();
    // The zombie against the bullets gathered that can reach it, in the pool's
    // order; `zombies` is the list the boosted frozen ball's area slow reaches.
    void applyTo(cZombie* zombie, ActorList<cZombie>& zombies);

  private:
    struct Entry {
        float x;
        std::uint32_t order;  // the place in the pool
        cBullet* bullet;
    };
    struct Lane {
        std::vector<Entry> windowed;  // the bullets that hit only in the window, by x
        std::vector<Entry> always;    // the others (missiles, homing carrots), pool order
        std::vector<Entry> arrived;   // windowed bullets new to the lane this frame, pool order
        std::vector<Entry> merged;    // scratch for the merge
        bool hasPusher = false;
        // `windowed` by x again: last frame's bullets that are still here, then `arrived`.
        void sortWindowed();
    };
    Lane lanes_[NUM_LANES];
    std::vector<std::uint8_t> listed_;  // by place in the pool: 1 when kept from last frame's lists
    std::vector<Entry> near_;
};
