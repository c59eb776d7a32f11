#pragma once
// The tables the level spreadsheets are checked against: the game's balance values, and
// the few design rules of the level curve (marked as such).

namespace leveldata {

constexpr int kClassicLevels = 30;
constexpr int kEndlessLevels = 6;
constexpr int kZombieTypes = 8;
constexpr int kMaxRowsPerLevel = 500;  // the schedule's row array
constexpr int kFlagMarkers = 3;        // the progress bar places the first three flags only

// A plant or item is offered once the level reached is above its entry.
constexpr int LEVEL_UNLOCK_PLANT[7] = {1, 0, 3, 6, 5, 9, 1};
constexpr int LEVEL_UNLOCK_ITEM[8] = {10, 2, 7, 15, 0, 0, 0, 14};  // by stock index
constexpr int kCarrot = 5;                                         // plant type
constexpr int kLightItem = 0;                                      // stock index
constexpr int kTangleRingItem = 7;                                 // stock index

constexpr int COIN_FROM_ZOMBIE[kZombieTypes] = {1, 3, 5, 7, 15, 3, 3, 3};

constexpr int kNormalZombie = 0;
constexpr int kBucketZombie = 1;
constexpr int kBalloonZombie = 5;
constexpr int kStealingBungee = 6;
constexpr int kDroppingBungee = 7;

constexpr int kTutorialLevel = 1;    // waits for a bucket zombie; its zombies all take lane 2
constexpr int kFullLawnLevel = 4;    // levels 2 and 3 plant and spawn in lanes 1 to 3 only
constexpr int kEndlessOpensAt = 10;  // below 16 every endless run is its level 1
constexpr int kContinueCap = 480;    // the continue price stops growing at 240 s of deadline

// Design of the curve: the first classic level each zombie type may walk in.
constexpr int kFirstLevelOfType[kZombieTypes] = {2, 1, 6, 8, 12, 10, 15, 13};
// Design: fog no wider than four columns, graves only in the last four columns.
constexpr int kMaxFogColumns = 4;
constexpr int kMaxGraveColumns = 4;
// Design: zombies of one row come at least half a second apart.
constexpr int kMinIntervalMs = 500;
// Design: the schedule of a classic level runs one to four and a half minutes.
constexpr int kMinScheduleMs = 60000;
constexpr int kMaxScheduleMs = 270000;

}  // namespace leveldata
