// The level score from gameplay events, level ids of the friends' board, its
// order, and the counter that shows the score.

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "engine/bitmap_label.h"
#include "engine/render/renderer.h"
#include "engine/sprite_frame_cache.h"
#include "social/FacebookManager.h"
#include "social/ScoreCounter.h"
#include "social/ScoreManager.h"
#include "social_test_env.h"

namespace {

// Selects the ScoreManager call made by the switch in AddTheirPoints, so a new value needs a case
// there or its rows would score nothing.
enum class Event { Star, ZombieKilled, PlantCreated, ZombieSpawn, PlantKilled, Brains, Stars };

// One event applied to a zeroed score. The meaning of arg depends on the event: a plant or zombie
// type, or the amount left at a win. Star rows ignore it. Since the score starts at 0, points is
// also the expected total.
struct EventCase {
    const char* why;
    bool reverse;
    Event event;
    int arg;
    int points;
};

// GoogleTest finds this through the argument's namespace, so it has to stay in the same namespace
// as EventCase. Failures then show the reason instead of raw bytes.
void PrintTo(const EventCase& c, std::ostream* out) {
    *out << c.why;
}

// Table rows come in pairs around a boundary or a mode: plant type 6 still scores while 7 and -1
// give 0, and zombie type 5 scores while 6 gives 0. The amounts left at a win fit one point per
// whole 25: 49 gives 1, 24 gives 0 and 75 gives 3. A count of -30 gives -1, so the division
// truncates toward zero, where rounding down would give -2.
const EventCase kEvents[] = {
    {"a sun is a point in a level", false, Event::Star, 0, 1},
    {"a sun is a point in the puzzle", true, Event::Star, 0, 1},
    {"a 135-sun plant placed in a level", false, Event::PlantCreated, 3, 5},
    {"the cheapest plant placed", false, Event::PlantCreated, 0, 2},
    {"the last plant type of the table", false, Event::PlantCreated, 6, 2},
    {"the light plant is not in the table", false, Event::PlantCreated, 7, 0},
    {"a negative plant type", false, Event::PlantCreated, -1, 0},
    {"plants placed in the puzzle count nothing", true, Event::PlantCreated, 3, 0},
    {"the toughest zombie killed in a level", false, Event::ZombieKilled, 5, 36},
    {"the first zombie killed", false, Event::ZombieKilled, 0, 3},
    {"zombie type 6 is not in the table", false, Event::ZombieKilled, 6, 0},
    {"kills in the puzzle count nothing", true, Event::ZombieKilled, 5, 0},
    {"a zombie sent in the puzzle", true, Event::ZombieSpawn, 2, 8},
    {"a zombie sent outside the puzzle counts nothing", false, Event::ZombieSpawn, 2, 0},
    {"a plant destroyed in the puzzle", true, Event::PlantKilled, 4, 6},
    {"a plant lost in a level counts nothing", false, Event::PlantKilled, 4, 0},
    {"49 suns left at a win", false, Event::Stars, 49, 1},
    {"24 suns left at a win", false, Event::Stars, 24, 0},
    {"brains left at a win", true, Event::Brains, 75, 3},
    {"a negative brain count takes points", true, Event::Brains, -30, -1},
};

}  // namespace

class ScoreEvents : public SocialTest, public ::testing::WithParamInterface<EventCase> {};

// Runs one table row on the shared manager. The mode is set before the event because it decides
// whether that event counts at all.
TEST_P(ScoreEvents, AddTheirPoints) {
    const EventCase& c = GetParam();
    ScoreManager* score = ScoreManager::getInstance();
    score->StarCollected();  // a score that does not start at 0
    score->reset();
    score->setReverseMode(c.reverse);
    switch (c.event) {
        case Event::Star:
            score->StarCollected();
            break;
        case Event::ZombieKilled:
            score->ZombieKilled(c.arg);
            break;
        case Event::PlantCreated:
            score->PlantCreated(c.arg);
            break;
        case Event::ZombieSpawn:
            score->ZombieSpawn(c.arg);
            break;
        case Event::PlantKilled:
            score->PlantKilled(c.arg);
            break;
        case Event::Brains:
            score->BrainsRemain(c.arg);
            break;
        case Event::Stars:
            score->StarsRemain(c.arg);
            break;
    }
    EXPECT_EQ(score->getScore(), c.points);
    score->reset();
    EXPECT_EQ(score->getScore(), 0);
    EXPECT_EQ(score->isReverseMode(), c.reverse);  // reset leaves the mode
}

INSTANTIATE_TEST_SUITE_P(Score, ScoreEvents, ::testing::ValuesIn(kEvents));

namespace {

// The level number and two mode flags, with the single signed id expected from them.
struct LevelIdCase {
    int level;
    bool reverse, endless;
    int id;
};

void PrintTo(const LevelIdCase& c, std::ostream* out) {
    *out << "level " << c.level << (c.reverse ? " reverse" : "") << (c.endless ? " endless" : "");
}

// Reverse negates the level and endless adds 1000000, so 12 becomes -12 or 1000012. Level 0 has no
// distinct reverse id, as its negation is 0 again.
const LevelIdCase kLevelIds[] = {
    {12, false, false, 12},     {12, true, false, -12},
    {12, false, true, 1000012}, {12, true, true, 1000012},  // endless wins over reverse
    {0, true, false, 0},
};

}  // namespace

class LevelIds : public SocialTest, public ::testing::WithParamInterface<LevelIdCase> {};

TEST_P(LevelIds, NameTheFriendsBoardOfALevel) {
    const LevelIdCase& c = GetParam();
    EXPECT_EQ(ScoreManager::getInstance()->ConvertLevelToID(c.level, c.reverse, c.endless), c.id);
}

INSTANTIATE_TEST_SUITE_P(Score, LevelIds, ::testing::ValuesIn(kLevelIds));

class FriendsScores : public SocialTest {};

// The friends callback supplies names by position, 13 as Cy and 11 as Ana, so users 12 and 10 keep
// empty names. The board is filled under -4, the id of level 4 in reverse, yet the rows report
// level 4. The two scores of 50 are given with 13 first, which shows that the tie is settled by
// user id and not by input order.
TEST_F(FriendsScores, ListHighestFirstWithTiesInUserIdOrderAndFriendsNames) {
    host.install();
    FacebookManagerNatives::executeGetFriendsCallback(true, {"13", "11"}, {"Cy", "Ana"}, 0);
    ScoreManager* score = ScoreManager::getInstance();
    // 4000000000 doesn't fit a signed 32-bit integer. A signed comparison would see a negative
    // number and put user 12 last instead of first.
    score->friendsScores()[-4] = {{"13", 50}, {"12", 4000000000u}, {"11", 50}, {"10", 90}};
    std::vector<ScoreManager::ScoreItem> rows = score->getTopScores(4, true, false);
    ASSERT_EQ(rows.size(), 4u);
    std::vector<std::string> order;
    for (const auto& r : rows) order.push_back(r.userId + ":" + r.name + ":" + std::to_string(r.level));
    EXPECT_EQ(order, (std::vector<std::string>{"12::4", "10::4", "11:Ana:4", "13:Cy:4"}));
    // The same level without reverse has id 4, which has no entry here, so the result is empty and
    // the -4 board doesn't leak into it.
    EXPECT_TRUE(score->getTopScores(4, false, false).empty());
}

TEST_F(FriendsScores, LoadingCompletesAtOnceOnlyWhenSignedOut) {
    host.install();
    std::vector<bool> heard;
    ScoreManager::getInstance()->LoadScores([&](bool ok) { heard.push_back(ok); });
    EXPECT_EQ(heard, (std::vector<bool>{false}));
    host.signedIn = true;
    const ScoreManager::LoadTicket ticket =
        ScoreManager::getInstance()->LoadScores([&](bool ok) { heard.push_back(ok); });
    EXPECT_EQ(heard.size(), 1u);  // waits for a server that never answers
    EXPECT_EQ(ScoreManager::getInstance()->pendingLoadCount(), 1u);
    ScoreManager::getInstance()->LoadScores(nullptr);
    EXPECT_EQ(ScoreManager::getInstance()->pendingLoadCount(), 1u) << "a load nobody waits for is not kept";
    ScoreManager::getInstance()->CancelLoad(ticket);
    EXPECT_EQ(ScoreManager::getInstance()->pendingLoadCount(), 0u) << "a cancelled wait is dropped";
}

class ScoreCounterTest : public SocialTest {};

TEST_F(ScoreCounterTest, ShowsTheScoreOnItsPanel) {
    EXPECT_EQ(ScoreCounter::create("Panel_coins.png"), nullptr);  // the sheet is not loaded yet
    EXPECT_TRUE(logs.contains("no loaded sprite frame Panel_coins.png"));
    // This must follow the failed create above, which relies on the frame not being in the cache.
    // It is an ASSERT because the counter below can't be built without the sheet.
    ASSERT_TRUE(engine::SpriteFrameCache::instance().addFramesFromFile("publish/uiGamePlay0.plist"));

    ScoreCounter* counter = ScoreCounter::create("Panel_coins.png");
    ASSERT_NE(counter, nullptr);
    counter->setPosition(engine::Vec2(400, 240));
    scene->addChild(counter);
    EXPECT_EQ(counter->label()->string(), "0");
    ScoreManager::getInstance()->ZombieKilled(5);
    ScoreManager::getInstance()->StarCollected();
    // The label takes the manager's total on update: 36 for zombie type 5 plus 1 for the sun makes
    // 37.
    counter->update();
    EXPECT_EQ(counter->label()->string(), "37");
    EXPECT_EQ(counter->contentSize(), engine::Size(160, 44));

    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::createOffscreen(800, 480);
    // The checks above have already run by this point, so a machine without a renderer loses only
    // the snapshot.
    if (!renderer) GTEST_SKIP() << "no off-screen renderer here";
    tick();
    renderer->renderScene(scene, nullptr);
    const std::string dir = std::string(LAWN_BINARY_DIR) + "/snapshots/social";
    std::filesystem::create_directories(dir);
    // Only the writing of the picture is checked. Its pixels are not compared with anything.
    EXPECT_TRUE(renderer->writePng(dir + "/score_counter.png"));
}
