#include "core/SaveStore.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/MinigameGlobals.h"
#include "core/SaveKeys.h"
#include "core/cSoundManagement.h"
#include "engine/key_value_store.h"
#include "engine/log.h"

// All clear until the root scene resets it at launch, the same.
char rmsBoolArray[RMS_FLAG_COUNT + 1] = "0000000000000000000000000000000000000";

// The saved globals. Their first-run values are the first-run values of their
// rows in the key table (SaveKeys.cpp): RMS_Load gives each one its stored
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
            const int value =
                static_cast<int>(withinBounds(key, store().getInt(key.name, static_cast<int>(key.firstRun))));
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

void RMS_Save(int section) {
    for (const SaveKey& key : saveKeys())
        if (key.isSaved() && key.section == section) writeKey(key);
}

void RMS_Save() {
    for (int section : BULK_SAVE_SECTIONS)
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

bool RMS_getBoolValue(int i) {
    return i >= 0 && i < RMS_FLAG_COUNT && rmsBoolArray[i] == '1';
}

bool RMS_setBoolValue(int i, bool v) {
    if (i < 0 || i >= RMS_FLAG_COUNT) {
        engine::Log::error(kTag, "flag %d is outside 0..%d; not set", i, RMS_FLAG_COUNT - 1);
        return v;
    }
    rmsBoolArray[i] = v ? '1' : '0';
    return v;
}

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
    if (s_level_brain_collected[lane][level] == collected) return;
    s_level_brain_collected[lane][level] = collected;
    RMS_Save(RMS_BRAIN_COLLECT);
}

void saveHighScore(int, int) {
    RMS_Save(RMS_COIN);
}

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
