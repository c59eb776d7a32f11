#include "game/actors/cWaveManagement.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <pugixml.hpp>
#include <string>

#include "core/LevelFiles.h"
#include "core/SaveStore.h"
#include "core/SoundTables.h"
#include "core/cSoundManagement.h"
#include "engine/actions.h"
#include "engine/log.h"
#include "engine/random.h"
#include "game/actors/ActorFactories.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/WaveLimits.h"
#include "game/actors/ZombieTables.h"
#include "game/actors/cRowBatchNode.h"
#include "game/actors/cZombie.h"
#include "game/states/GamePlayGlobals.h"

bool m_plant_slot_bought[NUM_LANES] = {};

namespace {

constexpr const char* kTag = "cWaveManagement";
constexpr int kClassicColumns = 9;
constexpr int kEndlessColumns = 6;
constexpr int kLastAuthoredLevel = 30;
constexpr int kLastAuthoredEndless = 6;
// A flag row waits this long for the board to clear before it is released anyway.
constexpr int kFlagWaitTicks = 10800;
constexpr int kBungeeType = 6;
constexpr float kWarningBlink = 0.2f;
constexpr int kWarningBlinks = 4;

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
        level -= 11;
        ++k;
    }
    return k;
}

const cWave* cWaveManagement::getWave(int i) const {
    return i >= 0 && i < getWaveCount() ? m_waves[static_cast<size_t>(i)].get() : nullptr;
}

void cWaveManagement::clearWave() {
    m_waves.clear();
}

void cWaveManagement::resetVariable() {
    m_flagWaitCounter = 0;
    m_isSpawnStarted = false;
    m_graveMaxPerRow = m_graveCount = m_graveColumns = m_fogColumns = 0;
    m_flagCount = 0;
    for (int& t : m_flagTime) t = 0;
    m_timeline = 0;
}

int cWaveManagement::getMaxTimeLine() const {
    if (m_waves.empty()) return 0;
    return m_waves.back()->m_startTime - m_waves.front()->m_startTime;
}

namespace {

void showFlagWarning() {
    cSoundManagement::GetInstance()->playSound(SOUND_HUGE_WAVE);
    if (!sprTextWarning) return;
    sprTextWarning->setVisible(true);
    std::vector<engine::FiniteTimeAction*> blinks;
    for (int i = 0; i < kWarningBlinks; ++i) {
        blinks.push_back(engine::FadeTo::create(kWarningBlink, 100));
        blinks.push_back(engine::FadeTo::create(kWarningBlink, 255));
    }
    blinks.push_back(engine::FadeTo::create(kWarningBlink, 0));
    sprTextWarning->run(engine::Sequence::create(blinks));
}

}  // namespace

float cWaveManagement::update(ActorList<cZombie>& zombies) {
    bool anyLeft = false;
    bool timelineRuns = true;
    for (std::unique_ptr<cWave>& row : m_waves) {
        cWave& wave = *row;
        if (wave.m_count <= 0) continue;
        anyLeft = true;
        if (wave.m_elapsed < wave.m_startTime) {
            wave.m_elapsed += m_game_speed;
            continue;
        }
        // A flag row waits for a clear board, or for kFlagWaitTicks without a spawn;
        // the rows after it wait with it.
        if (wave.m_isFlag && !zombies.empty()) {
            timelineRuns = false;
            m_flagWaitCounter += m_game_speed;
            if (m_flagWaitCounter < kFlagWaitTicks) break;
        }
        if (wave.m_spawnTimer < wave.m_interval) {
            wave.m_spawnTimer += m_game_speed;
        } else {
            if (!m_isSpawnStarted) {
                m_isSpawnStarted = true;
                cSoundManagement::GetInstance()->playSound(SOUND_AWOOGA);
                m_gp_showBarTime.play();
            }
            wave.m_spawnTimer = 0;
            wave.m_count -= 1;
            m_flagWaitCounter = 0;
            if (cZombie* zombie = createZombie(wave.m_zombieType, wave.m_isFlag)) {
                if (cRowBatchNode* lane = laneNode(zombie->m_lane))
                    lane->addChild(zombie, zombie->m_type == kBungeeType ? Z_BUNGEE_ZOMBIE : Z_ZOMBIE);
                zombies.add(zombie);
            }
        }
        if (wave.m_isFlag) {
            wave.m_isFlag = false;
            showFlagWarning();
        }
    }
    if (!anyLeft) return PROGRESS_EXHAUSTED;
    if (m_isSpawnStarted && timelineRuns) m_timeline += m_game_speed;
    if (m_timeline > getMaxTimeLine()) return 100;
    const int lastStart = m_waves.empty() ? 0 : m_waves.back()->m_startTime;
    return lastStart == 0 ? 0 : static_cast<float>(m_timeline * 100 / lastStart);
}

bool cWaveManagement::loadLevel(int level) {
    const int k = getLevelLoop(level);
    const int lookup = level > kLastAuthoredLevel ? (level - 11 * k) % 20 + 20 : level;
    return loadRows(false, level, lookup);
}

bool cWaveManagement::loadLevelEndless(int level) {
    int lookup = level;
    if (level > kLastAuthoredEndless)
        lookup = 3 + static_cast<int>(engine::Random::global().nextFraction() * 4);
    return loadRows(true, level, lookup);
}

bool cWaveManagement::loadRows(bool endless, int level, int lookup) {
    resetVariable();
    // Rows of an earlier load are dropped here, so two loads never leak them.
    clearWave();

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

        bool flag = false;
        if (firstOfLevel) {
            if (present[5]) m_fogColumns = values[5];
            if (!endless) {
                if (present[6]) m_graveMaxPerRow = values[6];
                if (present[7]) m_graveCount = values[7];
                if (present[8]) m_graveColumns = values[8];
            }
        } else {
            flag = present[5] && values[5] == 1;
        }

        if (type < 0 || type >= NUM_ZOMBIE_TYPES) {
            engine::Log::error(kTag, "%s row %d (level %d): zombie type %d is outside 0..%d; row skipped",
                               file, rowNumber, lookup, type, NUM_ZOMBIE_TYPES - 1);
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
        m_waves.push_back(std::make_unique<cWave>(type, count, ticks(interval), start, flag, zombieLevel));
        if (endless) {
            coins += static_cast<int64_t>(count) * COIN_FROM_ZOMBIE[type];
            // The next row starts a gap after this row's last zombie (after its start when it has none).
            startMs += static_cast<int64_t>(values[4]) +
                       static_cast<int64_t>(interval) * (count > 0 ? count - 1 : 0);
        }
    }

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
