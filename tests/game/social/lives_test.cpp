// Lives against the host's clock: spending, the refill every 1200 s (also
// across restarts), the cap at 5, a clock set back, and saves that were
// tampered with.

#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include "social/LivesManager.h"
#include "social/SocialSaveKeys.h"
#include "social_test_env.h"

namespace {

// The base of the clock values here. With the largest offset used it still fits the host's signed
// 32-bit time. It is not a multiple of 1200: T mod 1200 is 800, which matters in the row with a
// clock before 1970.
constexpr int64_t T = 1'700'000'000;

// One action or check in a script. Take, Add and Restart ignore the value.
struct Step {
    enum Op { ClockAt, Take, Add, Restart, Refresh, Lives } op;
    int64_t value;  // ClockAt: seconds after T; Refresh: the remaining time; Lives: the count
};
Step at(int64_t s) {
    return {Step::ClockAt, s};
}
Step take() {
    return {Step::Take, 0};
}
Step add() {
    return {Step::Add, 0};
}
Step restart() {
    return {Step::Restart, 0};
}
// This check also acts: asking for the remaining time first credits the lives that are due, so its
// place in a script changes what follows.
Step remaining(int64_t s) {
    return {Step::Refresh, s};
}
Step lives(int n) {
    return {Step::Lives, n};
}

// The saved state, the script and the state expected afterwards. An absent optional means that the
// key is not in the store, which is different from a stored 0.
struct LivesCase {
    const char* why;
    std::optional<int> storedLives;      // absent: a fresh install
    std::optional<int64_t> storedSince;  // the stored refill clock, seconds after T
    std::vector<Step> steps;             // the clock starts at T
    int finalLives;
    std::optional<int64_t> finalStoredSince;  // seconds after T; absent: nothing stored
};

void PrintTo(const LivesCase& c, std::ostream* out) {
    *out << c.why;
}

const LivesCase kCases[] = {
    {"a fresh install is full; the first life spent starts the clock", {}, {}, {lives(5), take()}, 4, 0},
    {"a life spent at 4 leaves the running interval alone",
     {},
     {},
     {take(), at(600), take(), lives(3), at(1199), remaining(1), at(1200), remaining(1200)},
     4,
     1200},
    {"2 lives and 2500 s: 2 lives more, 100 s of the next one carried over",
     2,
     0,
     {at(2500), remaining(1100)},
     4,
     2400},
    {"4 lives and 3000 s: capped at 5, the clock restarts at now", 4, 0, {at(3000), lives(5)}, 5, 3000},
    {"3 lives, one second short of an interval: nothing yet", 3, 0, {at(1199), remaining(1)}, 3, 0},
    {"3 lives, exactly one interval: one life, a whole interval to the next",
     3,
     0,
     {at(1200), remaining(1200)},
     4,
     1200},
    {"1 life and two hours: full, clock at now", 1, 0, {at(7200), remaining(1200)}, 5, 7200},
    {"a clock set back an hour: no life, a countdown an hour longer",
     3,
     0,
     {at(-3600), remaining(4800), lives(3)},
     3,
     0},
    {"lives come back while the game is closed",
     {},
     {},
     {take(), take(), at(1300), restart(), lives(4), at(2500), restart()},
     5,
     2500},
    {"asking for the count runs the refill first: a life due is never missed",
     3,
     0,
     {at(1300), lives(4), at(2399), lives(4), at(2400), lives(5)},
     5,
     2400},
    {"a life spent when one is due spends it from the refilled count",
     4,
     0,
     {at(1200), take(), lives(4), at(2399), remaining(1)},
     4,
     1200},
    {"at 0 lives nothing more is spent", 0, 0, {take(), lives(0), remaining(1200)}, 0, 0},
    {"at 5 no life is added and the idle clock is not started",
     {},
     {},
     {add(), at(9000), remaining(0)},
     5,
     {}},
    {"a bought life while refilling keeps the interval: the next is due on time",
     3,
     0,
     {at(600), add(), remaining(600), at(1199), lives(4), at(1200)},
     5,
     1200},
};

}  // namespace

class LivesTable : public SocialTest, public ::testing::WithParamInterface<LivesCase> {};

TEST_P(LivesTable, FollowsTheHostClock) {
    const LivesCase& c = GetParam();
    host.install();
    host.now = static_cast<int32_t>(T);
    // Absent values are not written, so a fresh-install row starts with neither key.
    if (c.storedLives) store().setInt(KEY_CURRENT_LIVES, *c.storedLives);
    if (c.storedSince) store().setInt64(KEY_LIVES_CHANGED_AT, T + *c.storedSince);
    restart();  // the values above are what an earlier run saved

    // The first fetch after a restart loads the save and credits the lives earned meanwhile; the
    // clock must be set before it.
    LivesManager* manager = LivesManager::getInstance();
    for (const Step& s : c.steps) {
        switch (s.op) {
            case Step::ClockAt:
                host.now = static_cast<int32_t>(T + s.value);
                break;
            case Step::Take:
                manager->takeLife();
                break;
            case Step::Add:
                manager->addLife();
                break;
            case Step::Restart:
                restart();
                // The restart discards the old manager, so the pointer is fetched again. The fetch
                // also does the refill: with 3 lives at 0 s, a restart at 1300 s shows 4 without
                // asking for the remaining time.
                manager = LivesManager::getInstance();
                break;
            case Step::Refresh:
                EXPECT_EQ(manager->getRemainingTime(), s.value) << "at clock T" << host.now - T;
                break;
            case Step::Lives:
                // getLives() only reads the last count. With 3 lives stored and the clock at 5000,
                // it still gives 3 until a refill is triggered.
                EXPECT_EQ(manager->getLives(), s.value) << "at clock T" << host.now - T;
                break;
        }
    }
    EXPECT_EQ(manager->getLives(), c.finalLives);
    EXPECT_EQ(manager->isMaxLives(), c.finalLives == LivesManager::MAX_LIVES);
    // The manager is deliberately not fetched afterwards, because that would refill again. In the
    // row with the bought life, the clock stands at 1200 and one more life is due, yet the store
    // must still hold 4 and clock 0.
    restart();  // what the store holds is what the next run sees
    EXPECT_EQ(store().getInt(KEY_CURRENT_LIVES, 5), c.finalLives);
    // The default of -1 cannot match an expected time, so a missing key fails here as well.
    if (c.finalStoredSince)
        EXPECT_EQ(store().getInt64(KEY_LIVES_CHANGED_AT, -1), T + *c.finalStoredSince);
    else
        EXPECT_FALSE(store().has(KEY_LIVES_CHANGED_AT));
    EXPECT_EQ(logs.errors(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Lives, LivesTable, ::testing::ValuesIn(kCases));

class LivesWithoutClock : public SocialTest {};

// With no clock method the time reads as 0, far before the stored T, so no interval has passed.
// Adding a life does not depend on time and still works.
TEST_F(LivesWithoutClock, NoLifeComesByTimeButBoughtOnesDo) {
    host.install({"Platform.unixTime"});
    store().setInt(KEY_CURRENT_LIVES, 2);
    store().setInt64(KEY_LIVES_CHANGED_AT, T);
    restart();
    LivesManager* manager = LivesManager::getInstance();
    // Only a lower bound is checked: the countdown is longer than a whole interval because the
    // stored clock lies ahead of now.
    EXPECT_GT(manager->getRemainingTime(), LivesManager::SECONDS_PER_LIFE);
    EXPECT_EQ(manager->getLives(), 2);
    manager->addLife();
    EXPECT_EQ(manager->getLives(), 3);
    EXPECT_TRUE(logs.contains("Failed to find static method id of com.vantrelix.tools.Platform.unixTime()",
                              "Platform"));
    EXPECT_EQ(logs.errors(), 0u);
}

// --- a save that was edited or damaged -------------------------------------------------

namespace {

// A damaged save and what loading makes of it. The function writes the bad values straight into
// the store, passing by the manager's own limits.
struct TamperCase {
    const char* why;
    std::function<void(engine::KeyValueStore&)> store;
    int64_t clockAfterT;
    int lives;      // after the first refill
    int remaining;  // the countdown then
    bool logged;    // an error line names the bad value
};

void PrintTo(const TamperCase& c, std::ostream* out) {
    *out << c.why;
}

// A stored clock more than an interval ahead is pulled back to one interval ahead, giving 1200 +
// 1200 = 2400; one 600 s ahead stays and gives 1800. A count of -1 becomes 0 before the refill, so
// 1200 s bring it to 1. For the clock before 1970, the elapsed time is T, far more than enough to
// fill up, and the countdown is 1200 - 800 = 400.
const TamperCase kTampered[] = {
    {"a negative count is 0 and refills",
     [](engine::KeyValueStore& s) {
         s.setInt(KEY_CURRENT_LIVES, -1);
         s.setInt64(KEY_LIVES_CHANGED_AT, T);
     },
     1200, 1, 1200, true},
    {"a count above 5 is 5",
     [](engine::KeyValueStore& s) {
         s.setInt(KEY_CURRENT_LIVES, 99);
         s.setInt64(KEY_LIVES_CHANGED_AT, T);
     },
     0, 5, 0, true},
    {"a count that is not a number is the default 5",
     [](engine::KeyValueStore& s) { s.setString(KEY_CURRENT_LIVES, "many"); }, 0, 5, 0, false},
    {"a refill clock years ahead waits at most two intervals",
     [](engine::KeyValueStore& s) {
         s.setInt(KEY_CURRENT_LIVES, 2);
         s.setInt64(KEY_LIVES_CHANGED_AT, 4'000'000'000LL);
     },
     0, 2, 2400, true},
    {"the largest stored clock overflows nothing",
     [](engine::KeyValueStore& s) {
         s.setInt(KEY_CURRENT_LIVES, 2);
         s.setInt64(KEY_LIVES_CHANGED_AT, INT64_MAX);
     },
     0, 2, 2400, true},
    {"a clock before 1970 counts from 1970: full at once",
     [](engine::KeyValueStore& s) {
         s.setInt(KEY_CURRENT_LIVES, 1);
         s.setInt64(KEY_LIVES_CHANGED_AT, INT64_MIN);
     },
     // The countdown is what the full refill left: 1200 - T mod 1200.
     0, 5, 1200 - static_cast<int>(T % 1200), true},
    {"a clock a little ahead (less than an interval) is kept as it is",
     [](engine::KeyValueStore& s) {
         s.setInt(KEY_CURRENT_LIVES, 2);
         s.setInt64(KEY_LIVES_CHANGED_AT, T + 600);
     },
     0, 2, 1800, false},
};

}  // namespace

class LivesFromTamperedSave : public SocialTest, public ::testing::WithParamInterface<TamperCase> {};

TEST_P(LivesFromTamperedSave, AreBroughtBackInRange) {
    const TamperCase& c = GetParam();
    host.install();
    // Set before the manager is fetched, since the repair and the first refill both measure
    // against this time.
    host.now = static_cast<int32_t>(T + c.clockAfterT);
    c.store(store());
    // The damaged values must be read as an earlier run's save, not seen by a manager already in
    // memory.
    restart();
    LivesManager* manager = LivesManager::getInstance();
    EXPECT_EQ(manager->getRemainingTime(), c.remaining);
    EXPECT_EQ(manager->getLives(), c.lives);
    // Compares two bools, so a repaired value must be logged and an accepted one must not be.
    EXPECT_EQ(logs.errors() > 0, c.logged);
    // The player is never locked out: a life can be bought and one spent.
    manager->takeLife();
    manager->addLife();
    // Spending one life and adding one returns to the same count, for example 5 to 4 to 5 or 2 to
    // 1 to 2.
    EXPECT_EQ(manager->getLives(), c.lives);
}

INSTANTIATE_TEST_SUITE_P(Lives, LivesFromTamperedSave, ::testing::ValuesIn(kTampered));
