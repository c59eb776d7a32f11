/*
 * Moves the player's progress between plain globals and the key/value store. RMS_Load fills the
 * globals, passing most numbers through bounds checks that log and replace bad values. Game code
 * then changes the globals directly and calls RMS_Save with a section, or the bulk save, and both
 * go through the same small writers. The flag string and the brain record are each packed into one
 * text value, so their loader and writer must agree on the layout. RMS_Reset saves what it
 * changes, while resetSaveStoreGlobals touches memory only.
 */
#include "core/SaveStore.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/cSoundManagement.h"
#include "core/cUtils.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "game/meta/cUserProfiles.h"
#include "game/states/MinigameGlobals.h"

const int NUM_ITEM_DEFAULT[NUM_ITEMS] = {3, 1, 1, 3, 1, 3, 5, 2};

// All clear until the root scene resets it at launch, the same.
char rmsBoolArray[RMS_FLAG_COUNT + 1] = "0000000000000000000000000000000000000";

// From here to m_phoneName, each start value equals the one RMS_Load uses for a missing key and
// the one resetSaveStoreGlobals restores. Change all three together, or a first run, a load and a
// reset will disagree.
int m_levelSave = 1;
int m_levelLoop = 0;
int m_levelDropItem = 1;
int m_levelEndlessSave = 1;
int64_t m_lastTimeEndless = 0;
bool m_isSavedTimeEndless = true;
int m_currentCoin = 100;
int m_soundVolumn = 100;
int m_musicVolumn = 100;
int m_items_number[NUM_ITEMS] = {3, 1, 1, 3, 1, 3, 5, 2};
int m_number_hoaMai = 0;
int m_raw_items_number[NUM_RAW_ITEMS] = {};
bool m_isEatRawItem = false;
int m_coinToContinue = 0;
int m_iLevelCount = 0;
int64_t m_lFirstRunGameTime = 0;
int m_iVideoBonus = 40;
int m_userPlayGame = 0;
std::string m_phoneName;

namespace {

constexpr const char* kTag = "SaveStore";
// Length of the stored brain text, one character per lane and puzzle level.
constexpr int kBrainRecordSize = PUZZLE_LANES * PUZZLE_LEVELS;
// The language table holds two entries (both English).
constexpr int kLanguageCount = 2;
// Far beyond any level a player reaches; keeps level arithmetic from overflowing.
constexpr int kMaxLevel = 1000000;
// As an upper bound this excludes no int, so only the lower bound has an effect.
constexpr int kIntMax = 0x7fffffff;

engine::KeyValueStore& store() {
    return engine::KeyValueStore::instance();
}

// The longest key, "rawItemNumber" with any int after it, needs at most 25 bytes, so the buffer
// does not cut it short.
std::string indexedKey(const char* format, int i) {
    char key[32];
    std::snprintf(key, sizeof key, format, i);
    return key;
}

// --- reading, within bounds -----------------------------------------------------

// A value outside lo..hi becomes `used` (the nearest bound unless given).
int checkedInt(const char* key, int value, int lo, int hi, int used) {
    // A value equal to either bound is accepted and not logged.
    if (value >= lo && value <= hi) return value;
    engine::Log::error(kTag, "stored \"%s\" is %d, outside %d..%d; using %d", key, value, lo, hi, used);
    return used;
}

// With bounds 0..100, a stored 130 becomes 100 and a stored -5 becomes 0. The last argument
// matters only when the value is out of range.
int clampedInt(const char* key, int value, int lo, int hi) {
    return checkedInt(key, value, lo, hi, value < lo ? lo : hi);
}

// The default passes through the same check as a stored value, so it must lie within lo..hi, or a
// first run would log an error and start from a bound.
int loadInt(const std::string& key, int def, int lo, int hi) {
    return clampedInt(key.c_str(), store().getInt(key, def), lo, hi);
}

// Times are kept as doubles; a value that is no whole number of the int64
// range (NaN, infinite, negative) would make the conversion undefined.
int64_t loadTime(const char* key) {
    double stored = store().getDouble(key, 0.0);
    // The limit lies just below 2^63, about 9.223e18, so the cast always fits. A fraction is cut
    // off.
    if (std::isfinite(stored) && stored >= 0.0 && stored < 9.2e18) return static_cast<int64_t>(stored);
    engine::Log::error(kTag, "stored \"%s\" is %g, not a time; using 0", key, stored);
    return 0;
}

void loadFlags() {
    std::string stored = store().getString("BoolArray", "");
    // Empty: the flags stay as the launch reset left them.
    if (stored.empty()) return;
    // A wrong length is only reported; the characters that are there are still used.
    if (stored.size() != static_cast<size_t>(RMS_FLAG_COUNT))
        engine::Log::error(kTag, "stored \"BoolArray\" has %zu characters, not %d; reading the first %d",
                           stored.size(), RMS_FLAG_COUNT, RMS_FLAG_COUNT);
    // Clearing first means a short string leaves the remaining flags at 0: a stored "01" sets flag
    // 1 and no other.
    RMS_resetRMSBoolArray();
    // Collected over the whole loop so that bad characters give one log line, not one each.
    bool junk = false;
    for (size_t i = 0; i < stored.size() && i < static_cast<size_t>(RMS_FLAG_COUNT); ++i) {
        if (stored[i] != '0' && stored[i] != '1') junk = true;
        rmsBoolArray[i] = stored[i] == '1' ? '1' : '0';
    }
    if (junk)
        engine::Log::error(kTag, "stored \"BoolArray\" holds characters other than 0 and 1; they read as 0");
}

void loadBrainRecord() {
    std::string stored = store().getString("brain_collect", "");
    // An empty record is normal on a first run; filling it with zeros keeps it from being logged
    // as a wrong length.
    if (stored.empty()) stored.assign(kBrainRecordSize, '0');
    if (stored.size() != static_cast<size_t>(kBrainRecordSize))
        engine::Log::error(kTag,
                           "stored \"brain_collect\" has %zu characters, not %d; the rest read as not taken",
                           stored.size(), kBrainRecordSize);
    for (int lane = 0; lane < PUZZLE_LANES; ++lane) {
        for (int level = 0; level < PUZZLE_LEVELS; ++level) {
            // Lanes follow one another, PUZZLE_LEVELS characters each: lane 2, level 3 is
            // character 2 * 30 + 3 = 63. saveBrainRecord uses the same formula, and changing
            // PUZZLE_LEVELS would shift the entries of records already stored.
            size_t i = static_cast<size_t>(lane * PUZZLE_LEVELS + level);
            // Any character but '0' counts as taken here, whereas loadFlags accepts only '1' as
            // set. The size test comes first so that a short record is not read past its end.
            s_level_brain_collected[lane][level] = i < stored.size() && stored[i] != '0';
        }
    }
}

// --- writing ------------------------------------------------------------------

void saveLanguage() {
    store().setInt("language", cUtils::getCurrentLanguage());
}
void saveLevel() {
    store().setInt("level", m_levelSave);
}
void saveLevelLoop() {
    store().setInt("levelLoop", m_levelLoop);
}
void saveLevelDropItem() {
    store().setInt("levelDropItem", m_levelDropItem);
}
void saveCoin() {
    store().setInt("highscore", m_currentCoin);
}

void saveUser() {
    cUserProfiles* profile = cUserProfiles::getInstance();
    store().setString("userName", profile->getUserName());
    store().setInt("userRank", profile->getRank());
}

void saveVolume() {
    store().setInt("soundVolumn", m_soundVolumn);
    store().setInt("musicVolumn", m_musicVolumn);
}

void saveFlags() {
    // The explicit length leaves out the terminating zero, giving exactly the RMS_FLAG_COUNT
    // characters loadFlags expects.
    store().setString("BoolArray", std::string(rmsBoolArray, RMS_FLAG_COUNT));
}

void saveItemStocks() {
    for (int i = 0; i < NUM_ITEMS; ++i) store().setInt(indexedKey("itemNumber%d", i), m_items_number[i]);
}

void saveCars() {
    for (int i = 0; i < NUM_LANES; ++i) store().setBool(indexedKey("slot_car%d", i), m_slot_have_car[i]);
}

void saveBrainRecord() {
    // Starts with nothing taken, so the loop only has to mark the taken entries.
    std::string record(kBrainRecordSize, '0');
    for (int lane = 0; lane < PUZZLE_LANES; ++lane)
        for (int level = 0; level < PUZZLE_LEVELS; ++level)
            if (s_level_brain_collected[lane][level])
                record[static_cast<size_t>(lane * PUZZLE_LEVELS + level)] = '1';
    store().setString("brain_collect", record);
}

void saveRawItems() {
    for (int i = 0; i < NUM_RAW_ITEMS; ++i)
        store().setInt(indexedKey("rawItemNumber%d", i), m_raw_items_number[i]);
}

void saveEatRawItem() {
    store().setBool("EatRawItem", m_isEatRawItem);
}
void saveCoinToContinue() {
    store().setInt("coinToContinue", m_coinToContinue);
}

}  // namespace

// Writes the globals as they are now, so change them before the call. Numbers without a case, such
// as 8, 14 and 15, fall to the default.
void RMS_Save(int section) {
    switch (section) {
        case RMS_LANGUAGE:
            saveLanguage();
            break;
        case RMS_LEVEL:
            saveLevel();
            saveLevelLoop();
            saveLevelDropItem();
            break;
        case RMS_ENDLESS:
            store().setInt("levelEndlessSave", m_levelEndlessSave);
            // A double holds whole numbers exactly up to 2^53, far beyond present-day times in
            // milliseconds, so nothing is lost in the round trip.
            store().setDouble("lastTimeEndless", static_cast<double>(m_lastTimeEndless));
            store().setBool("savedTimeEndless", m_isSavedTimeEndless);
            break;
        case RMS_COIN:
            saveCoin();
            break;
        case RMS_USER:
            saveUser();
            break;
        case RMS_VOLUME:
            saveVolume();
            break;
        case RMS_FLAGS:
            saveFlags();
            break;
        case RMS_ITEMS:
            saveItemStocks();
            // Kept out of saveItemStocks because the bulk save calls that too and does not write
            // this key.
            store().setInt("numberHoaMai", m_number_hoaMai);
            break;
        case RMS_CAR_SLOTS:
            saveCars();
            break;
        case RMS_BRAIN_COLLECT:
            saveBrainRecord();
            break;
        case RMS_RAW_ITEMS:
            saveRawItems();
            break;
        case RMS_EAT_RAW_ITEM:
            saveEatRawItem();
            break;
        case RMS_COIN_TO_CONTINUE:
            saveCoinToContinue();
            break;
        case RMS_LEVEL_COUNT:
            store().setInt("levelCount", m_iLevelCount);
            break;
        case RMS_FIRST_RUN:
            store().setDouble("firstStartGameTime", static_cast<double>(m_lFirstRunGameTime));
            break;
        case RMS_VIDEO_BONUS:
            store().setInt("VideoBonus", m_iVideoBonus);
            break;
        case RMS_USER_PLAY_GAME:
            store().setInt("userPlayGame", m_userPlayGame);
            break;
        default:
            break;
    }
}

// The endless values, level count, first-run time, video bonus and play count are not written
// here; a change to one of them lasts only if its own section is saved.
void RMS_Save() {
    saveLanguage();
    saveLevel();
    saveLevelDropItem();
    saveLevelLoop();
    saveCoin();
    saveUser();
    saveVolume();
    saveCoinToContinue();
    saveFlags();
    saveEatRawItem();
    saveItemStocks();
    saveRawItems();
    saveCars();
    saveBrainRecord();
}

// Overwrites the globals, so changes not yet saved are lost when it runs.
void RMS_Load() {
    engine::KeyValueStore& kv = store();
    cUserProfiles* profile = cUserProfiles::getInstance();

    m_phoneName = kv.getString("phoneName", "");

    // A stored id is handed to the profile; getUDIDFromServer is called only when there is none.
    std::string serverId = kv.getString("ServerUDID", "");
    if (serverId.empty())
        profile->getUDIDFromServer();
    else
        profile->setServerUDID(serverId);

    // -1 marks a missing key, which quietly becomes 0. A stored 2 is out of range, and it is
    // logged and becomes 0 too, not the nearest bound 1.
    int language = kv.getInt("language", -1);
    if (language == -1) language = 0;
    cUtils::setLanguage(checkedInt("language", language, 0, kLanguageCount - 1, 0));

    m_levelSave = loadInt("level", 1, 1, kMaxLevel);
    // A negative balance becomes 0, the nearest bound, and not the first-run 100.
    m_currentCoin = loadInt("highscore", 100, 0, kIntMax);
    m_levelEndlessSave = loadInt("levelEndlessSave", 1, 1, kMaxLevel);
    m_isSavedTimeEndless = kv.getBool("savedTimeEndless", true);
    m_levelDropItem = loadInt("levelDropItem", 1, 1, kMaxLevel);
    m_levelLoop = loadInt("levelLoop", 0, 0, kMaxLevel);
    profile->setUserName(kv.getString("userName", ""));
    profile->setRank(kv.getInt("userRank", 0));
    m_soundVolumn = loadInt("soundVolumn", 100, 0, 100);
    m_musicVolumn = loadInt("musicVolumn", 100, 0, 100);
    m_coinToContinue = loadInt("coinToContinue", 0, 0, kIntMax);
    m_lastTimeEndless = loadTime("lastTimeEndless");
    loadFlags();
    // Each item has its own first-run stock, so a missing key gives that item's default and not
    // zero.
    for (int i = 0; i < NUM_ITEMS; ++i)
        m_items_number[i] = loadInt(indexedKey("itemNumber%d", i), NUM_ITEM_DEFAULT[i], 0, kIntMax);
    m_number_hoaMai = loadInt("numberHoaMai", 0, 0, kIntMax);
    for (int i = 0; i < NUM_RAW_ITEMS; ++i)
        m_raw_items_number[i] = loadInt(indexedKey("rawItemNumber%d", i), 0, 0, kIntMax);
    for (int i = 0; i < NUM_LANES; ++i) m_slot_have_car[i] = kv.getBool(indexedKey("slot_car%d", i), true);
    loadBrainRecord();
    RMS_loadLatestServerVersion();

    // Must follow the loading of both volumes. The percentages become fractions: 75 is passed on
    // as 0.75.
    cSoundManagement* sound = cSoundManagement::GetInstance();
    sound->setSoundEffectVolume(static_cast<float>(m_soundVolumn) / 100.f);
    sound->setMusicVolume(static_cast<float>(m_musicVolumn) / 100.f);

    m_isEatRawItem = kv.getBool("EatRawItem", false);
    m_iLevelCount = loadInt("levelCount", 0, 0, kIntMax);
    m_lFirstRunGameTime = loadTime("firstStartGameTime");
    m_iVideoBonus = loadInt("VideoBonus", 40, 0, kIntMax);
    m_userPlayGame = loadInt("userPlayGame", 0, 0, kIntMax);
}

// Each group is saved right after it changes, so the store matches memory without a bulk save.
void RMS_Reset() {
    engine::Log::debug(kTag, "RESET CALL");
    RMS_resetRMSBoolArray();
    RMS_Save(RMS_FLAGS);
    m_levelSave = 1;
    m_levelDropItem = 1;
    // This section also writes m_levelLoop, which the reset leaves as it is.
    RMS_Save(RMS_LEVEL);
    for (bool& car : m_slot_have_car) car = true;
    RMS_Save(RMS_CAR_SLOTS);
    // Stocks are only raised: with a default of 3, a stock of 1 becomes 3 and a stock of 7 stays
    // 7.
    for (int i = 0; i < NUM_ITEMS; ++i)
        if (m_items_number[i] < NUM_ITEM_DEFAULT[i]) m_items_number[i] = NUM_ITEM_DEFAULT[i];
    RMS_Save(RMS_ITEMS);
}

// An index outside the flags reads as false, and the range tests come first so that the array is
// not touched.
bool RMS_getBoolValue(int i) {
    return i >= 0 && i < RMS_FLAG_COUNT && rmsBoolArray[i] == '1';
}

// Returns v even when the index is refused, so the result does not show whether the flag was set.
bool RMS_setBoolValue(int i, bool v) {
    if (i < 0 || i >= RMS_FLAG_COUNT) {
        engine::Log::error(kTag, "flag %d is outside 0..%d; not set", i, RMS_FLAG_COUNT - 1);
        return v;
    }
    rmsBoolArray[i] = v ? '1' : '0';
    return v;
}

// Writes the terminator as well, so the array is a valid C string afterwards.
void RMS_resetRMSBoolArray() {
    std::memset(rmsBoolArray, '0', RMS_FLAG_COUNT);
    rmsBoolArray[RMS_FLAG_COUNT] = '\0';
}

void RMS_setBrainCollected(int lane, int level, bool collected) {
    if (lane < 0 || lane >= PUZZLE_LANES || level < 0 || level >= PUZZLE_LEVELS) {
        engine::Log::error(kTag, "brain record entry (%d, %d) is outside %dx%d; not set", lane, level,
                           PUZZLE_LANES, PUZZLE_LEVELS);
        return;
    }
    // An unchanged entry skips the save, which would rewrite the whole record.
    if (s_level_brain_collected[lane][level] == collected) return;
    s_level_brain_collected[lane][level] = collected;
    RMS_Save(RMS_BRAIN_COLLECT);
}

void saveHighScore(int, int) {
    saveCoin();
}

// m_levelSave is the level reached, so the levels won are one fewer. At level 12 with 3 puzzle
// flags set, the count is 11 + 3 = 14.
int getHighScore(int) {
    int cups = m_levelSave - 1;
    for (int i = RMS_FLAG_PUZZLE_CLEARED; i < RMS_FLAG_PUZZLE_CLEARED + PUZZLE_LEVELS; ++i)
        if (RMS_getBoolValue(i)) ++cups;
    return cups;
}

void RMS_saveLatestServerVersion() {}

void RMS_loadLatestServerVersion() {}

// The store keeps its old values until something is saved. The brain record is cleared by
// resetMinigameGlobals instead, and the language and profile are not touched.
void resetSaveStoreGlobals() {
    RMS_resetRMSBoolArray();
    m_levelSave = 1;
    m_levelLoop = 0;
    m_levelDropItem = 1;
    m_levelEndlessSave = 1;
    m_lastTimeEndless = 0;
    m_isSavedTimeEndless = true;
    m_currentCoin = 100;
    m_soundVolumn = 100;
    m_musicVolumn = 100;
    // Sets the stocks exactly, even downwards, unlike RMS_Reset.
    for (int i = 0; i < NUM_ITEMS; ++i) m_items_number[i] = NUM_ITEM_DEFAULT[i];
    m_number_hoaMai = 0;
    for (bool& car : m_slot_have_car) car = true;
    for (int& raw : m_raw_items_number) raw = 0;
    m_isEatRawItem = false;
    m_coinToContinue = 0;
    m_iLevelCount = 0;
    m_lFirstRunGameTime = 0;
    m_iVideoBonus = 40;
    m_userPlayGame = 0;
    m_phoneName.clear();
}
