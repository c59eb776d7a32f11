#include "game/actors/cWaveManagement.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <pugixml.hpp>
#include <string>

#include "core/GameStates.h"
#include "core/LevelFiles.h"
#include "core/SaveStore.h"
#include "core/SoundTables.h"
#include "core/cSoundManagement.h"
#include "engine/actions.h"
#include "engine/log.h"
#include "engine/ui/timeline_manager.h"
#include "game/actors/ActorFactories.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/LawnArmature.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/WaveLimits.h"
#include "game/actors/ZombieGlobals.h"
#include "game/actors/ZombieTables.h"
#include "game/actors/cRowBatchNode.h"
#include "game/actors/cWaveGeneration.h"
#include "game/actors/cZombie.h"

namespace {

constexpr const char* kTag = "cWaveManagement";
constexpr int kClassicColumns = 9;
constexpr int kEndlessColumns = 6;
constexpr int kLastAuthoredLevel = 30;
constexpr int kLastAuthoredEndless = 6;
constexpr int kMaxZombieLevel = 3;
constexpr int kLevelLoopStep = 11;
constexpr int kFirstReplayedLevel = 20;
constexpr int kReplayedLevels = 20;
constexpr int kEndlessLoopFirst = 3;
constexpr int kEndlessLoopLevels = 4;

// The battle layout's progress bar, shown with the first zombie.
constexpr const char* kBattleLayout = "uiGamePlay_1.ExportJson";
constexpr const char* kShowBarTime = "showBarTime";
// The warning blinks four times and fades.
constexpr float kWarningStepSeconds = 0.2f;
constexpr uint8_t kWarningDim = 100;
constexpr int kWarningBlinks = 4;
// Lanes of the first levels: level 1 uses lane 2 only, levels 2 and 3 lanes 1 to 3.
constexpr int kTutorialLane = 2;
constexpr int kNarrowLawnLastLevel = 3;

// The text's leading decimal integer (after blanks, with a sign); 0 when none.
int leadingInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > INT_MAX) {
            value = INT_MAX;
            break;
        }
    }
    return static_cast<int>(negative ? -value : value);
}

// Milliseconds to ticks, in single precision as the level data were tuned with.
// Only for times within the wave limits, which fit an int in ticks.
int ticks(int64_t ms) {
    return static_cast<int>(static_cast<float>(ms) / 1000.0f * 60.0f);
}

// True, with the reason in `text`, when a row's value lies outside 0..max.
bool outside(const char* what, int64_t value, int max, const char* unit, char* text, size_t size) {
    if (value >= 0 && value <= max) return false;
    std::snprintf(text, size, "%s %lld%s is outside 0..%d", what, static_cast<long long>(value), unit, max);
    return true;
}

}  // namespace

cWaveManagement* cWaveManagement::s_instance = nullptr;

cWaveManagement::cWaveManagement() : m_generation(std::make_unique<cWaveGeneration>()) {}

cWaveManagement::~cWaveManagement() = default;

cWaveManagement* cWaveManagement::getInstance() {
    if (!s_instance) s_instance = new cWaveManagement();
    return s_instance;
}

void cWaveManagement::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

int cWaveManagement::getLevelLoop(int level) {
    int k = 0;
    while (level > kLastAuthoredLevel) {
        level -= kLevelLoopStep;
        ++k;
    }
    return k;
}

const cWave* cWaveManagement::getWave(int i) const {
    return i >= 0 && i < getWaveCount() ? m_waves[static_cast<size_t>(i)].get() : nullptr;
}

void cWaveManagement::clearWave() {
    // The count goes with the rows: nothing reads a row that is gone.
    m_waves.clear();
    m_waveCount = 0;
}

void cWaveManagement::resetVariable() {
    m_flagWaitCounter = 0;
    m_graveMaxPerRow = m_graveCount = m_graveColumns = m_fogColumns = 0;
    m_flagCount = 0;
    m_isSpawnStarted = false;
    m_generation->reset();
}

bool cWaveManagement::loadLevel(int level) {
    const int k = getLevelLoop(level);
    const int lookup = level > kLastAuthoredLevel
                           ? (level - kLevelLoopStep * k) % kReplayedLevels + kFirstReplayedLevel
                           : level;
    return loadRows(false, level, lookup);
}

bool cWaveManagement::loadLevelEndless(int level) {
    int lookup = level;
    if (level > kLastAuthoredEndless)
        lookup = kEndlessLoopFirst + static_cast<int>(lawnRandom() * kEndlessLoopLevels);
    return loadRows(true, level, lookup);
}

bool cWaveManagement::loadRows(bool endless, int level, int lookup) {
    resetVariable();
    // Rows of an earlier load are dropped here, so two loads never leak them.
    clearWave();
    for (int& t : m_flagTime) t = 0;
    for (int& n : m_number_enemy) n = 0;
    const bool replayed = level > (endless ? kLastAuthoredEndless : kLastAuthoredLevel);

    const char* file = endless ? STAGE_ENDLESS_FILE : STAGE_FILE;
    pugi::xml_node table = stageTable(endless ? m_doc_stage_endless : m_doc_stage_item);
    const int columns = endless ? kEndlessColumns : kClassicColumns;

    // Cells are read in order into values that outlive the row, so a row's
    // missing trailing cells keep the previous row's values; only the zombie
    // level and the flag mark start afresh on every row.
    int values[kClassicColumns] = {};
    int type = 0;
    int64_t startMs = 0;  // endless: the running start of the next row
    int64_t coins = 0;
    bool inLevel = false;
    int rowNumber = 0;

    for (pugi::xml_node row = table.child("Row"); row; row = row.next_sibling("Row")) {
        ++rowNumber;
        if (rowNumber == 1) continue;  // the header
        int zombieLevel = 1;
        bool present[kClassicColumns] = {};
        int column = 0;
        for (pugi::xml_node cell = row.child("Cell"); cell && column < columns;
             cell = cell.next_sibling("Cell"), ++column) {
            const std::string text = cell.child("Data").child_value();
            present[column] = true;
            if (column != 1) {
                values[column] = leadingInt(text);
                continue;
            }
            // "T" or "T,L"; a comma first reads the whole text as the type.
            const size_t comma = text.find(',');
            if (comma == std::string::npos || comma == 0) {
                type = leadingInt(text);
            } else {
                type = leadingInt(text.substr(0, comma));
                zombieLevel = leadingInt(text.substr(comma + 1));
            }
        }
        if (values[0] != lookup) {
            if (inLevel) break;  // a level's rows are contiguous
            continue;
        }
        const bool firstOfLevel = !inLevel;
        inLevel = true;

        // The first row's settings are its cells as read, carried ones too; a
        // later row is a flag row only when its own column 5 says so.
        bool flag = false;
        if (firstOfLevel) {
            // Held to the board: the stones' draw counts cells by these, and a
            // count or column far past the board would overflow it or keep the
            // level's start drawing for minutes.
            auto setting = [&](const char* what, int value, int most) {
                if (value >= 0 && value <= most) return value;
                const int held = value < 0 ? 0 : most;
                engine::Log::error(kTag, "%s row %d (level %d): %s %d is outside 0..%d; using %d", file,
                                   rowNumber, lookup, what, value, most, held);
                return held;
            };
            m_fogColumns = setting("fog columns", values[5], NUM_COLUMNS);
            if (!endless) {
                m_graveMaxPerRow = setting("grave stones a lane", values[6], NUM_COLUMNS);
                m_graveCount = setting("grave stones", values[7], NUM_CELLS);
                m_graveColumns = setting("grave columns", values[8], NUM_COLUMNS);
            }
        } else {
            flag = present[5] && values[5] == 1;
        }

        if (!isZombieType(type)) {
            engine::Log::error(kTag, "%s row %d (level %d): zombie type %d is outside 0..%d; row skipped",
                               file, rowNumber, lookup, type, NUM_ZOMBIE_TYPES - 1);
            continue;
        }
        if (zombieLevel < 1 || zombieLevel > kMaxZombieLevel) {
            engine::Log::error(kTag, "%s row %d (level %d): zombie level %d is outside 1..%d; row skipped",
                               file, rowNumber, lookup, zombieLevel, kMaxZombieLevel);
            continue;
        }

        const int count = values[2];
        const int interval = values[3];
        // Within the wave limits, every time below is an int in ticks and no sum overflows.
        char problem[96];
        const size_t n = sizeof problem;
        if (outside("count", count, MAX_WAVE_ZOMBIES, "", problem, n) ||
            outside("interval", interval, MAX_WAVE_INTERVAL_MS, " ms", problem, n) ||
            outside(endless ? "gap" : "start", values[4], MAX_WAVE_START_MS, " ms", problem, n) ||
            (endless && outside("running start", startMs, MAX_WAVE_START_MS, " ms", problem, n))) {
            engine::Log::error(kTag, "%s row %d (level %d): %s; row skipped", file, rowNumber, lookup,
                               problem);
            continue;
        }
        const int start = endless ? ticks(startMs) : ticks(values[4]);
        if (flag) {
            if (m_flagCount < MAX_FLAG_TIMES) m_flagTime[m_flagCount] = start;
            ++m_flagCount;
        }
        if (replayed) m_generation->increaseNumberZombie(type, count);
        m_waves.push_back(std::make_unique<cWave>(type, count, ticks(interval), start, flag, zombieLevel));
        m_number_enemy[type] += 1;
        if (endless) {
            coins += static_cast<int64_t>(count) * COIN_FROM_ZOMBIE[type];
            // The next row starts a gap after this row's last zombie (after its start when it has none).
            startMs += static_cast<int64_t>(values[4]) +
                       static_cast<int64_t>(interval) * (count > 0 ? count - 1 : 0);
        }
    }

    m_generation->generateRandomZombieUp(level, endless ? kLastAuthoredEndless : kLastAuthoredLevel);
    m_waveCount = static_cast<int>(m_waves.size());
    m_timeline = 0;
    if (m_waves.empty()) {
        engine::Log::error(kTag, "%s has no playable row for %s level %d", file,
                           endless ? "endless" : "classic", lookup);
        return false;
    }
    engine::Log::debug(kTag, "level %d: %d wave rows from %s (level %d)", level, getWaveCount(), file,
                       lookup);
    if (endless) {
        m_coinToContinue = static_cast<int>(std::min<int64_t>(coins, std::numeric_limits<int>::max()));
        RMS_Save(RMS_COIN_TO_CONTINUE);
    }
    return true;
}

// --- the release, frame by frame -------------------------------------------------------------

float cWaveManagement::update(ActorList<cZombie>& zombies) {
    bool anyLeft = false;
    bool timelineRuns = true;
    for (int i = 0; i < m_waveCount; ++i) {
        cWave& row = *m_waves[static_cast<size_t>(i)];
        if (row.m_count <= 0) continue;
        anyLeft = true;
        if (row.m_elapsed < row.m_startTime) {
            row.m_elapsed += m_game_speed;
            continue;
        }
        if (row.m_isFlag && !zombies.empty()) {
            // The flag row waits, and every row after it with their clocks.
            timelineRuns = false;
            m_flagWaitCounter += m_game_speed;
            if (m_flagWaitCounter < FLAG_WAIT_TICKS) break;
        }
        if (row.m_spawnTimer < row.m_interval)
            row.m_spawnTimer += m_game_speed;
        else
            spawn(row, zombies);
        if (row.m_isFlag) {
            // Its first zombie, spawned in this frame, carries the flag.
            row.m_isFlag = false;
            announceFlag();
        }
    }
    if (!anyLeft) return PROGRESS_EXHAUSTED;
    if (m_isSpawnStarted && timelineRuns) m_timeline += m_game_speed;
    if (m_timeline > getMaxTimeLine()) return PROGRESS_FULL;
    const int lastStart = m_waves.back()->m_startTime;
    return lastStart == 0 ? 0.f : static_cast<float>(m_timeline * 100 / lastStart);
}

void cWaveManagement::spawn(cWave& row, ActorList<cZombie>& zombies) {
    if (!m_isSpawnStarted) {
        m_isSpawnStarted = true;
        cSoundManagement::GetInstance()->playSound(SOUND_AWOOGA);
        engine::TimelineManager::instance().play(kBattleLayout, kShowBarTime);
    }
    row.m_spawnTimer = 0;
    row.m_count -= 1;
    m_flagWaitCounter = 0;
    // The rows' types were checked at load, so the factory makes every zombie.
    cZombie* zombie = createZombie(row.m_zombieType, row.m_isFlag);
    if (!zombie) return;
    if (row.m_zombieLevel >= 2) zombie->levelUp();
    if (row.m_zombieLevel == kMaxZombieLevel) zombie->smellUp();
    const int upgrade = m_generation->getLevelZombie(row.m_zombieType);
    if (zombie->m_zombieLevel == 1) {
        if (upgrade >= 2) zombie->levelUp();
        if (upgrade == 3) zombie->smellUp();
    }
    cRowBatchNode* lane = laneNode(zombie->m_lane);
    if (!lane) {
        engine::Log::error(kTag, "no lane node for a zombie of lane %d; it does not enter", zombie->m_lane);
        return;
    }
    lane->addChild(zombie, row.m_zombieType == ZOMBIE_BUNGEE ? Z_BUNGEE_ZOMBIE : Z_ZOMBIE);
    zombies.add(zombie);
}

void cWaveManagement::announceFlag() {
    cSoundManagement::GetInstance()->playSound(SOUND_HUGE_WAVE);
    if (!sprTextWarning) return;
    sprTextWarning->setVisible(true);
    std::vector<engine::FiniteTimeAction*> blinks;
    for (int i = 0; i < kWarningBlinks; ++i) {
        blinks.push_back(engine::FadeTo::create(kWarningStepSeconds, kWarningDim));
        blinks.push_back(engine::FadeTo::create(kWarningStepSeconds, 255));
    }
    blinks.push_back(engine::FadeTo::create(kWarningStepSeconds, 0));
    sprTextWarning->run(engine::Sequence::create(blinks));
}

int cWaveManagement::getMaxTimeLine() const {
    if (m_waves.empty()) return 0;
    return m_waves.back()->m_startTime - m_waves.front()->m_startTime;
}

int cWaveManagement::getNumberFlag() const {
    return m_flagCount - 1;
}

int cWaveManagement::getLaneBorn() {
    if (currentState != STATE_ENDLESS) {
        if (m_level == 1) {
            for (int lane = 0; lane < NUM_LANES; ++lane)
                if (lane != kTutorialLane) m_plant_slot_bought[lane] = true;
            return kTutorialLane;
        }
        if (m_level <= kNarrowLawnLastLevel && m_level >= 2)
            m_plant_slot_bought[0] = m_plant_slot_bought[NUM_LANES - 1] = true;
    }
    int n = 0;
    for (int lane = 0; lane < NUM_LANES; ++lane)
        if (!m_plant_slot_bought[lane]) m_plant_slot_index[n++] = lane;
    if (n == 0) {
        // Cannot happen while a cycle ends on its last lane; start one afresh.
        resetLaneDraw();
        return getLaneBorn();
    }
    int j = static_cast<int>(lawnRandom() * static_cast<float>(n));
    if (j > n - 1) j = n - 1;
    m_plant_slot_bought[m_plant_slot_index[j]] = true;
    if (n == 1) {
        resetLaneDraw();  // a new cycle of the shuffle begins
        return m_plant_slot_index[0];
    }
    return m_plant_slot_index[j];
}
