#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <vector>

#include "core/GameStates.h"
#include "core/MinigameGlobals.h"
#include "core/SaveKeys.h"
#include "save_test_env.h"

namespace {

// Each bool adds 0 or 1, so the result is the number of entries set over all lanes. Comparing the
// total as well as single entries catches a load that sets entries it was not given.
int brainEntriesSet() {
    int n = 0;
    for (auto& lane : s_level_brain_collected)
        for (bool b : lane) n += b;
    return n;
}

// write runs before the restart and check after the load, so check may look only at what the load
// left in the globals.
struct BadValueCase {
    const char* name;
    const char* key;  // named by the log line
    std::function<void(engine::KeyValueStore&)> write;
    std::function<void()> check;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadValueCase. Without it a failure would print the row as raw bytes instead of its name.
void PrintTo(const BadValueCase& c, std::ostream* os) {
    *os << c.name;
}

}  // namespace

class StoredValue : public SaveTest, public ::testing::WithParamInterface<BadValueCase> {};

TEST_P(StoredValue, LoadsWithinBoundsWithALogLine) {
    const BadValueCase& c = GetParam();
    c.write(store());
    // The restart sends the value through the file and resets the game's globals, so what check
    // sees comes from RMS_Load and not from an earlier state.
    restart();
    RMS_Load();
    c.check();
    EXPECT_GE(logs.errors(), 1u);
    // The quotes are part of the search: without them a line about "levelLoop" would also satisfy
    // the row for "level".
    EXPECT_TRUE(logs.contains(std::string("\"") + c.key + "\"")) << c.key;
    // Checked for every row, also those that leave BoolArray alone: after a load the flag string
    // has exactly 37 characters.
    EXPECT_EQ(std::strlen(rmsBoolArray), 37u);
}

namespace {

// One row per bounded key (the indexed keys by their family), each with the
// bound a stored value is held at, as the game needs it.
const std::vector<BadValueCase>& badValueCases() {
    static const std::vector<BadValueCase> cases = {
        BadValueCase{"long flag string", "BoolArray",
                     [](engine::KeyValueStore& s) { s.setString("BoolArray", std::string(200, '1')); },
                     [] { EXPECT_STREQ(rmsBoolArray, std::string(37, '1').c_str()); }},
        BadValueCase{"short flag string", "BoolArray",
                     [](engine::KeyValueStore& s) { s.setString("BoolArray", std::string(36, '1')); },
                     [] {
                         EXPECT_TRUE(RMS_getBoolValue(35));
                         EXPECT_FALSE(RMS_getBoolValue(RMS_FLAG_FANPAGE_LIKED));
                     }},
        BadValueCase{"flag string with junk", "BoolArray",
                     [](engine::KeyValueStore& s) { s.setString("BoolArray", "1x1" + std::string(34, '0')); },
                     [] {
                         EXPECT_TRUE(RMS_getBoolValue(0));
                         EXPECT_FALSE(RMS_getBoolValue(1));
                         EXPECT_EQ(rmsBoolArray[1], '0');
                         EXPECT_TRUE(RMS_getBoolValue(2));
                     }},
        BadValueCase{"short brain record", "brain_collect",
                     [](engine::KeyValueStore& s) { s.setString("brain_collect", std::string(10, '1')); },
                     [] {
                         EXPECT_EQ(brainEntriesSet(), 10);
                         EXPECT_TRUE(s_level_brain_collected[0][9]);
                         EXPECT_FALSE(s_level_brain_collected[0][10]);
                     }},
        BadValueCase{"long brain record", "brain_collect",
                     [](engine::KeyValueStore& s) { s.setString("brain_collect", std::string(151, '1')); },
                     [] { EXPECT_EQ(brainEntriesSet(), 150); }},
        BadValueCase{"brain record one short", "brain_collect",
                     [](engine::KeyValueStore& s) { s.setString("brain_collect", std::string(149, '1')); },
                     [] {
                         EXPECT_EQ(brainEntriesSet(), 149);
                         EXPECT_FALSE(s_level_brain_collected[4][29]);
                     }},
        BadValueCase{"language 7", "language", [](engine::KeyValueStore& s) { s.setInt("language", 7); },
                     [] { EXPECT_EQ(cUtils::getCurrentLanguage(), 0); }},
        BadValueCase{"language -3", "language", [](engine::KeyValueStore& s) { s.setInt("language", -3); },
                     [] { EXPECT_EQ(cUtils::getCurrentLanguage(), 0); }},
        BadValueCase{"negative item stock", "itemNumber3",
                     [](engine::KeyValueStore& s) { s.setInt("itemNumber3", -4); },
                     [] {
                         EXPECT_EQ(m_items_number[3], 0);
                         EXPECT_EQ(m_items_number[6], 5);
                     }},
        BadValueCase{"negative gift plants", "numberHoaMai",
                     [](engine::KeyValueStore& s) { s.setInt("numberHoaMai", -1); },
                     [] { EXPECT_EQ(m_number_hoaMai, 0); }},
        BadValueCase{"negative raw items", "rawItemNumber1",
                     [](engine::KeyValueStore& s) { s.setInt("rawItemNumber1", -2); },
                     [] { EXPECT_EQ(m_raw_items_number[1], 0); }},
        BadValueCase{"loud sound", "soundVolumn",
                     [](engine::KeyValueStore& s) { s.setInt("soundVolumn", 250); },
                     [] {
                         EXPECT_EQ(m_soundVolumn, 100);
                         EXPECT_FLOAT_EQ(engine::Audio::instance().effectsVolume(), 1.f);
                     }},
        BadValueCase{"negative music", "musicVolumn",
                     [](engine::KeyValueStore& s) { s.setInt("musicVolumn", -5); },
                     [] { EXPECT_EQ(m_musicVolumn, 0); }},
        BadValueCase{"level 0", "level", [](engine::KeyValueStore& s) { s.setInt("level", 0); },
                     [] { EXPECT_EQ(m_levelSave, 1); }},
        BadValueCase{"endless level below 1", "levelEndlessSave",
                     [](engine::KeyValueStore& s) { s.setInt("levelEndlessSave", -2); },
                     [] { EXPECT_EQ(m_levelEndlessSave, 1); }},
        BadValueCase{"negative coins", "highscore",
                     [](engine::KeyValueStore& s) { s.setInt("highscore", -50); },
                     [] { EXPECT_EQ(m_currentCoin, 0); }},
        BadValueCase{"negative level count", "levelCount",
                     [](engine::KeyValueStore& s) { s.setInt("levelCount", -3); },
                     [] { EXPECT_EQ(m_iLevelCount, 0); }},
        BadValueCase{"deadline not a number", "lastTimeEndless",
                     [](engine::KeyValueStore& s) {
                         s.setDouble("lastTimeEndless", std::numeric_limits<double>::quiet_NaN());
                     },
                     [] { EXPECT_EQ(m_lastTimeEndless, 0); }},
        BadValueCase{"deadline beyond 64 bits", "lastTimeEndless",
                     [](engine::KeyValueStore& s) { s.setDouble("lastTimeEndless", 1e300); },
                     [] { EXPECT_EQ(m_lastTimeEndless, 0); }},
        BadValueCase{"first start infinite", "firstStartGameTime",
                     [](engine::KeyValueStore& s) {
                         s.setDouble("firstStartGameTime", std::numeric_limits<double>::infinity());
                     },
                     [] { EXPECT_EQ(m_lFirstRunGameTime, 0); }},
        BadValueCase{"first start negative", "firstStartGameTime",
                     [](engine::KeyValueStore& s) { s.setDouble("firstStartGameTime", -5.0); },
                     [] { EXPECT_EQ(m_lFirstRunGameTime, 0); }},
        BadValueCase{"drop item level 0", "levelDropItem",
                     [](engine::KeyValueStore& s) { s.setInt("levelDropItem", 0); },
                     [] { EXPECT_EQ(m_levelDropItem, 1); }},
        BadValueCase{"negative replay loop", "levelLoop",
                     [](engine::KeyValueStore& s) { s.setInt("levelLoop", -11); },
                     [] { EXPECT_EQ(m_levelLoop, 0); }},
        BadValueCase{"rank below unranked", "userRank",
                     [](engine::KeyValueStore& s) { s.setInt("userRank", -9); },
                     [] { EXPECT_EQ(cUserProfiles::getInstance()->getRank(), -1); }},
        BadValueCase{"negative continue price", "coinToContinue",
                     [](engine::KeyValueStore& s) { s.setInt("coinToContinue", -250); },
                     [] { EXPECT_EQ(m_coinToContinue, 0); }},
        BadValueCase{"negative video bonus", "VideoBonus",
                     [](engine::KeyValueStore& s) { s.setInt("VideoBonus", -40); },
                     [] { EXPECT_EQ(m_iVideoBonus, 0); }},
        BadValueCase{"negative menu entries", "userPlayGame",
                     [](engine::KeyValueStore& s) { s.setInt("userPlayGame", -1); },
                     [] { EXPECT_EQ(m_userPlayGame, 0); }},
        // A counter that only grows must have room for the next step.
        BadValueCase{"level count at the int limit", "levelCount",
                     [](engine::KeyValueStore& s) { s.setInt("levelCount", 2147483647); },
                     [] { EXPECT_LT(m_iLevelCount, 2147483647) << "room for the next level's step"; }},
        BadValueCase{"an item stock far past the int range", "itemNumber2",
                     [](engine::KeyValueStore& s) { s.setInt64("itemNumber2", 1'000'000'000'000); },
                     [] { EXPECT_GT(m_items_number[2], 1000) << "clamped to the bound, not the default"; }},
        BadValueCase{"level past any reached", "level",
                     [](engine::KeyValueStore& s) { s.setInt("level", 2000000000); },
                     [] {
                         EXPECT_GT(m_levelSave, 30) << "still past every authored level";
                         EXPECT_LE(m_levelSave, INT_MAX / 1000) << "room left for level arithmetic";
                     }},
    };
    return cases;
}

// The key a case is about, without the index of an indexed key.
std::string family(const std::string& key) {
    // Steps back over trailing digits only, so "itemNumber3" gives "itemNumber" and a key without
    // an index comes back whole. The cast matters because isdigit is undefined for negative char
    // values.
    size_t end = key.size();
    while (end > 0 && std::isdigit(static_cast<unsigned char>(key[end - 1]))) --end;
    return key.substr(0, end);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Values, StoredValue, ::testing::ValuesIn(badValueCases()),
                         [](const ::testing::TestParamInfo<BadValueCase>& info) {
                             std::string name = info.param.name;
                             // GoogleTest allows only letters, digits and underscores in these
                             // names and needs them to be unique. "language -3" becomes
                             // "language__3", so two rows must differ in more than their
                             // punctuation.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

class StoredValues : public SaveTest {};

TEST_F(StoredValues, EveryKeyWithBoundsHasABadValueCase) {
    std::set<std::string> covered;
    for (const BadValueCase& c : badValueCases()) covered.insert(family(c.key));
    for (const SaveKey& key : saveKeys()) {
        // Integers and times count as bounded, and so does any key with a fixed length. Other keys
        // need no row.
        const bool bounded = key.type == SaveType::Int || key.type == SaveType::Time || key.length > 0;
        if (!bounded) continue;
        // Comparing families lets the single row for "itemNumber3" stand for every indexed key of
        // that name.
        EXPECT_TRUE(covered.count(family(key.name))) << key.name << " has no case above";
    }
}

TEST_F(StoredValues, TimesAreReadBackByTruncation) {
    // Rounding would give 1700000001000 here, while truncation keeps 1700000000999. The fraction
    // is no error either, so nothing may be logged.
    store().setDouble("lastTimeEndless", 1700000000999.75);
    store().setDouble("firstStartGameTime", 1700000000.9);
    RMS_Load();
    EXPECT_EQ(m_lastTimeEndless, 1700000000999LL);
    EXPECT_EQ(m_lFirstRunGameTime, 1700000000LL);
    EXPECT_EQ(logs.errors(), 0u);
}

TEST_F(StoredValues, AnEmptyFlagStringKeepsEveryFlagClear) {
    store().setString("BoolArray", "");
    RMS_Load();
    EXPECT_STREQ(rmsBoolArray, "0000000000000000000000000000000000000");
    EXPECT_EQ(logs.errors(), 0u);
}

TEST_F(StoredValues, TheBrainRecordIsSavedWhenItChanges) {
    RMS_setBrainCollected(2, 7, true);
    std::string record = store().getString("brain_collect");
    ASSERT_EQ(record.size(), 150u);
    // Lane 2, entry 7 is character 2 * 30 + 7 = 67 of the 150, the same order the load uses.
    EXPECT_EQ(record[2 * 30 + 7], '1');
    // The same value again writes nothing.
    store().remove("brain_collect");
    // The key was removed just before, so a setter that wrote unconditionally would bring it back
    // and be noticed.
    RMS_setBrainCollected(2, 7, true);
    EXPECT_FALSE(store().has("brain_collect"));
    // A change reaches the next start without any bulk save.
    RMS_setBrainCollected(4, 29, true);
    // The restart clears the array in memory, so both entries must come from the file. The first
    // is there again because a change writes the whole record, not just the entry that changed.
    restart();
    RMS_Load();
    EXPECT_TRUE(s_level_brain_collected[2][7]);
    EXPECT_TRUE(s_level_brain_collected[4][29]);
    // Outside the record: refused.
    RMS_setBrainCollected(5, 0, true);
    RMS_setBrainCollected(0, 30, true);
    // Lanes run from 0 to 4 and entries from 0 to 29, so both calls are one step outside. Each
    // refusal logs one error.
    EXPECT_EQ(logs.errors(), 2u);
}

class CorruptSave : public SaveTest {};

TEST_F(CorruptSave, StartsFromDefaultsKeepsTheBrokenFileAsideAndSavesAfresh) {
    const std::string junk(4096, 'x');
    {
        // Has to be in place before launch(), so that the store meets the junk when it opens the
        // file. Binary mode keeps the bytes exact for the comparison below.
        std::ofstream out(data.file("save.db"), std::ios::binary);
        out << junk;
    }
    launch();
    tick();  // the logo loads the save
    EXPECT_EQ(m_currentCoin, 100);
    EXPECT_EQ(m_levelSave, 1);
    EXPECT_TRUE(logs.contains("is unreadable"));
    EXPECT_TRUE(logs.contains("started from defaults"));

    std::string aside;
    // rfind with position 0 matches only at the start of the name, so whatever follows the prefix
    // is accepted.
    for (const auto& entry : std::filesystem::directory_iterator(data.path()))
        if (entry.path().filename().string().rfind("save.db.corrupt", 0) == 0) aside = entry.path().string();
    ASSERT_FALSE(aside.empty());
    std::ifstream in(aside, std::ios::binary);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, junk);

    // The new store takes this run's progress.
    finish();
    // A second store object reads the file itself instead of the running store's memory. The
    // fallback is 0.0, so a positive time proves that this run saved it.
    engine::KeyValueStore reopened;
    reopened.open(data.file("save.db"));
    EXPECT_GT(reopened.getDouble("firstStartGameTime", 0.0), 0.0);
}
