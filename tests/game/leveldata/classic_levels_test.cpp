#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "level_asset.h"
#include "stage_sheet.h"
#include "wave_rules.h"

namespace {

using namespace leveldata;

const Sheet& classicSheet() {
    static const Sheet sheet = readSheet(levelAsset("raw/stage.xml"));
    return sheet;
}

const SheetLevels& classic() {
    static const SheetLevels levels = levelsOf(classicSheet(), 9);
    return levels;
}

std::string where(const WaveRow& r) {
    return "level " + std::to_string(r.level) + ", sheet row " + std::to_string(r.sheetRow);
}

int lastSpawnMs(const WaveRow& r) {
    return r.time + r.interval * (r.count - 1);
}

TEST(ClassicSheet, HoldsLevelsOneToThirtyEachInOneRunInOrder) {
    ASSERT_TRUE(classicSheet().loaded) << classicSheet().error;
    std::vector<int> expected(kClassicLevels);
    std::iota(expected.begin(), expected.end(), 1);
    // A level number seen twice would have its later rows skipped by the loader.
    EXPECT_EQ(classic().order, expected);
}

TEST(ClassicSheet, WritesOutEveryCellTheLoaderReads) {
    ASSERT_TRUE(classicSheet().loaded) << classicSheet().error;
    for (const auto& [level, rows] : classic().levels) {
        EXPECT_LE(static_cast<int>(rows.size()), kMaxRowsPerLevel) << "level " << level;
        for (size_t i = 0; i < rows.size(); ++i) {
            // A short row would silently keep the row before's values.
            EXPECT_GE(rows[i].cellsWritten, i == 0 ? 9 : 6) << where(rows[i]);
        }
    }
    for (const SheetRow& row : classicSheet().rows) {
        EXPECT_FALSE(row.usesCellIndex) << "sheet row " << row.sheetRow << " skips cells with ss:Index";
    }
}

TEST(ClassicSheet, TutorialLevelHoldsOnlyBucketZombiesAndNothingElse) {
    const auto it = classic().levels.find(kTutorialLevel);
    ASSERT_NE(it, classic().levels.end());
    const WaveRow& first = it->second.front();
    EXPECT_EQ(first.column5, 0) << "no fog on the tutorial";
    EXPECT_EQ(first.graveCount, 0) << "no graves on the tutorial";
    for (const WaveRow& r : it->second) {
        // Its step 7 waits for a bucket zombie on the lawn.
        EXPECT_EQ(r.type, kBucketZombie) << where(r);
        EXPECT_EQ(r.zombieLevel, 1) << where(r);
        if (&r != &first) {
            EXPECT_EQ(r.column5, 0) << where(r) << ": no flag waves on the tutorial";
        }
    }
}

class ClassicLevel : public ::testing::TestWithParam<int> {
  protected:
    const std::vector<WaveRow>& rows() {
        static const std::vector<WaveRow> none;
        auto it = classic().levels.find(GetParam());
        return it == classic().levels.end() ? none : it->second;
    }
};

TEST_P(ClassicLevel, RowsStayInsideTheTablesTheyIndex) {
    const auto& level = rows();
    ASSERT_FALSE(level.empty()) << "level " << GetParam() << " has no rows";
    for (const WaveRow& r : level) {
        EXPECT_GE(r.type, 0) << where(r);
        EXPECT_LT(r.type, kZombieTypes) << where(r);
        if (r.levelWritten) {
            EXPECT_TRUE(r.zombieLevel == 2 || r.zombieLevel == 3) << where(r) << ": \"" << r.typeText << "\"";
        } else {
            EXPECT_EQ(r.typeText, std::to_string(r.type)) << where(r) << ": unreadable zombie column";
        }
        EXPECT_GE(r.count, 1) << where(r);
        EXPECT_GE(r.interval, 0) << where(r);
        if (r.count > 1) {
            EXPECT_GE(r.interval, kMinIntervalMs) << where(r);
        }
        EXPECT_GE(r.time, 0) << where(r);
    }
    for (size_t i = 1; i < level.size(); ++i) {
        EXPECT_TRUE(level[i].column5 == 0 || level[i].column5 == 1) << where(level[i]);
    }
}

TEST_P(ClassicLevel, StartsAtZeroAndNeverGoesBackInTime) {
    const auto& level = rows();
    ASSERT_FALSE(level.empty());
    // The progress bar runs from the first row's start to the last row's start.
    EXPECT_EQ(level.front().time, 0) << where(level.front());
    for (size_t i = 1; i < level.size(); ++i) {
        EXPECT_GE(level[i].time, level[i - 1].time) << where(level[i]);
    }
    int last = 0;
    for (const WaveRow& r : level) last = std::max(last, lastSpawnMs(r));
    EXPECT_GE(last, kMinScheduleMs) << "level " << GetParam();
    EXPECT_LE(last, kMaxScheduleMs) << "level " << GetParam();
}

TEST_P(ClassicLevel, FogAndGravesFitTheLawn) {
    const auto& level = rows();
    ASSERT_FALSE(level.empty());
    const WaveRow& first = level.front();
    EXPECT_GE(first.column5, 0);
    EXPECT_LE(first.column5, kMaxFogColumns);
    const int m = first.graveMaxPerRow, g = first.graveCount, w = first.graveColumns;
    EXPECT_TRUE((m == 0 && g == 0 && w == 0) || (m > 0 && g > 0 && w > 0))
        << "level " << GetParam() << ": a grave setting of 0 turns the others off";
    EXPECT_LE(w, kMaxGraveColumns);
    // More stones than eligible cells and the placement never ends.
    EXPECT_LE(g, 5 * std::min(m, w)) << "level " << GetParam();
}

TEST_P(ClassicLevel, ZombiesWalkInOnlyOnceTheirLevelHasCome) {
    for (const WaveRow& r : rows()) {
        if (r.type < 0 || r.type >= kZombieTypes) continue;
        EXPECT_GE(GetParam(), kFirstLevelOfType[r.type]) << where(r) << ": type " << r.type;
    }
}

// What the player must hold before a zombie type or a lawn feature may show up.
struct Counter {
    const char* what;
    bool (*needs)(const std::vector<WaveRow>&);
    int unlockValue;  // offered once the level is above it
};

bool hasType(const std::vector<WaveRow>& rows, int type) {
    return std::any_of(rows.begin(), rows.end(), [&](const WaveRow& r) { return r.type == type; });
}

const Counter kCounters[] = {
    // Only the carrot's shots reach a flying balloon.
    {"balloon zombies need the carrot",
     [](const std::vector<WaveRow>& r) { return hasType(r, kBalloonZombie); }, LEVEL_UNLOCK_PLANT[kCarrot]},
    {"plant-stealing bungees need the tangle ring",
     [](const std::vector<WaveRow>& r) { return hasType(r, kStealingBungee); },
     LEVEL_UNLOCK_ITEM[kTangleRingItem]},
    {"fog needs the light", [](const std::vector<WaveRow>& r) { return r.front().column5 > 0; },
     LEVEL_UNLOCK_ITEM[kLightItem]},
    // Levels 2 and 3 use three lanes only: a bungee may set a zombie down outside them.
    {"zombie-dropping bungees need the full lawn",
     [](const std::vector<WaveRow>& r) { return hasType(r, kDroppingBungee); }, kFullLawnLevel - 1},
    {"graves need the full lawn", [](const std::vector<WaveRow>& r) { return r.front().graveCount > 0; },
     kFullLawnLevel - 1},
};

TEST_P(ClassicLevel, TheCounterIsInHandBeforeTheThreat) {
    const auto& level = rows();
    ASSERT_FALSE(level.empty());
    for (const Counter& c : kCounters) {
        if (c.needs(level)) {
            EXPECT_GT(GetParam(), c.unlockValue) << "level " << GetParam() << ": " << c.what;
        }
    }
}

TEST_P(ClassicLevel, FlagWavesLeadWithANormalZombieOnceTheWaveBeforeIsOut) {
    const auto& level = rows();
    int flags = 0;
    for (size_t i = 1; i < level.size(); ++i) {
        if (level[i].column5 != 1) continue;
        ++flags;
        // The flag bearer's look and walk belong to the normal zombie.
        EXPECT_EQ(level[i].type, kNormalZombie) << where(level[i]);
        // A flag row waits for a clear lawn; rows before it that still spawn keep it waiting.
        for (size_t j = 0; j < i; ++j) {
            EXPECT_LE(lastSpawnMs(level[j]), level[i].time)
                << where(level[j]) << " outlasts the flag of " << where(level[i]);
        }
    }
    EXPECT_LE(flags, kFlagMarkers) << "level " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Levels, ClassicLevel, ::testing::Range(1, kClassicLevels + 1));

}  // namespace
