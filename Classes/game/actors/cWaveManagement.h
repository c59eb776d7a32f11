#pragma once
#include <memory>
#include <vector>

#include "game/actors/ActorList.h"
#include "game/actors/cWave.h"

class cWaveGeneration;
class cZombie;

// The wave schedule of a level: which zombies enter, when, how strong, and how
// far the level has come. It reads the level's rows from a level spreadsheet
// into cWave records and, stepped by the level once a frame, releases the due
// zombies into the level's zombie list and lane nodes.
//
// Timing: every counter (a row's start clock and spawn timer, the flag wait,
// the progress timeline) advances by m_game_speed a frame, so a row's interval
// of n ticks spawns every n + 1 frames at speed 1 (the spawn frame counts
// nothing) and every n / 2 + 1 at speed 2.
//
// A flag row holds back, with every row after it, until the lawn is clear of
// zombies or FLAG_WAIT_TICKS have passed without a spawn; its first zombie is
// the flag bearer, and it is announced with the warning sign.
class cWaveManagement {
  public:
    static constexpr int MAX_FLAG_TIMES = 3;
    static constexpr int FLAG_WAIT_TICKS = 10800;  // three minutes at speed 1
    // What update returns once no row has zombies left to release.
    static constexpr float PROGRESS_EXHAUSTED = 101.f;
    static constexpr float PROGRESS_FULL = 100.f;

    static cWaveManagement* getInstance();
    // Deletes the instance if there is one, and its rows.
    static void destroyInstance();

    // Builds the rows of a classic level from "raw/stage.xml" (a level above 30
    // replays one of 20..30, more of its zombies upgraded the higher it is).
    // The rows of an earlier load are dropped first. False, with a log line,
    // when the level has no playable row: the level cannot be played.
    bool loadLevel(int level);
    // The same for an endless level from "raw/stageEndless.xml" (above 6, a
    // random one of 3..6); also sets and saves the continue price.
    bool loadLevelEndless(int level);

    // One frame of the schedule: releases the due zombies into `zombies` and
    // their lane nodes. Returns the progress: PROGRESS_EXHAUSTED once no row has
    // zombies left, else the timeline's share of the last row's start in
    // percent, PROGRESS_FULL past it.
    float update(ActorList<cZombie>& zombies);
    // Ticks from the first row's start to the last row's; 0 without rows.
    int getMaxTimeLine() const;
    // m_flagCount - 1.
    int getNumberFlag() const;
    // The lane of a new zombie, by the lane shuffle: every lane once in a
    // cycle of five; lane 2 only on level 1, lanes 1 to 3 on levels 2 and 3.
    int getLaneBorn();

    // Deletes the rows (the level's exit).
    void clearWave();
    // Zeroes the flag wait, the first-row settings, the flags and the spawn
    // mark, and resets the upgrade picks.
    void resetVariable();
    // How many times 11 comes off a level above 30 until it is at most 30.
    static int getLevelLoop(int level);

    int getWaveCount() const { return m_waveCount; }
    // Null outside 0..getWaveCount()-1.
    const cWave* getWave(int i) const;
    cWaveGeneration& getGeneration() { return *m_generation; }

    int m_flagWaitCounter = 0;
    int m_waveCount = 0;
    // The level's first-row settings; 0 when it has none.
    int m_graveMaxPerRow = 0;
    int m_graveCount = 0;
    int m_graveColumns = 0;
    int m_fogColumns = 0;
    int m_timeline = 0;  // progress ticks of the running level
    int m_flagCount = 0;
    bool m_isSpawnStarted = false;
    int m_flagTime[MAX_FLAG_TIMES] = {};  // start ticks of the first three flag rows

  private:
    cWaveManagement();
    ~cWaveManagement();
    bool loadRows(bool endless, int level, int lookup);
    // Releases one zombie of the row; false when the factory made none.
    void spawn(cWave& row, ActorList<cZombie>& zombies);
    void announceFlag();

    static cWaveManagement* s_instance;
    // A growing list: a level may hold any number of rows.
    std::vector<std::unique_ptr<cWave>> m_waves;
    std::unique_ptr<cWaveGeneration> m_generation;
};
