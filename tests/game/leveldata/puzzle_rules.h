#pragma once
// The puzzle's balance values the level checks and the puzzle model rely on, as the
// game has them.

namespace leveldata {

// Puzzle plant types.
constexpr int kBrainFlower = 0;
constexpr int kPuzzleGun = 1;
constexpr int kPuzzleWall = 2;
constexpr int kPuzzleFrozenGun = 3;
constexpr int kPuzzleBomb = 4;
constexpr int kPuzzlePlantTypes = 5;
constexpr int kPuzzlePlantHealth[kPuzzlePlantTypes] = {300, 300, 3600, 300, 300};

// Zombie kinds of the six buttons: types 0..4, then the group.
constexpr int kZombieKinds = 6;
constexpr int kGroupKind = 5;
constexpr int kTombstoneZombie = 3;
constexpr int kHoppingZombie = 4;
constexpr int ZOMBIE_SPAWN_BRAIN[kZombieKinds] = {75, 125, 200, 225, 300, 900};
constexpr int kZombieHealth[5] = {200, 560, 1300, 1300, 2000};
constexpr double kZombieSpeed[5] = {1.105, 1.105, 1.105, 1.105, 0.65};
constexpr int kTombstoneShieldLost = 200;  // the stone falls below this health

// Brains.
constexpr int kStartBrains = 150;
constexpr int kBrainsPerPickup = 25;
constexpr int kBrainFlowerPickups = 8;
constexpr int kBigBrainHealth = 300;

// Bites and blasts.
constexpr int kArrivalMark = 1;
constexpr int kBiteDamage = 100;
constexpr int kBombDamage = 1800;

// Shooters and bullets.
constexpr int kShootDelayTicks = 108;
constexpr int kSquashTicks = 18;  // three 0.1 s scalings before the shot leaves
constexpr int kPeaDamage = 20;
constexpr int kFrozenBulletDamage = 26;
constexpr double kBulletSpeed = 4.875;
constexpr int kSlowTicks = 180;
constexpr double kSlowFactor = 0.7;
constexpr double kHitWindow = 30.0;
constexpr double kBulletGoneX = 820.0;

// Board.
constexpr double kColumnZeroX = 223.0;
constexpr double kColumnWidth = 65.0;
constexpr double kDropX0 = 255.0;  // a zombie dropped on column c stands at 255 + 65 c
constexpr double kBigBrainX = 200.0;

}  // namespace leveldata
