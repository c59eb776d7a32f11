#pragma once
// The bullets' constant balance tables, indexed by bullet type 0..5.

constexpr int NUM_BULLET_TYPES = 6;

enum BulletType {
    BULLET_PEA = 0,            // the gun's
    BULLET_SLOW = 1,           // the frozen gun's; it can be boosted
    BULLET_CARROT = 2,         // the carrot shooter's at level 1
    BULLET_FIRE_PEA = 3,       // the upgraded gun's while boosted
    BULLET_MISSILE = 4,        // the level-1 carrot shooter's boosted attack
    BULLET_HOMING_CARROT = 5,  // the upgraded carrot shooter's
};

// Pixels a frame before the speed factor.
constexpr float SPEED_BULLET[NUM_BULLET_TYPES] = {4.875f, 4.875f, 4.875f, 4.875f, 4.875f, 3.65625f};
// Damage of a hit.
constexpr int DAME_BULLET[NUM_BULLET_TYPES] = {20, 26, 40, 20, 560, 30};
// Damage added to a hit by a boosted bullet.
constexpr int DAME_BULLET_BOOST[NUM_BULLET_TYPES] = {0, 74, 0, 20, 0, 0};

constexpr bool isBulletType(int type) {
    return type >= 0 && type < NUM_BULLET_TYPES;
}
