/*
 * Checks that KeyValueStore keeps typed values across a reopen, converts between types on reading,
 * and goes on working in memory when it can't use its file. Setters change the values at once and
 * mark them as pending; commit() writes pending changes to an SQLite database, and closing does so
 * too. Most tests open their own store on a file in a temporary folder, then open it again to see
 * what was really saved. The others use the engine's shared instance, whose file depends on the
 * writable directory and whose life is tied to a Runtime.
 */
#include "engine/key_value_store.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>

#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "temp_dir.h"

using engine::FileUtils;
using engine::KeyValueStore;
using engine::LogCapture;
using enginetest::TempDir;

namespace {

// Each test gets its own temporary folder, so the database starts out missing. A store must be
// closed or destroyed before another one opens the same path, or the second falls back to memory.
class KeyValueStoreTest : public ::testing::Test {
  protected:
    std::string dbPath() const { return dir.file("save.db"); }
    TempDir dir;
};

TEST_F(KeyValueStoreTest, EveryTypeSurvivesAReopen) {
    // The length is given because a string built from the bare literal would end at the NUL and
    // hold just "a".
    const std::string withNul("a\0b", 3);
    const int64_t millis = 1'700'000'000'123LL;
    {
        KeyValueStore store;
        store.open(dbPath());
        ASSERT_TRUE(store.isPersistent());
        store.setBool("yes", true);
        store.setBool("no", false);
        store.setInt("min", INT_MIN);
        store.setInt("max", INT_MAX);
        store.setInt64("millis", millis);
        store.setDouble("tenth", 0.1);
        // A double holds whole numbers exactly up to 2^53, about 9.007e15, so this time of about
        // 1.7e12 loses nothing.
        store.setDouble("time", static_cast<double>(millis));
        store.setDouble("negzero", -0.0);
        store.setDouble("huge", 1e308);
        store.setDouble("inf", std::numeric_limits<double>::infinity());
        store.setDouble("nan", std::nan(""));
        store.setString("name", "Zoë 🌻");
        store.setString("empty", "");
        store.setString("nul", withNul);
        // The empty string is a key like any other and must not be treated as "no key".
        store.setString("", "empty key");
        ASSERT_TRUE(store.commit());
        // Set after the last frame's commit: close() commits it.
        store.setInt("late", 7);
    }
    KeyValueStore store;
    store.open(dbPath());
    EXPECT_TRUE(store.getBool("yes"));
    // The default is the opposite of the stored value, so a lost key would show up here.
    EXPECT_FALSE(store.getBool("no", true));
    EXPECT_EQ(store.getInt("min"), INT_MIN);
    EXPECT_EQ(store.getInt("max"), INT_MAX);
    EXPECT_EQ(store.getInt64("millis"), millis);
    EXPECT_EQ(store.getDouble("tenth"), 0.1);
    // The game keeps 64-bit times as doubles and truncates them back.
    EXPECT_EQ(static_cast<int64_t>(store.getDouble("time")), millis);
    // Comparing with == can't tell -0.0 from 0.0, so the sign bit is checked. The default 1.0 is
    // positive, so a missing key fails as well.
    EXPECT_TRUE(std::signbit(store.getDouble("negzero", 1.0)));
    EXPECT_EQ(store.getDouble("huge"), 1e308);
    EXPECT_EQ(store.getDouble("inf"), std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(store.getDouble("nan")));
    EXPECT_EQ(store.getString("name"), "Zoë 🌻");
    // A stored empty string is a value: has() finds it and the default is not used.
    EXPECT_TRUE(store.has("empty"));
    EXPECT_EQ(store.getString("empty", "def"), "");
    EXPECT_EQ(store.getString("nul"), withNul);
    EXPECT_EQ(store.getString(""), "empty key");
    EXPECT_EQ(store.getInt("late"), 7);
    // Fifteen keys were set before the commit and "late" after it. The total also shows that the
    // store lists no keys of its own.
    EXPECT_EQ(store.keys().size(), 16u);
}

TEST_F(KeyValueStoreTest, MissingKeysYieldTheDefault) {
    KeyValueStore store;
    store.open(dbPath());
    EXPECT_FALSE(store.has("level"));
    EXPECT_TRUE(store.getBool("savedTimeEndless", true));
    EXPECT_EQ(store.getInt("highscore", 100), 100);
    EXPECT_EQ(store.getInt64("t", -5), -5);
    EXPECT_EQ(store.getDouble("lastTimeEndless", 2.5), 2.5);
    EXPECT_EQ(store.getString("userName", "guest"), "guest");
    EXPECT_FALSE(store.has("level")) << "a read must not create the key";
}

TEST_F(KeyValueStoreTest, RemovedKeysStayRemovedAfterAReopen) {
    {
        KeyValueStore store;
        store.open(dbPath());
        store.setInt("kept", 1);
        store.setInt("dropped", 2);
        // This commit puts "dropped" into the database, so the later remove() has to delete a
        // saved row. "never" is set and removed with no commit between, so there is no row to
        // delete. Leaving the scope saves both changes.
        store.commit();
        store.remove("dropped");
        store.setInt("never", 3);
        store.remove("never");  // added and removed within one frame
        EXPECT_FALSE(store.has("dropped"));
    }
    KeyValueStore store;
    store.open(dbPath());
    EXPECT_EQ(store.getInt("kept"), 1);
    EXPECT_FALSE(store.has("dropped"));
    EXPECT_FALSE(store.has("never"));
}

// A value read with another type than it was written with.
struct Conversion {
    const char* name;
    // Writes the value under the key "k", which the test then reads through each getter.
    std::function<void(KeyValueStore&)> write;
    std::optional<bool> asBool;  // nullopt: the default comes back
    std::optional<int> asInt;
    std::optional<int64_t> asInt64;
    std::optional<double> asDouble;
    // Not optional, unlike the others: whatever the type, a stored value has a text form, so the
    // default string is never expected.
    std::string asString;
};

TEST_F(KeyValueStoreTest, ValuesConvertBetweenTypesOrYieldTheDefault) {
    // Empty optionals under short names; in the table they mark the getters that must give back
    // the caller's default.
    const std::optional<bool> kDefB;
    const std::optional<int> kDefI;
    const std::optional<int64_t> kDefL;
    const std::optional<double> kDefD;  // NaN: NaN comes back
    const double nan = std::nan("");
    // Doubles lose their fraction towards zero, so 2.75 reads as 2 and -2.75 as -2. A number out
    // of range yields the default instead of wrapping: 5000000000 is above INT_MAX (2147483647),
    // so getInt() gives the default while getInt64() converts. Text counts as a number only as a
    // whole, with spaces around it allowed: " -3 " gives -3 but "12abc" gives nothing. The words
    // true and false, in either case, convert to bool alone.
    const Conversion cases[] = {
        {"bool true", [](auto& s) { s.setBool("k", true); }, true, 1, 1, 1.0, "true"},
        {"bool false", [](auto& s) { s.setBool("k", false); }, false, 0, 0, 0.0, "false"},
        {"int 42", [](auto& s) { s.setInt("k", 42); }, true, 42, 42, 42.0, "42"},
        {"int 0", [](auto& s) { s.setInt("k", 0); }, false, 0, 0, 0.0, "0"},
        {"int -7", [](auto& s) { s.setInt("k", -7); }, true, -7, -7, -7.0, "-7"},
        {"int64 beyond int", [](auto& s) { s.setInt64("k", 5'000'000'000LL); }, true, kDefI, 5'000'000'000LL,
         5e9, "5000000000"},
        {"double 2.75", [](auto& s) { s.setDouble("k", 2.75); }, true, 2, 2, 2.75, "2.75"},
        {"double -2.75", [](auto& s) { s.setDouble("k", -2.75); }, true, -2, -2, -2.75, "-2.75"},
        {"double 0", [](auto& s) { s.setDouble("k", 0.0); }, false, 0, 0, 0.0, "0"},
        {"double time in ms", [](auto& s) { s.setDouble("k", 1700000000123.0); }, true, kDefI,
         1700000000123LL, 1700000000123.0, "1700000000123"},
        {"double 1e300", [](auto& s) { s.setDouble("k", 1e300); }, true, kDefI, kDefL, 1e300, "1e+300"},
        {"double NaN", [&](auto& s) { s.setDouble("k", nan); }, kDefB, kDefI, kDefL, nan, "nan"},
        {"string 17", [](auto& s) { s.setString("k", "17"); }, true, 17, 17, 17.0, "17"},
        {"string padded -3", [](auto& s) { s.setString("k", " -3 "); }, true, -3, -3, -3.0, " -3 "},
        {"string 2.5", [](auto& s) { s.setString("k", "2.5"); }, true, 2, 2, 2.5, "2.5"},
        {"string 0", [](auto& s) { s.setString("k", "0"); }, false, 0, 0, 0.0, "0"},
        {"string TRUE", [](auto& s) { s.setString("k", "TRUE"); }, true, kDefI, kDefL, kDefD, "TRUE"},
        {"string false", [](auto& s) { s.setString("k", "false"); }, false, kDefI, kDefL, kDefD, "false"},
        {"string word", [](auto& s) { s.setString("k", "abc"); }, kDefB, kDefI, kDefL, kDefD, "abc"},
        {"string number then junk", [](auto& s) { s.setString("k", "12abc"); }, kDefB, kDefI, kDefL, kDefD,
         "12abc"},
        {"string empty", [](auto& s) { s.setString("k", ""); }, kDefB, kDefI, kDefL, kDefD, ""},
        {"string too big for int", [](auto& s) { s.setString("k", "99999999999"); }, true, kDefI,
         99999999999LL, 99999999999.0, "99999999999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reading through a reopen too: the conversion must not depend on the value's origin.
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass == 0 ? "in memory" : "after reopen");
            // The previous pass's store has been destroyed by now, so its file can go, and a value
            // from an earlier case can't be mistaken for this one's.
            std::filesystem::remove(dbPath());
            KeyValueStore store;
            store.open(dbPath());
            c.write(store);
            // There is no commit() before this, so opening a store that is already open has to
            // save the pending value before loading it again.
            if (pass == 1) store.open(dbPath());
            // Two different defaults tell a converted value from the default.
            for (bool def : {false, true}) EXPECT_EQ(store.getBool("k", def), c.asBool.value_or(def));
            for (int def : {-111, 222}) EXPECT_EQ(store.getInt("k", def), c.asInt.value_or(def));
            for (int64_t def : {-111LL, 222LL}) EXPECT_EQ(store.getInt64("k", def), c.asInt64.value_or(def));
            for (double def : {-1.5, 3.5}) {
                // NaN is unequal to itself, so EXPECT_EQ would fail even on the right answer.
                if (c.asDouble && std::isnan(*c.asDouble))
                    EXPECT_TRUE(std::isnan(store.getDouble("k", def)));
                else
                    EXPECT_EQ(store.getDouble("k", def), c.asDouble.value_or(def));
            }
            EXPECT_EQ(store.getString("k", "default"), c.asString);
        }
    }
}

TEST_F(KeyValueStoreTest, CommitWritesNothingWhenNothingChanged) {
    KeyValueStore store;
    store.open(dbPath());
    store.setInt("coins", 100);
    ASSERT_TRUE(store.commit());
    // In write-ahead mode SQLite appends commits to this file beside the database, so it shows
    // whether a commit wrote anything.
    const auto wal = dbPath() + "-wal";
    ASSERT_TRUE(std::filesystem::exists(wal));
    const auto size = std::filesystem::file_size(wal);
    // The bytes are kept as well as the size, because a log can also be rewritten in place without
    // growing.
    const auto written = enginetest::readAll(wal);

    store.setInt("coins", 100);  // the same value again is no change
    EXPECT_FALSE(store.hasPendingChanges());
    // With nothing pending, commit() still reports success, so calling it every frame is cheap and
    // needs no check beforehand.
    for (int frame = 0; frame < 10; ++frame) EXPECT_TRUE(store.commit());
    EXPECT_EQ(std::filesystem::file_size(wal), size);
    EXPECT_TRUE(enginetest::readAll(wal) == written);

    store.setInt("coins", 101);
    EXPECT_TRUE(store.hasPendingChanges());
    EXPECT_TRUE(store.commit());
    EXPECT_FALSE(store.hasPendingChanges());
    EXPECT_GT(std::filesystem::file_size(wal), size);
}

TEST_F(KeyValueStoreTest, SyncedCommitLeavesEverythingInTheDatabaseFile) {
    KeyValueStore store;
    store.open(dbPath());
    for (int i = 0; i < 100; ++i) store.setInt("k" + std::to_string(i), i);
    // A plain commit may leave its rows in the log. With ToDisk they must end up in the main file,
    // which leaves a log of 0 bytes. The log file itself has to remain, as file_size() throws for
    // a missing one.
    ASSERT_TRUE(store.commit(KeyValueStore::Sync::ToDisk));
    EXPECT_EQ(std::filesystem::file_size(dbPath() + "-wal"), 0u) << "the log is checkpointed and emptied";
}

TEST_F(KeyValueStoreTest, TheEnginesStoreOpensLazilyInTheWritableDirectoryAndClosesWithIt) {
    engine::RuntimeConfig config;
    config.writableDirectory = dir.file("profile");
    {
        engine::Runtime run(config);
        // Starting the engine does not open the store; the setInt() below is what opens it, in the
        // directory from the config.
        EXPECT_FALSE(KeyValueStore::instance().isOpen());
        KeyValueStore::instance().setInt("level", 4);
        EXPECT_EQ(KeyValueStore::instance().path(), dir.file("profile/save.db"));
        EXPECT_TRUE(KeyValueStore::instance().isPersistent());
    }  // stopping commits, as at exit
    EXPECT_TRUE(std::filesystem::exists(dir.file("profile/save.db")));
    // Built only after the first Runtime is gone. The instance is closed again at this point, and
    // the getInt() below opens the same file and finds the level.
    engine::Runtime again(config);
    EXPECT_FALSE(KeyValueStore::instance().isOpen()) << "a new run opens its own";
    EXPECT_EQ(KeyValueStore::instance().getInt("level"), 4);
}

TEST_F(KeyValueStoreTest, FailedCommitKeepsTheChangesAndRetries) {
    KeyValueStore store;
    store.open(dbPath());
    store.setInt("before", 1);
    ASSERT_TRUE(store.commit());

    LogCapture log;
    // With the database held to its smallest size, the 20000-byte string can't be stored. "coins"
    // would be small enough alone, but it shares the commit with the string and so fails with it.
    store.limitPagesForTests(1);  // as good as a full disk
    const std::string big(20000, 'x');
    store.setString("big", big);
    store.setInt("coins", 250);
    // The failed changes stay pending, so each of these calls tries again, yet only the first
    // failure is logged.
    for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(store.commit());
    EXPECT_EQ(log.errors(), 1u) << "one line, not one per frame";
    EXPECT_TRUE(log.contains(dbPath(), "store"));
    EXPECT_EQ(store.getInt("coins"), 250) << "the game goes on with its values";
    EXPECT_TRUE(store.hasPendingChanges());

    // With room again, the next commit() succeeds without the values being set a second time.
    // Reopening then proves that they reached the file.
    store.limitPagesForTests(100000);
    EXPECT_TRUE(store.commit());
    store.close();
    store.open(dbPath());
    EXPECT_EQ(store.getInt("before"), 1);
    EXPECT_EQ(store.getInt("coins"), 250);
    EXPECT_EQ(store.getString("big"), big);
}

TEST_F(KeyValueStoreTest, ADatabaseInUseIsLeftAloneAndTheValuesLiveInMemory) {
    KeyValueStore first;
    // Stays open while the second store tries the same path; that is what makes the database count
    // as in use.
    first.open(dbPath());
    first.setInt("coins", 500);
    ASSERT_TRUE(first.commit());

    LogCapture log;
    KeyValueStore second;  // a second copy of the game on the same save
    second.open(dbPath());
    EXPECT_FALSE(second.isPersistent());
    EXPECT_EQ(log.errors(), 1u);
    EXPECT_TRUE(log.contains(dbPath()));
    EXPECT_FALSE(std::filesystem::exists(dbPath() + ".corrupt-1")) << "a locked save is not a corrupt one";
    second.setInt("coins", 1);
    EXPECT_EQ(second.getInt("coins"), 1);
    // False even though the set worked: the value lives in memory only and commit() must not claim
    // that it was saved.
    EXPECT_FALSE(second.commit());
    second.close();

    first.close();
    first.open(dbPath());
    // Still 500 and not the 1 set by the second store, whose values were dropped when it closed.
    EXPECT_EQ(first.getInt("coins"), 500);
}

// Places where no database can live; the game must go on in memory.
TEST_F(KeyValueStoreTest, AnUnusableLocationKeepsValuesInMemoryWithOneErrorLine) {
    enginetest::writeAll(dir.file("plainfile"), "not a directory");
    const std::string paths[] = {
        dir.file("plainfile/save.db"),    // a parent that is a file
        dir.file("missing/dir/save.db"),  // a parent that does not exist
        dir.path(),                       // a directory where the file should be
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        // A new capture for each path, so the count of one error line starts from zero every time.
        LogCapture log;
        KeyValueStore store;
        store.open(path);
        EXPECT_FALSE(store.isPersistent());
        EXPECT_EQ(log.errors(), 1u);
        EXPECT_TRUE(log.contains(path, "store"));
        store.setString("userName", "ann");
        EXPECT_EQ(store.getString("userName"), "ann");
        // Fails on every call, but the one error line from open() has already told the story, so
        // the count below stays at 1.
        EXPECT_FALSE(store.commit());
        EXPECT_EQ(log.errors(), 1u) << "no line per frame";
    }
    // The file standing where a folder was needed must not be replaced or changed by the attempts.
    EXPECT_EQ(enginetest::readAll(dir.file("plainfile")), "not a directory");
}

TEST_F(KeyValueStoreTest, UnwritableWritableDirectoryMeansAnInMemoryStore) {
    enginetest::writeAll(dir.file("plainfile"), "x");
    LogCapture log;
    engine::Runtime run;
    EXPECT_FALSE(FileUtils::instance().setWritableDirectory(dir.file("plainfile/profile")));
    // The first use opens the store, after the directory has been refused. The call still takes
    // effect, so game code needs no special case for a profile that can't be written.
    KeyValueStore::instance().setInt("level", 3);
    EXPECT_FALSE(KeyValueStore::instance().isPersistent());
    EXPECT_EQ(KeyValueStore::instance().getInt("level"), 3);
    EXPECT_TRUE(log.contains("save.db", "store"));
}

}  // namespace
