#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <map>

#include "core/MinigameGlobals.h"
#include "core/SaveKeys.h"
#include "save_test_env.h"

namespace {

// One key's round trip. The section is the number RMS_Save takes, and the functions hide that some
// values are plain globals, some array cells and some sit behind setters.
struct KeyCase {
    std::string key;
    int section;
    std::function<void()> change;   // a value no first run has
    std::function<bool()> changed;  // the global holds that value
};

// Single keys are listed by hand and the numbered families are added by the loops below. Each
// value must differ from the one a restart leaves, or the round trip would prove nothing and its
// ASSERT_FALSE would stop the test.
std::vector<KeyCase> everySaveKey() {
    std::vector<KeyCase> cases = {
        {"language", 0, [] { cUtils::setLanguage(1); }, [] { return cUtils::getCurrentLanguage() == 1; }},
        {"level", 1, [] { m_levelSave = 12; }, [] { return m_levelSave == 12; }},
        {"levelLoop", 1, [] { m_levelLoop = 11; }, [] { return m_levelLoop == 11; }},
        {"levelDropItem", 1, [] { m_levelDropItem = 7; }, [] { return m_levelDropItem == 7; }},
        {"levelEndlessSave", 2, [] { m_levelEndlessSave = 5; }, [] { return m_levelEndlessSave == 5; }},
        {"lastTimeEndless", 2, [] { m_lastTimeEndless = 1700000123456LL; },
         [] { return m_lastTimeEndless == 1700000123456LL; }},
        {"savedTimeEndless", 2, [] { m_isSavedTimeEndless = false; }, [] { return !m_isSavedTimeEndless; }},
        {"highscore", 3, [] { m_currentCoin = 4321; }, [] { return m_currentCoin == 4321; }},
        {"userName", 4, [] { cUserProfiles::getInstance()->setUserName("Ana"); },
         [] { return cUserProfiles::getInstance()->getUserName() == "Ana"; }},
        {"userRank", 4, [] { cUserProfiles::getInstance()->setRank(17); },
         [] { return cUserProfiles::getInstance()->getRank() == 17; }},
        {"soundVolumn", 5, [] { m_soundVolumn = 35; }, [] { return m_soundVolumn == 35; }},
        {"musicVolumn", 5, [] { m_musicVolumn = 0; }, [] { return m_musicVolumn == 0; }},
        {"BoolArray", 6,
         [] {
             // The puzzle flags start at index 6, so PUZZLE_CLEARED + 29 is index 35, the last of
             // them. Together the three flags touch indices 1, 35 and 36 of the 37 characters,
             // which covers the end of the string.
             RMS_setBoolValue(RMS_FLAG_RATED, true);
             RMS_setBoolValue(RMS_FLAG_PUZZLE_CLEARED + 29, true);
             RMS_setBoolValue(RMS_FLAG_FANPAGE_LIKED, true);
         },
         [] { return std::strcmp(rmsBoolArray, "0100000000000000000000000000000000011") == 0; }},
        {"numberHoaMai", 7, [] { m_number_hoaMai = 4; }, [] { return m_number_hoaMai == 4; }},
        {"brain_collect", 10,
         [] {
             // The first cell, one in the middle and the last of the 5 by 30 record, so a shifted
             // or shortened record shows.
             s_level_brain_collected[0][0] = true;
             s_level_brain_collected[2][7] = true;
             s_level_brain_collected[4][29] = true;
         },
         [] {
             // Counting the set cells as well as testing the three catches a load that sets others
             // too.
             int set = 0;
             for (auto& lane : s_level_brain_collected)
                 for (bool b : lane) set += b;
             return set == 3 && s_level_brain_collected[0][0] && s_level_brain_collected[2][7] &&
                    s_level_brain_collected[4][29];
         }},
        {"EatRawItem", 12, [] { m_isEatRawItem = true; }, [] { return m_isEatRawItem; }},
        {"coinToContinue", 13, [] { m_coinToContinue = 250; }, [] { return m_coinToContinue == 250; }},
        {"levelCount", 16, [] { m_iLevelCount = 3; }, [] { return m_iLevelCount == 3; }},
        {"firstStartGameTime", 17, [] { m_lFirstRunGameTime = 1700000000; },
         [] { return m_lFirstRunGameTime == 1700000000; }},
        {"VideoBonus", 18, [] { m_iVideoBonus = 75; }, [] { return m_iVideoBonus == 75; }},
        {"userPlayGame", 19, [] { m_userPlayGame = 9; }, [] { return m_userPlayGame == 9; }},
    };
    // Each item gets its own number, 20 to 27, well above the first-run stocks, so a value read
    // back from a neighbour's key would not match. The index is captured by value because the
    // functions run after the loop has ended.
    for (int i = 0; i < NUM_ITEMS; ++i)
        cases.push_back({"itemNumber" + std::to_string(i), 7, [i] { m_items_number[i] = 20 + i; },
                         [i] { return m_items_number[i] == 20 + i; }});
    // Cars stand by default, so a missing one is the value that shows a change.
    for (int i = 0; i < NUM_LANES; ++i)
        cases.push_back({"slot_car" + std::to_string(i), 9, [i] { m_slot_have_car[i] = false; },
                         [i] { return !m_slot_have_car[i]; }});
    for (int i = 0; i < NUM_RAW_ITEMS; ++i)
        cases.push_back({"rawItemNumber" + std::to_string(i), 11, [i] { m_raw_items_number[i] = 3 + i; },
                         [i] { return m_raw_items_number[i] == 3 + i; }});
    return cases;
}

}  // namespace

class SaveStore : public SaveTest {};

// The store is emptied for each case so that has() can only be answered by this save. After the
// restart the value must be gone from memory, which proves that the load, and not a leftover
// global, brings it back.
TEST_F(SaveStore, EverySaveKeyRoundTripsThroughTheStore) {
    for (const KeyCase& c : everySaveKey()) {
        SCOPED_TRACE(c.key);
        clearStore();
        c.change();
        RMS_Save(c.section);
        EXPECT_TRUE(store().has(c.key));
        restart();
        ASSERT_FALSE(c.changed());  // a fresh start does not hold the value yet
        RMS_Load();
        EXPECT_TRUE(c.changed());
    }
    // None of the sample values may be taken for one out of bounds, since the load logs those.
    EXPECT_EQ(logs.errors(), 0u);
}

// Compares the two tables both ways: every key the game saves must have a case with the same
// section, and no case may name a key the game does not save.
TEST_F(SaveStore, EveryKeyTheGameWritesHasARoundTripCase) {
    std::map<std::string, int> cases;
    for (const KeyCase& c : everySaveKey()) cases[c.key] = c.section;
    std::set<std::string> saved;
    for (const SaveKey& key : saveKeys()) {
        // Keys that are only read have no save to round-trip; they have a test of their own below.
        if (!key.isSaved()) continue;
        saved.insert(key.name);
        // This must stop the test before the next line, because operator[] on a missing key would
        // insert it with section 0 and upset the size comparison at the end.
        ASSERT_TRUE(cases.count(key.name)) << key.name << " has no round-trip case";
        EXPECT_EQ(cases[key.name], key.section) << key.name;
    }
    // By now every saved name is known to be among the cases, so equal sizes mean equal sets.
    EXPECT_EQ(saved.size(), cases.size()) << "a case for a key the game does not write";
}

// The value a bounded key is given: its row's binding, as the load wrote it.
int64_t loadedNumber(const SaveKey& key) {
    // Call this for Int and Time keys only. A Time key is read through its timeGlobal without a
    // check, while an Int key with no global of its own falls back to its getter.
    if (key.type == SaveType::Time) return *key.timeGlobal;
    return key.intGlobal ? *key.intGlobal : key.getInt();
}

TEST_F(SaveStore, EveryNumberKeyIsHeldWithinItsBoundsOnLoadAndKeepsAValueWithinThem) {
    for (const SaveKey& key : saveKeys()) {
        if (key.type != SaveType::Int && key.type != SaveType::Time) continue;
        SCOPED_TRACE(key.name);
        struct Probe {
            double stored;
            int64_t expected;
        };
        auto heldAt = [&](int64_t bound) {
            return key.outside == OutOfBounds::Default ? key.firstRun : bound;
        };
        std::vector<Probe> probes;
        const int64_t inside = key.lo + (key.hi > key.lo ? 1 : 0);
        probes.push_back({static_cast<double>(inside), inside});
        if (key.lo > INT_MIN) probes.push_back({static_cast<double>(key.lo) - 1, heldAt(key.lo)});
        if (key.hi < INT_MAX) probes.push_back({static_cast<double>(key.hi) + 1, heldAt(key.hi)});
        // Far beyond the int range: held at the bound with its line, not read as the default.
        if (key.type == SaveType::Int) probes.push_back({1e12, heldAt(key.hi)});
        for (const Probe& p : probes) {
            clearStore();
            logs.clear();
            if (key.type == SaveType::Time)
                store().setDouble(key.name, p.stored);
            else
                store().setInt64(key.name, static_cast<int64_t>(p.stored));
            restart();
            RMS_Load();
            EXPECT_EQ(loadedNumber(key), p.expected) << "stored " << p.stored;
            const bool outside = p.expected != static_cast<int64_t>(p.stored);
            EXPECT_EQ(logs.contains(std::string("\"") + key.name + "\""), outside) << "stored " << p.stored;
        }
    }
}

// No save section writes these two keys, so they are put into the store by hand. The restart makes
// sure the values seen afterwards come from the load.
TEST_F(SaveStore, KeysOnlyReadAreLoadedIntoTheProfileAndThePhoneName) {
    store().setString("phoneName", "Pixel");
    store().setString("ServerUDID", "srv-42");
    restart();
    RMS_Load();
    EXPECT_EQ(m_phoneName, "Pixel");
    EXPECT_EQ(cUserProfiles::getInstance()->getServerUDID(), "srv-42");
}

// The globals are spoilt first, so the load has to write a default for each missing key and not
// merely leave memory as it was.
TEST_F(SaveStore, AFirstRunStartsFromTheDefaults) {
    m_currentCoin = 5;
    m_levelSave = 9;
    for (int& n : m_items_number) n = 0;
    RMS_Load();
    EXPECT_EQ(m_levelSave, 1);
    EXPECT_EQ(m_currentCoin, 100);
    EXPECT_EQ(std::vector<int>(m_items_number, m_items_number + NUM_ITEMS),
              (std::vector<int>{3, 1, 1, 3, 1, 3, 5, 2}));
    for (bool car : m_slot_have_car) EXPECT_TRUE(car);
    EXPECT_EQ(m_soundVolumn, 100);
    EXPECT_EQ(m_musicVolumn, 100);
    EXPECT_STREQ(rmsBoolArray, "0000000000000000000000000000000000000");
    EXPECT_EQ(m_levelEndlessSave, 1);
    EXPECT_TRUE(m_isSavedTimeEndless);
    EXPECT_EQ(m_levelDropItem, 1);
    EXPECT_EQ(m_iVideoBonus, 40);
    EXPECT_EQ(m_lFirstRunGameTime, 0);
    EXPECT_EQ(cUtils::getCurrentLanguage(), 0);
    EXPECT_EQ(cUserProfiles::getInstance()->getRank(), 0);
    EXPECT_FLOAT_EQ(engine::Audio::instance().effectsVolume(), 1.f);
    EXPECT_EQ(logs.errors(), 0u);
    EXPECT_TRUE(store().keys().empty());  // loading writes nothing
}

// Saved volumes are percentages while the audio takes 0 to 1, so a load has to divide by 100 and
// pass the result on: 40 becomes 0.4.
TEST_F(SaveStore, TheSavedVolumesReachTheAudioAsFractions) {
    store().setInt("soundVolumn", 40);
    store().setInt("musicVolumn", 70);
    RMS_Load();
    EXPECT_FLOAT_EQ(engine::Audio::instance().effectsVolume(), 0.4f);
    EXPECT_FLOAT_EQ(engine::Audio::instance().musicVolume(), 0.7f);
}

struct SectionCase {
    int section;
    std::set<std::string> keys;
};

// Gives a failing case a readable name; without it the test library has no text form for this
// struct.
void PrintTo(const SectionCase& c, std::ostream* os) {
    *os << "section " << c.section;
}

class SaveSection : public SaveStore, public ::testing::WithParamInterface<SectionCase> {};

TEST_P(SaveSection, WritesExactlyItsKeys) {
    RMS_Save(GetParam().section);
    EXPECT_EQ(storedKeys(), GetParam().keys);
}

// An empty set means that the section writes nothing. Numbers 8, 14 and 15 are gaps between used
// sections, and 20 and -1 lie outside them; saving any of these must leave the store empty.
INSTANTIATE_TEST_SUITE_P(
    Sections, SaveSection,
    ::testing::Values(SectionCase{0, {"language"}}, SectionCase{1, {"level", "levelLoop", "levelDropItem"}},
                      SectionCase{2, {"levelEndlessSave", "lastTimeEndless", "savedTimeEndless"}},
                      SectionCase{3, {"highscore"}}, SectionCase{4, {"userName", "userRank"}},
                      SectionCase{5, {"soundVolumn", "musicVolumn"}}, SectionCase{6, {"BoolArray"}},
                      SectionCase{7,
                                  {"itemNumber0", "itemNumber1", "itemNumber2", "itemNumber3", "itemNumber4",
                                   "itemNumber5", "itemNumber6", "itemNumber7", "numberHoaMai"}},
                      SectionCase{9, {"slot_car0", "slot_car1", "slot_car2", "slot_car3", "slot_car4"}},
                      SectionCase{10, {"brain_collect"}},
                      SectionCase{11, {"rawItemNumber0", "rawItemNumber1", "rawItemNumber2"}},
                      SectionCase{12, {"EatRawItem"}}, SectionCase{13, {"coinToContinue"}},
                      SectionCase{16, {"levelCount"}}, SectionCase{17, {"firstStartGameTime"}},
                      SectionCase{18, {"VideoBonus"}}, SectionCase{19, {"userPlayGame"}}, SectionCase{8, {}},
                      SectionCase{14, {}}, SectionCase{15, {}}, SectionCase{20, {}}, SectionCase{-1, {}}));

// The bulk save is not the sum of the sections. Saving section 7 writes numberHoaMai with the item
// stocks, but the bulk save writes the stocks alone. The three endless keys, levelCount,
// firstStartGameTime, VideoBonus and userPlayGame are also left out, so a change to any of them
// needs its own section saved.
TEST_F(SaveStore, TheBulkSaveWritesEverythingButTheEndlessRunTheGiftPlantsAndTheCounters) {
    RMS_Save();
    EXPECT_EQ(
        storedKeys(),
        (std::set<std::string>{
            "language",    "level",       "levelDropItem",  "levelLoop",      "highscore",      "userName",
            "userRank",    "soundVolumn", "musicVolumn",    "coinToContinue", "BoolArray",      "EatRawItem",
            "itemNumber0", "itemNumber1", "itemNumber2",    "itemNumber3",    "itemNumber4",    "itemNumber5",
            "itemNumber6", "itemNumber7", "rawItemNumber0", "rawItemNumber1", "rawItemNumber2", "slot_car0",
            "slot_car1",   "slot_car2",   "slot_car3",      "slot_car4",      "brain_collect"}));
    EXPECT_EQ(store().getString("brain_collect"), std::string(150, '0'));
}

// The position of a cell is lane * 30 + level: [1][0] lands at 30 and [3][29] at 3 * 30 + 29 =
// 119. Swapping the two indices would still give 150 characters but would scramble existing saves.
TEST_F(SaveStore, TheBrainRecordIsWrittenInMemoryOrderLaneByLane) {
    s_level_brain_collected[1][0] = true;
    s_level_brain_collected[3][29] = true;
    RMS_Save(RMS_BRAIN_COLLECT);
    std::string record = store().getString("brain_collect");
    ASSERT_EQ(record.size(), 150u);
    EXPECT_EQ(record.find('1'), 30u);
    EXPECT_EQ(record.rfind('1'), 119u);
}

struct StockCase {
    int item;
    int before;
    int after;
};

// A stock ends as the larger of what it was and its first-run amount: item 5 goes from 2 to 3,
// while item 7 keeps its 9. The globals set below split into those a reset puts back and those it
// must not touch.
TEST_F(SaveStore, ResetRaisesLowStocksKeepsHighOnesAndLeavesCoinsAndTheRest) {
    const std::vector<StockCase> stocks = {{0, 0, 3}, {1, 5, 5}, {2, 1, 1}, {3, 7, 7},
                                           {4, 0, 1}, {5, 2, 3}, {6, 0, 5}, {7, 9, 9}};
    for (const StockCase& s : stocks) m_items_number[s.item] = s.before;
    m_levelSave = 14;
    m_levelDropItem = 9;
    m_levelLoop = 11;
    m_currentCoin = 777;
    m_soundVolumn = 20;
    m_raw_items_number[2] = 4;
    s_level_brain_collected[1][1] = true;
    m_slot_have_car[2] = false;
    RMS_setBoolValue(RMS_FLAG_RATED, true);
    RMS_setBoolValue(RMS_FLAG_PUZZLE_CLEARED + 3, true);

    RMS_Reset();

    for (const StockCase& s : stocks) {
        EXPECT_EQ(m_items_number[s.item], s.after) << "item " << s.item;
        // No RMS_Save is called here, so the reset itself has to write what it changed.
        EXPECT_EQ(store().getInt("itemNumber" + std::to_string(s.item), -1), s.after) << "item " << s.item;
    }
    EXPECT_EQ(m_levelSave, 1);
    EXPECT_EQ(m_levelDropItem, 1);
    EXPECT_STREQ(rmsBoolArray, "0000000000000000000000000000000000000");
    EXPECT_TRUE(m_slot_have_car[2]);
    EXPECT_TRUE(store().getBool("slot_car2", false));
    EXPECT_EQ(store().getString("BoolArray"), std::string(37, '0'));
    EXPECT_EQ(store().getInt("level", -1), 1);
    // Kept, and not written.
    EXPECT_EQ(m_levelLoop, 11);
    EXPECT_EQ(m_currentCoin, 777);
    EXPECT_EQ(m_soundVolumn, 20);
    EXPECT_EQ(m_raw_items_number[2], 4);
    EXPECT_TRUE(s_level_brain_collected[1][1]);
    // The store was empty before the reset, so a missing key shows that its section was not
    // written. Writing them would replace a player's stored values with whatever memory holds.
    for (const char* kept :
         {"highscore", "soundVolumn", "rawItemNumber2", "brain_collect", "levelEndlessSave"})
        EXPECT_FALSE(store().has(kept)) << kept;
    EXPECT_TRUE(logs.contains("RESET CALL"));
}

// RMS_setBoolValue changes only the string in memory. The same flag is set twice, first without
// and then with a save of its section, and only the second survives the restart.
TEST_F(SaveStore, AFlagSetWithoutSavingItsSectionIsLostAtTheNextStart) {
    RMS_setBoolValue(RMS_FLAG_PUZZLE_CLEARED, true);
    restart();
    RMS_Load();
    EXPECT_FALSE(RMS_getBoolValue(RMS_FLAG_PUZZLE_CLEARED));

    EXPECT_TRUE(RMS_setBoolValue(RMS_FLAG_PUZZLE_CLEARED, true));
    RMS_Save(RMS_FLAGS);
    restart();
    RMS_Load();
    EXPECT_TRUE(RMS_getBoolValue(RMS_FLAG_PUZZLE_CLEARED));
}

// Index 37 is the first past the end of the 37 flags. A read there gives false, and a write leaves
// the string alone yet still returns the value it was given, so the return value does not tell
// whether the flag was set. The four calls log two errors.
TEST_F(SaveStore, FlagsOutsideTheStringAreNeitherReadNorWritten) {
    EXPECT_FALSE(RMS_getBoolValue(37));
    EXPECT_FALSE(RMS_getBoolValue(-1));
    EXPECT_TRUE(RMS_setBoolValue(37, true));
    EXPECT_FALSE(RMS_setBoolValue(-5, false));
    EXPECT_STREQ(rmsBoolArray, "0000000000000000000000000000000000000");
    EXPECT_EQ(logs.errors(), 2u);
}

// A saved level of 10 means nine levels won, and three puzzle flags make 9 + 3 = 12.
TEST_F(SaveStore, TheCupCountIsLevelsWonPlusPuzzleLevelsCleared) {
    m_levelSave = 10;
    for (int flag : {6, 7, 8}) RMS_setBoolValue(flag, true);
    EXPECT_EQ(getHighScore(0), 12);
    // Only the 30 puzzle flags count.
    RMS_setBoolValue(RMS_FLAG_RATED, true);
    RMS_setBoolValue(RMS_FLAG_FANPAGE_LIKED, true);
    // Index 35 is the last puzzle flag, 6 + 29, and alone raises the count to 13; the rating and
    // fanpage flags add nothing.
    RMS_setBoolValue(35, true);
    EXPECT_EQ(getHighScore(), 13);
}

// Neither argument reaches the store: the key named "highscore" holds the coins, so 640 is written
// and not 3 or 99. Anything stored there as a score would be loaded as the player's balance.
TEST_F(SaveStore, SavingTheHighScoreWritesTheCoinBalance) {
    m_currentCoin = 640;
    saveHighScore(3, 99);
    EXPECT_EQ(storedKeys(), std::set<std::string>{"highscore"});
    EXPECT_EQ(store().getInt("highscore"), 640);
}
