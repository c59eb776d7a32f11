#pragma once
#include <memory>
#include <vector>

#include "core/BoardSize.h"
#include "game/actors/ActorList.h"
#include "game/actors/cWave.h"

class cZombie;

// Lanes the lane shuffle has drawn in its current cycle; the level's reset clears them.
extern bool m_plant_slot_bought[NUM_LANES];

// The wave schedule of a level. It reads the level's rows from a level
// spreadsheet; releasing zombies frame by frame comes with the zombies.
class cWaveManagement {
  public:
    static constexpr int MAX_FLAG_TIMES = 3;

    static cWaveManagement* getInstance();
    // Deletes the instance if there is one.
    static void destroyInstance();

    // Builds the rows of a classic level from "raw/stage.xml" (a level above 30
    // replays one of 20..30). False, with a log line, when the level has no
    // playable row: a level without waves must never count as won.
    bool loadLevel(int level);
    // The same for an endless level from "raw/stageEndless.xml" (above 6, a
    // random one of 3..6); also sets and saves the continue price.
    bool loadLevelEndless(int level);
    // Deletes the rows.
    void clearWave();
    // The progress update returns once no row has zombies left to release.
    static constexpr int PROGRESS_EXHAUSTED = 101;
    // One frame of the schedule: releases the due zombies into `zombies` and
    // their lane nodes, and returns the progress (0..100, or PROGRESS_EXHAUSTED).
    float update(ActorList<cZombie>& zombies);
    // The last row's start tick minus the first's; 0 with no row.
    int getMaxTimeLine() const;
    // m_flagCount - 1.
    int getNumberFlag() const { return m_flagCount - 1; }
    void resetVariable();

    // How many times 11 comes off a level above 30 until it is at most 30.
    static int getLevelLoop(int level);

    int getWaveCount() const { return static_cast<int>(m_waves.size()); }
    // Null outside 0..getWaveCount()-1.
    const cWave* getWave(int i) const;

    int m_graveMaxPerRow = 0;
    int m_graveCount = 0;
    int m_graveColumns = 0;
    int m_fogColumns = 0;
    int m_flagCount = 0;
    int m_flagTime[MAX_FLAG_TIMES] = {};
    int m_timeline = 0;
    int m_flagWaitCounter = 0;
    bool m_isSpawnStarted = false;

  private:
    cWaveManagement() = default;
    bool loadRows(bool endless, int level, int lookup);

    static cWaveManagement* s_instance;
    std::vector<std::unique_ptr<cWave>> m_waves;
};
