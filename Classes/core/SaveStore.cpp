#include "core/SaveStore.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "core/MinigameGlobals.h"
#include "core/SaveKeys.h"
#include "core/cSoundManagement.h"
#include "core/cUserProfiles.h"
#include "core/cUtils.h"
#include "engine/key_value_store.h"
#include "engine/log.h"

// All clear until the root scene resets it at launch, the same.
char rmsBoolArray[RMS_FLAG_COUNT + 1] = "0000000000000000000000000000000000000";

// The saved globals. Their first-run values are the first-run values of their
// rows in the key table below: RMS_Load gives each one its stored
// value or that at start-up, and resetSaveStoreGlobals puts them back.
int m_levelSave;
int m_levelLoop;
int m_levelDropItem;
int m_levelEndlessSave;
int64_t m_lastTimeEndless;
bool m_isSavedTimeEndless;
int m_currentCoin;
int m_soundVolumn;
int m_musicVolumn;
int m_items_number[NUM_ITEMS];
int m_number_hoaMai;
bool m_slot_have_car[NUM_LANES];
int m_raw_items_number[NUM_RAW_ITEMS];
bool m_isEatRawItem;
int m_coinToContinue;
int m_iLevelCount;
int64_t m_lFirstRunGameTime;
int m_iVideoBonus;
int m_userPlayGame;
std::string m_phoneName;

namespace {

constexpr const char* kTag = "SaveStore";

engine::KeyValueStore& store() {
    return engine::KeyValueStore::instance();
}

constexpr int kBrainRecordSize = PUZZLE_LANES * PUZZLE_LEVELS;
// Far beyond any level a player reaches; keeps level arithmetic from overflowing.
constexpr int kMaxLevel = 1000000;
// Far beyond any balance, stock or tally a player reaches, and far enough
// below INT_MAX that one more of anything still fits.
constexpr int kMaxCount = 1'000'000'000;
// Times are whole numbers of the int64 range; a double beyond this is not one.
constexpr int64_t kMaxTime = 9'200'000'000'000'000'000;

// --- the values that are not plain globals ----------------------------------------

std::string profileName() {
    return cUserProfiles::getInstance()->getUserName();
}
void setProfileName(const std::string& name) {
    cUserProfiles::getInstance()->setUserName(name);
}
int profileRank() {
    return cUserProfiles::getInstance()->getRank();
}
void setProfileRank(int rank) {
    cUserProfiles::getInstance()->setRank(rank);
}

// No stored server id: the profile asks the server for one.
void adoptServerId(const std::string& id) {
    cUserProfiles* profile = cUserProfiles::getInstance();
    if (id.empty())
        profile->getUDIDFromServer();
    else
        profile->setServerUDID(id);
}

std::string flagString() {
    return std::string(rmsBoolArray, RMS_FLAG_COUNT);
}

// An empty value leaves the flags as the launch reset made them. Only '1' sets
// a flag; a missing character reads as '0'.
void setFlagString(const std::string& stored) {
    if (stored.empty()) return;
    RMS_resetRMSBoolArray();
    bool junk = false;
    for (size_t i = 0; i < stored.size() && i < static_cast<size_t>(RMS_FLAG_COUNT); ++i) {
        if (stored[i] != '0' && stored[i] != '1') junk = true;
        rmsBoolArray[i] = stored[i] == '1' ? '1' : '0';
    }
    if (junk)
        engine::Log::error(kTag, "stored \"BoolArray\" holds characters other than 0 and 1; they read as 0");
}

// Memory order, lane by lane: '1' for a brain taken.
std::string brainRecord() {
    std::string record(kBrainRecordSize, '0');
    for (int lane = 0; lane < PUZZLE_LANES; ++lane)
        for (int level = 0; level < PUZZLE_LEVELS; ++level)
            if (s_level_brain_collected[lane][level])
                record[static_cast<size_t>(lane * PUZZLE_LEVELS + level)] = '1';
    return record;
}

// Anything but '0' is a brain taken; a missing character is none.
void setBrainRecord(const std::string& stored) {
    for (int lane = 0; lane < PUZZLE_LANES; ++lane) {
        for (int level = 0; level < PUZZLE_LEVELS; ++level) {
            size_t i = static_cast<size_t>(lane * PUZZLE_LEVELS + level);
            s_level_brain_collected[lane][level] = i < stored.size() && stored[i] != '0';
        }
    }
}

// --- row builders -------------------------------------------------------------------

constexpr SaveKey row(const char* name, int section, SaveType type) {
    SaveKey key;
    key.name = name;
    key.section = section;
    key.type = type;
    return key;
}

constexpr SaveKey withBounds(SaveKey key, int firstRun, int lo, int hi) {
    key.firstRun = firstRun;
    key.lo = lo;
    key.hi = hi;
    return key;
}

constexpr SaveKey intKey(const char* name, int section, int& global, int firstRun, int lo, int hi) {
    SaveKey key = row(name, section, SaveType::Int);
    key.intGlobal = &global;
    return withBounds(key, firstRun, lo, hi);
}

constexpr SaveKey intKey(const char* name, int section, int (*get)(), void (*set)(int), int firstRun, int lo,
                         int hi, OutOfBounds outside) {
    SaveKey key = row(name, section, SaveType::Int);
    key.getInt = get;
    key.setInt = set;
    key.outside = outside;
    return withBounds(key, firstRun, lo, hi);
}

// A count: from 0 up to kMaxCount, so a counter that grows by a step from a
// stored value cannot overflow.
constexpr SaveKey countKey(const char* name, int section, int& global, int firstRun) {
    return intKey(name, section, global, firstRun, 0, kMaxCount);
}

// Time 0 is "never"; whatever is no time reads as never.
constexpr SaveKey timeKey(const char* name, int section, int64_t& global) {
    SaveKey key = row(name, section, SaveType::Time);
    key.timeGlobal = &global;
    key.hi = kMaxTime;
    key.outside = OutOfBounds::Default;
    return key;
}

constexpr SaveKey boolKey(const char* name, int section, bool& global, bool firstRun) {
    SaveKey key = row(name, section, SaveType::Bool);
    key.boolGlobal = &global;
    key.firstRun = firstRun ? 1 : 0;
    return key;
}

constexpr SaveKey textKey(const char* name, int section, std::string& global) {
    SaveKey key = row(name, section, SaveType::Text);
    key.textGlobal = &global;
    return key;
}

constexpr SaveKey textKey(const char* name, int section, std::string (*get)(),
                          void (*set)(const std::string&), std::size_t length = 0) {
    SaveKey key = row(name, section, SaveType::Text);
    key.getText = get;
    key.setText = set;
    key.length = length;
    return key;
}

constexpr SaveKey notInBulkSave(SaveKey key) {
    key.inBulkSave = false;
    return key;
}

constexpr SaveKey afterVolumes(SaveKey key) {
    key.readAfterVolumes = true;
    return key;
}

// --- the table, in the order the load reads it --------------------------------------

constexpr SaveKey kSaveKeys[] = {
    textKey("phoneName", RMS_NOT_SAVED, m_phoneName),
    textKey("ServerUDID", RMS_NOT_SAVED, nullptr, adoptServerId),
    intKey("language", RMS_LANGUAGE, cUtils::getCurrentLanguage, cUtils::setLanguage, 0, 0,
           cUtils::LANGUAGE_COUNT - 1, OutOfBounds::Default),
    intKey("level", RMS_LEVEL, m_levelSave, 1, 1, kMaxLevel),
    countKey("highscore", RMS_COIN, m_currentCoin, 100),
    intKey("levelEndlessSave", RMS_ENDLESS, m_levelEndlessSave, 1, 1, kMaxLevel),
    boolKey("savedTimeEndless", RMS_ENDLESS, m_isSavedTimeEndless, true),
    intKey("levelDropItem", RMS_LEVEL, m_levelDropItem, 1, 1, kMaxLevel),
    intKey("levelLoop", RMS_LEVEL, m_levelLoop, 0, 0, kMaxLevel),
    textKey("userName", RMS_USER, profileName, setProfileName),
    // -1 is the profile's own "not ranked".
    intKey("userRank", RMS_USER, profileRank, setProfileRank, 0, -1, INT_MAX, OutOfBounds::Nearest),
    intKey("soundVolumn", RMS_VOLUME, m_soundVolumn, 100, 0, 100),
    intKey("musicVolumn", RMS_VOLUME, m_musicVolumn, 100, 0, 100),
    countKey("coinToContinue", RMS_COIN_TO_CONTINUE, m_coinToContinue, 0),
    timeKey("lastTimeEndless", RMS_ENDLESS, m_lastTimeEndless),
    textKey("BoolArray", RMS_FLAGS, flagString, setFlagString, RMS_FLAG_COUNT),
    countKey("itemNumber0", RMS_ITEMS, m_items_number[0], NUM_ITEM_DEFAULT[0]),
    countKey("itemNumber1", RMS_ITEMS, m_items_number[1], NUM_ITEM_DEFAULT[1]),
    countKey("itemNumber2", RMS_ITEMS, m_items_number[2], NUM_ITEM_DEFAULT[2]),
    countKey("itemNumber3", RMS_ITEMS, m_items_number[3], NUM_ITEM_DEFAULT[3]),
    countKey("itemNumber4", RMS_ITEMS, m_items_number[4], NUM_ITEM_DEFAULT[4]),
    countKey("itemNumber5", RMS_ITEMS, m_items_number[5], NUM_ITEM_DEFAULT[5]),
    countKey("itemNumber6", RMS_ITEMS, m_items_number[6], NUM_ITEM_DEFAULT[6]),
    countKey("itemNumber7", RMS_ITEMS, m_items_number[7], NUM_ITEM_DEFAULT[7]),
    notInBulkSave(countKey("numberHoaMai", RMS_ITEMS, m_number_hoaMai, 0)),
    countKey("rawItemNumber0", RMS_RAW_ITEMS, m_raw_items_number[0], 0),
    countKey("rawItemNumber1", RMS_RAW_ITEMS, m_raw_items_number[1], 0),
    countKey("rawItemNumber2", RMS_RAW_ITEMS, m_raw_items_number[2], 0),
    boolKey("slot_car0", RMS_CAR_SLOTS, m_slot_have_car[0], true),
    boolKey("slot_car1", RMS_CAR_SLOTS, m_slot_have_car[1], true),
    boolKey("slot_car2", RMS_CAR_SLOTS, m_slot_have_car[2], true),
    boolKey("slot_car3", RMS_CAR_SLOTS, m_slot_have_car[3], true),
    boolKey("slot_car4", RMS_CAR_SLOTS, m_slot_have_car[4], true),
    textKey("brain_collect", RMS_BRAIN_COLLECT, brainRecord, setBrainRecord, kBrainRecordSize),
    afterVolumes(boolKey("EatRawItem", RMS_EAT_RAW_ITEM, m_isEatRawItem, false)),
    afterVolumes(countKey("levelCount", RMS_LEVEL_COUNT, m_iLevelCount, 0)),
    afterVolumes(timeKey("firstStartGameTime", RMS_FIRST_RUN, m_lFirstRunGameTime)),
    afterVolumes(countKey("VideoBonus", RMS_VIDEO_BONUS, m_iVideoBonus, 40)),
    afterVolumes(countKey("userPlayGame", RMS_USER_PLAY_GAME, m_userPlayGame, 0)),
};

// The sections the bulk save writes, in this order; each writes its keys in
// table order, but for those kept out of the bulk save.
constexpr int kBulkSaveSections[] = {
    RMS_LANGUAGE, RMS_LEVEL,        RMS_COIN,  RMS_USER,      RMS_VOLUME,    RMS_COIN_TO_CONTINUE,
    RMS_FLAGS,    RMS_EAT_RAW_ITEM, RMS_ITEMS, RMS_RAW_ITEMS, RMS_CAR_SLOTS, RMS_BRAIN_COLLECT,
};

// --- one key ------------------------------------------------------------------------

void writeKey(const SaveKey& key) {
    switch (key.type) {
        case SaveType::Int:
            store().setInt(key.name, key.intGlobal ? *key.intGlobal : key.getInt());
            break;
        case SaveType::Time:
            store().setDouble(key.name, static_cast<double>(*key.timeGlobal));
            break;
        case SaveType::Bool:
            store().setBool(key.name, *key.boolGlobal);
            break;
        case SaveType::Text:
            store().setString(key.name, key.textGlobal ? *key.textGlobal : key.getText());
            break;
    }
}

// A stored number outside the key's bounds, with the log line that says so.
int64_t withinBounds(const SaveKey& key, int64_t value) {
    if (value >= key.lo && value <= key.hi) return value;
    const int64_t used = key.outside == OutOfBounds::Default ? key.firstRun
                         : value < key.lo                    ? key.lo
                                                             : key.hi;
    engine::Log::error(kTag, "stored \"%s\" is %lld, outside %lld..%lld; using %lld", key.name,
                       static_cast<long long>(value), static_cast<long long>(key.lo),
                       static_cast<long long>(key.hi), static_cast<long long>(used));
    return used;
}

// Times are kept as doubles. One outside the key's bounds (NaN, infinite,
// negative, beyond 64 bits) is no time, and converting it would be undefined.
int64_t storedTime(const SaveKey& key) {
    const double stored = store().getDouble(key.name, static_cast<double>(key.firstRun));
    if (std::isfinite(stored) && stored >= static_cast<double>(key.lo) &&
        stored <= static_cast<double>(key.hi))
        return static_cast<int64_t>(stored);  // truncated
    engine::Log::error(kTag, "stored \"%s\" is %g, not a time; using %lld", key.name, stored,
                       static_cast<long long>(key.firstRun));
    return key.firstRun;
}

std::string storedText(const SaveKey& key) {
    std::string stored = store().getString(key.name, key.firstRunText);
    if (key.length && !stored.empty() && stored.size() != key.length)
        engine::Log::error(kTag,
                           "stored \"%s\" has %zu characters, not %zu; reading the first ones, the rest as 0",
                           key.name, stored.size(), key.length);
    return stored;
}

void readKey(const SaveKey& key) {
    switch (key.type) {
        case SaveType::Int: {
            // Read whole: a stored number beyond the int range is held within the
            // key's bounds with its line, like any other out of them.
            const int value = static_cast<int>(withinBounds(key, store().getInt64(key.name, key.firstRun)));
            if (key.intGlobal)
                *key.intGlobal = value;
            else
                key.setInt(value);
            break;
        }
        case SaveType::Time:
            *key.timeGlobal = storedTime(key);
            break;
        case SaveType::Bool:
            *key.boolGlobal = store().getBool(key.name, key.firstRun != 0);
            break;
        case SaveType::Text: {
            const std::string value = storedText(key);
            if (key.textGlobal)
                *key.textGlobal = value;
            else
                key.setText(value);
            break;
        }
    }
}

void restoreFirstRunValue(const SaveKey& key) {
    if (key.intGlobal) *key.intGlobal = static_cast<int>(key.firstRun);
    if (key.timeGlobal) *key.timeGlobal = key.firstRun;
    if (key.boolGlobal) *key.boolGlobal = key.firstRun != 0;
    if (key.textGlobal) *key.textGlobal = key.firstRunText;
}

// A global back to where a first run starts, by the row that binds it.
void backToFirstRun(int& global) {
    for (const SaveKey& key : saveKeys())
        if (key.intGlobal == &global) restoreFirstRunValue(key);
}

void backToFirstRun(bool& global) {
    for (const SaveKey& key : saveKeys())
        if (key.boolGlobal == &global) restoreFirstRunValue(key);
}

}  // namespace

SaveKeyTable saveKeys() {
    return SaveKeyTable{kSaveKeys, sizeof kSaveKeys / sizeof kSaveKeys[0]};
}

void RMS_Save(int section) {
    for (const SaveKey& key : saveKeys())
        if (key.isSaved() && key.section == section) writeKey(key);
}

void RMS_Save() {
    for (int section : kBulkSaveSections)
        for (const SaveKey& key : saveKeys())
            if (key.section == section && key.inBulkSave) writeKey(key);
}

void RMS_Load() {
    for (const SaveKey& key : saveKeys())
        if (!key.readAfterVolumes) readKey(key);
    RMS_loadLatestServerVersion();

    cSoundManagement* sound = cSoundManagement::GetInstance();
    sound->setSoundEffectVolume(static_cast<float>(m_soundVolumn) / 100.f);
    sound->setMusicVolume(static_cast<float>(m_musicVolumn) / 100.f);

    for (const SaveKey& key : saveKeys())
        if (key.readAfterVolumes) readKey(key);
}

void RMS_Reset() {
    engine::Log::debug(kTag, "RESET CALL");
    RMS_resetRMSBoolArray();
    RMS_Save(RMS_FLAGS);
    backToFirstRun(m_levelSave);
    backToFirstRun(m_levelDropItem);
    RMS_Save(RMS_LEVEL);
    for (bool& car : m_slot_have_car) backToFirstRun(car);
    RMS_Save(RMS_CAR_SLOTS);
    for (int i = 0; i < NUM_ITEMS; ++i) m_items_number[i] = std::max(m_items_number[i], NUM_ITEM_DEFAULT[i]);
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
    RMS_Save(RMS_COIN);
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

void resetSaveStoreGlobals() {
    RMS_resetRMSBoolArray();
    for (const SaveKey& key : saveKeys()) restoreFirstRunValue(key);
}
