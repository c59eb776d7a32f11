#pragma once

// One row of a level spreadsheet: a group of zombies of one type released one
// by one. Times are in ticks.
class cWave {
  public:
    cWave(int type, int count, int interval, int start, bool flag, int level)
        : m_zombieType(type),
          m_count(count),
          m_interval(interval),
          m_startTime(start),
          m_spawnTimer(interval),
          m_isFlag(flag),
          m_zombieLevel(level) {}

    int m_zombieType;
    int m_count;      // still to release
    int m_interval;   // between two spawns
    int m_startTime;  // after the schedule begins
    int m_elapsed = 0;
    int m_spawnTimer;  // starts full, so the row spawns as soon as it begins
    bool m_isFlag;
    int m_zombieLevel;  // 1, 2 or 3
};
