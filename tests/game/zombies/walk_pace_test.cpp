// How fast zombies cross the lawn, on the generated walk animations: the
// figures the level timings are built on (tools/levels/crossing.txt, which
// docs/levels.md is made from) must be what the zombies really do, at either
// game speed. The distance a walk cycle covers depends on the animation
// alone; the zombie's speed only sets how fast the cycles follow each other.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "game/actors/cZombieBalloon.h"
#include "zombie_test.h"

namespace {

// Where a zombie enters with the random source at one half: x 840..940's middle.
constexpr float kEntryX = 890.f;
// A zombie in column 2 has reached the plants there: x below 223 + 65 x 3.
constexpr float kColumn2X = 418.f;

struct Crossing {
    double toColumn2, toHouse;  // seconds at the normal speed
};

// tools/levels/crossing.txt: a kind a line, "kind seconds-to-column-2 seconds-to-the-house".
std::map<std::string, Crossing> crossingTable() {
    std::map<std::string, Crossing> table;
    std::ifstream in(std::string(LAWN_SOURCE_DIR) + "/tools/levels/crossing.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string kind;
        Crossing c{};
        if (fields >> kind >> c.toColumn2 >> c.toHouse) table[kind] = c;
    }
    return table;
}

struct PaceCase {
    const char* kind;  // as crossing.txt names it
    int type;
};
void PrintTo(const PaceCase& c, std::ostream* os) {
    *os << c.kind;
}

class WalkPace : public ZombieTest, public ::testing::WithParamInterface<PaceCase> {
  protected:
    // Ticks from entering at kEntryX until x is below `x`.
    int ticksTo(int type, float x, int speed) {
        m_game_speed = speed;
        engine::RefPtr<cZombie> zombie(walker(type, 2, kEntryX));
        m_isGameEnd = true;  // crossing ends nothing here
        const int ticks = framesUntil([&] { return zombie->m_posX < x; }, 20000);
        level->m_list_zombies.clear();
        return ticks;
    }
};

TEST_P(WalkPace, CrossesTheLawnInTheTimeTheLevelsAreBuiltOn) {
    const PaceCase& c = GetParam();
    const std::map<std::string, Crossing> table = crossingTable();
    ASSERT_EQ(table.count(c.kind), 1u) << "tools/levels/crossing.txt has no line for " << c.kind;
    const int toColumn2 = ticksTo(c.type, kColumn2X, 1);
    const int toHouse = ticksTo(c.type, LOST_X, 1);
    char measured[96];
    std::snprintf(measured, sizeof measured, "%s %.1f %.1f", c.kind, toColumn2 / 60.0, toHouse / 60.0);
    EXPECT_NEAR(table.at(c.kind).toColumn2, toColumn2 / 60.0, 0.05) << "measured: " << measured;
    EXPECT_NEAR(table.at(c.kind).toHouse, toHouse / 60.0, 0.05) << "measured: " << measured;
    // Twice as fast at speed 2, to a tick or two (a cycle starts on whole frames).
    EXPECT_NEAR(ticksTo(c.type, LOST_X, 2), toHouse / 2, 2);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WalkPace,
                         ::testing::Values(PaceCase{"walking", ZOMBIE_NORMAL},
                                           PaceCase{"hopping", ZOMBIE_HOPPING},
                                           PaceCase{"flying", ZOMBIE_BALLOON}),
                         [](const ::testing::TestParamInfo<PaceCase>& info) {
                             return std::string(info.param.kind);
                         });

// Every walking kind steps as the normal zombie does.
TEST_F(ZombieTest, EveryGroundKindWalksAtTheNormalZombiesPace) {
    m_isGameEnd = true;
    int ticks[4] = {};
    for (int type : {ZOMBIE_NORMAL, ZOMBIE_BUCKET, ZOMBIE_POT, ZOMBIE_TOMBSTONE}) {
        engine::RefPtr<cZombie> zombie(walker(type, 1, kEntryX));
        ticks[type] = framesUntil([&] { return zombie->m_posX < LOST_X; }, 20000);
        level->m_list_zombies.clear();
    }
    for (int type : {ZOMBIE_BUCKET, ZOMBIE_POT, ZOMBIE_TOMBSTONE})
        EXPECT_NEAR(ticks[type], ticks[0], 2) << type;
}

struct CycleCase {
    int type;
    int speed;
};
void PrintTo(const CycleCase& c, std::ostream* os) {
    *os << "type " << c.type << " at speed " << c.speed;
}

class WalkCycle : public ZombieTest, public ::testing::WithParamInterface<CycleCase> {};

// 0.9 px a frame of the stepping part: the walk's 17 frames (the hopper's 28)
// carry a zombie 15.3 px (25.2 px) a cycle whatever its speed and the game's.
TEST_P(WalkCycle, CoversTheAnimationsStepsEachCycle) {
    m_game_speed = GetParam().speed;
    cZombie* zombie = walker(GetParam().type, 2, 800.f);
    engine::ArmatureAnimation& walk = zombie->getBody()->animation();
    // From the start of one cycle to the start of the one after the next.
    framesUntil([&] { return walk.currentFrameIndex() < 3; }, 400);
    framesUntil([&] { return walk.currentFrameIndex() > 3; }, 400);
    const float start = zombie->m_posX;
    int cycles = 0;
    int lastFrame = walk.currentFrameIndex();
    framesUntil(
        [&] {
            const int now = walk.currentFrameIndex();
            if (now < lastFrame) ++cycles;
            lastFrame = now;
            return cycles == 2;
        },
        1000);
    const float perCycle = GetParam().type == ZOMBIE_HOPPING ? 25.2f : 15.3f;
    EXPECT_NEAR(start - zombie->m_posX, 2 * perCycle, 1.2f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, WalkCycle,
                         ::testing::Values(CycleCase{ZOMBIE_NORMAL, 1}, CycleCase{ZOMBIE_NORMAL, 2},
                                           CycleCase{ZOMBIE_HOPPING, 1}, CycleCase{ZOMBIE_HOPPING, 2}));

}  // namespace
