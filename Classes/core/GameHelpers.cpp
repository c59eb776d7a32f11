/*
 * Keeps the state that the level, its actors and the menus share as plain globals, with the
 * helpers that act on it. A level's end goes through setEndGame: it records the result, stops the
 * sounds, drives the running level's lose or win dialog, pays the car coins through
 * changeCurrentCoin and sets m_isGameEnd, which makes a further win or loss ignored while it is
 * set. Several answers depend on the save store's m_levelSave or on currentState, so these must be
 * right before the call. The animation helpers build file paths from the name table.
 */
#include "core/GameHelpers.h"

#include <climits>
#include <cstdint>
#include <cstdio>

#include "core/GameStates.h"
#include "core/MoneyCounting.h"
#include "core/SaveStore.h"
#include "core/SoundTables.h"
#include "core/cSoundManagement.h"
#include "engine/anim/armature_data_manager.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/texture_cache.h"
#include "game/actors/ZombieTables.h"
#include "game/states/MinigameGlobals.h"
#include "game/states/StateGamePlay.h"
#include "game/states/cDialogLose.h"
#include "game/states/cDialogWin.h"
#include "platform/AdmobChartboost.h"

int m_iOldCoin = 0;
int m_iChangeCoin = 0;
int m_state_endgame = 0;
bool m_isGameEnd = false;
bool m_isIGM = false;
int m_typeItemSelected = -1;
int m_numberCarStand = 0;
int m_moreCoin = 0;
int m_level = 1;
int m_index_choose_plant[6] = {-1, -1, -1, -1, -1, -1};
int m_index_choose_item[5] = {-1, -1, -1, -1, -1};

// The position is the item id that findNewItemID returns: level 9 stands at index 7 and so brings
// item 7. The zeros fill up the end and match no level from 1 upwards.
const int LEVEL_HAS_NEW_ITEM_LIST[LEVEL_LIST_SIZE] = {1, 2, 3, 4, 5, 6, 7, 9, 10, 14, 15, 0, 0};
// Only the first LEVEL_SHOW_RATING_COUNT entries are searched, here and in the list below, so a
// fifth level needs that count raised as well.
const int LEVEL_SHOW_RATING_LIST[LEVEL_LIST_SIZE] = {3, 8, 12, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0};
const int LEVEL_SHOW_LIKE_LIST[LEVEL_LIST_SIZE] = {6, 10, 15, 23, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// The ids used by callers are positions in this array, so the order must stay and the number of
// names must equal ANIM_COUNT.
const char* const ANIM_LIST[ANIM_COUNT] = {
    "animZombie",                         // 0
    "animZombie2",                        // 1
    "animFlower",                         // 2
    "animCannon",                         // 3
    "animStone",                          // 4
    "animFlowerSlow",                     // 5
    "animPlantBoom",                      // 6
    "animCarrot",                         // 7
    "animHoaMai",                         // 8
    "animFlowerLight",                    // 9
    "animGraveStone",                     // 10
    "animHammer",                         // 11
    "animBrainTransformCoin",             // 12
    "animBullet",                         // 13
    "animBulletSlow",                     // 14
    "animCar",                            // 15
    "animCarTransformCoin",               // 16
    "anim_loading_bar",                   // 17
    "animPower_up",                       // 18
    "animSun",                            // 19
    "animWallLight",                      // 20
    "animLightning_effect",               // 21
    "animGround",                         // 22
    "animZombie_Balloon",                 // 23
    "animZombie_Bungee",                  // 24
    "animCannon_upgrade1",                // 25
    "animStone_upgrade",                  // 26
    "animFlower_upgraded",                // 27
    "animZombie_Bungee_target",           // 28
    "animLaboratory_brain_item",          // 29
    "animCannon_upgrade2",                // 30
    "animPlantBoom_upgrade",              // 31
    "animZombie_Bungee_touch_to_Delete",  // 32
    "animUpgrade_effect",                 // 33
    "animBlood_effect",                   // 34
    "animBomb_Upgrade_effect",            // 35
    "animCombine_Item_effect",            // 36
    "animNuclear_Hole",                   // 37
    "animBullet_carrot",                  // 38
    "animBuy_item_highlight",             // 39
    "animBullet_upgrade",                 // 40
    "animTangle_line",                    // 41
    "animBullet_carrot_boost",            // 42
    "animBullet_carrot_boost_explose",    // 43
    "animZombie_Smell_effect",            // 44
    "animBullet_carrot_upgrade",          // 45
    "animCarrot_upgrade",                 // 46
};

namespace {

constexpr const char* kTag = "GameHelpers";
constexpr int kPlantTypes = 8;
constexpr int kPuzzlePlantTypes = 5;
// Coins paid for each lane car still standing when the newest level is won.
constexpr int kCarCoins = 20;
constexpr int kSoundNewItem = 23;

std::string animPath(int id, const char* format) {
    std::string name = getAnim(id);
    // Stops here for a bad id, which getAnim has already logged; otherwise the path would be built
    // around an empty name.
    if (name.empty()) return "";
    char path[128];
    std::snprintf(path, sizeof path, format, name.c_str());
    return path;
}

// Until the actor classes exist, every factory call ends here.
template <class T>
T* notBuiltYet(const char* factory, int type, int limit) {
    // The limit is exclusive: with 8, type 7 counts as known and type 8 is logged as outside 0..7.
    // Both cases return null, so callers must expect it.
    if (type < 0 || type >= limit)
        engine::Log::debug(kTag, "%s: type %d is outside 0..%d", factory, type, limit - 1);
    else
        engine::Log::debug(kTag, "%s: type %d has no class yet; nothing made", factory, type);
    return nullptr;
}

}  // namespace

// --- coins ----------------------------------------------------------------------

void changeCurrentCoin(int delta, bool flag) {
    // Must be read before the balance changes, as showAnimChangingCoin starts its count from this
    // value.
    m_iOldCoin = m_currentCoin;
    m_iChangeCoin = delta;
    // The sum is made in 64 bits and then held within int, so a large reward stops at INT_MAX
    // instead of overflowing.
    int64_t sum = static_cast<int64_t>(m_currentCoin) + delta;
    m_currentCoin = static_cast<int>(sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : sum);
    RMS_Save(RMS_COIN);
}

void changeCurrentCoin(int delta) {
    changeCurrentCoin(delta, false);
}

void showAnimChangingCoin(engine::Node* label, double seconds) {
    if (!label) return;
    // The end value is the old balance plus the change, widened first because that sum can pass
    // the int range.
    label->run(MoneyCounting::create(static_cast<float>(seconds), m_iOldCoin,
                                     static_cast<int64_t>(m_iOldCoin) + m_iChangeCoin));
}

// --- level end, pause, offers ---------------------------------------------------------

void showFullAds() {
    // From a count of 0, the call raises it to 1, meets the limit, sets it back to 0 and saves
    // that, so each call asks for an ad. A higher limit would space the ads out, with the saved
    // count carrying over between runs.
    m_iLevelCount += 1;
    if (m_iLevelCount >= 1) {
        m_iLevelCount = 0;
        AdmobChartboost::shared()->showInterstitialAdmob();
    }
    RMS_Save(RMS_LEVEL_COUNT);
}

void setEndGame(int result) {
    // Two zombies crossing in one frame must not end the level twice (two lose
    // dialogs, two interstitials).
    if ((result == 1 || result == 2) && m_isGameEnd) {
        engine::Log::debug(kTag, "setEndGame(%d): the level has already ended (%d); ignored", result,
                           m_state_endgame);
        return;
    }
    // Recorded for every value that gets past the guard, including those that do not end the
    // level; the sounds stop for those too.
    m_state_endgame = result;
    cSoundManagement* sound = cSoundManagement::GetInstance();
    sound->stopAllSounds();
    StateGamePlay* level = StateGamePlay::getInstance();

    if (result == 1) {
        engine::Log::debug(kTag, "hackyhack: show ads 1");
        showFullAds();
        sound->stopMusic();
        sound->playSound(SOUND_LOSE);
        // With no running level or dialog the loss is only logged, and the ad, the sound and
        // m_isGameEnd still take effect.
        cDialogLose* lose = level ? level->m_dialogLose : nullptr;
        if (lose)
            lose->show(level, m_currentCoin);
        else
            engine::Log::error(kTag, "setEndGame(1): no running level with a lose dialog");
        // Endless mode also resets the plants and hides the dialog's submit part, after the dialog
        // has been shown.
        if (currentState == STATE_ENDLESS) {
            if (level) level->resetPlant();
            if (lose) lose->setVisibleSubmit(false);
        }
        m_isGameEnd = true;
        return;
    }
    // Any other value clears the flag, which lets the next 1 or 2 through the guard above.
    if (result != 2) {
        m_isGameEnd = false;
        return;
    }

    cDialogWin* win = level ? level->m_dialogWin : nullptr;
    if (!win) engine::Log::error(kTag, "setEndGame(2): no running level with a win dialog");
    // Car coins are paid only for the newest level, so replaying an old one shows a bonus of 0 and
    // leaves the balance alone.
    if (m_level == m_levelSave) {
        // The dialog gets its numbers before the bonus is paid. With 100 coins, 10 on the lawn and
        // 3 cars it is given 110 and 60, and the balance then becomes 160; paying first would
        // count the 60 twice.
        if (win) win->updateInfo(m_currentCoin + m_moreCoin, m_numberCarStand * kCarCoins);
        changeCurrentCoin(m_numberCarStand * kCarCoins);
    } else if (win) {
        win->updateInfo(m_currentCoin + m_moreCoin, 0);
    }
    sound->stopMusic();
    // This works only while m_levelSave still names the level just won; once that has moved on,
    // the answer is -1 and the new item is missed.
    if (findNewItemID(m_level) == -1) {
        sound->playSound(SOUND_WIN);
        // With cars still standing, neither the dialog nor the ad is started here; only the win
        // sound plays.
        if (m_numberCarStand == 0) {
            if (win) win->show(level);
            engine::Log::debug(kTag, "hackyhack: show ads 2");
            showFullAds();
        }
    } else {
        sound->playSound(kSoundNewItem);
    }
    m_isGameEnd = true;
}

void setGamePause(bool paused) {
    m_isIGM = paused;
}

// Only the newest level can bring an item. With m_levelSave at 9, level 9 gives 7; with it at 12,
// a replay of level 9 gives -1. Level 8 is not in the list and gives -1 as well.
int findNewItemID(int level) {
    if (level != m_levelSave) return -1;
    for (int i = 0; i < LEVEL_LIST_SIZE; ++i)
        if (LEVEL_HAS_NEW_ITEM_LIST[i] == level) return i;
    return -1;
}

// Once the rated flag is saved, no level offers it again; until then levels 3, 8, 12 and 20 do.
bool isRatingAvailable(int level) {
    if (RMS_getBoolValue(RMS_FLAG_RATED)) return false;
    for (int i = 0; i < LEVEL_SHOW_RATING_COUNT; ++i)
        if (LEVEL_SHOW_RATING_LIST[i] == level) return true;
    return false;
}

bool isFanpageAvailable(int level) {
    if (RMS_getBoolValue(RMS_FLAG_FANPAGE_LIKED)) return false;
    // Shares the rating list's count, so both lists must keep their levels in the first four
    // places.
    for (int i = 0; i < LEVEL_SHOW_RATING_COUNT; ++i)
        if (LEVEL_SHOW_LIKE_LIST[i] == level) return true;
    return false;
}

bool isBuyItemState() {
    return m_typeItemSelected >= 0;
}

// --- board and actors --------------------------------------------------------------

engine::Vec2 convertIndexToPos(engine::Vec2 cell) {
    return cellCentre(cell);
}

// The row and column are not used yet; the type is checked against the eight plant types for the
// log line only.
cPlant* createGPPlant(int type, int row, int col) {
    return notBuiltYet<cPlant>("createGPPlant", type, kPlantTypes);
}

cPlant* createMinigamePlant(int type, int row, int col) {
    return notBuiltYet<cPlant>("createMinigamePlant", type, kPuzzlePlantTypes);
}

cZombie* createZombie(int type, bool flag) {
    return notBuiltYet<cZombie>("createZombie", type, NUM_ZOMBIE_TYPES);
}

cZombie* createZombie(int type, int lane, bool flag) {
    return notBuiltYet<cZombie>("createZombie", type, NUM_ZOMBIE_TYPES);
}

cZombie* createZombie(int type, int lane, int col, bool flag) {
    return notBuiltYet<cZombie>("createZombie", type, NUM_ZOMBIE_TYPES);
}

void setSlotCar(int lane, bool present) {
    // The lane indexes a flag array directly, so a bad one must be turned away before the write.
    if (!isLaneOnBoard(lane)) {
        engine::Log::error(kTag, "setSlotCar: lane %d is outside 0..4", lane);
        return;
    }
    (currentState == STATE_ENDLESS ? m_slot_have_car_endless : m_slot_have_car)[lane] = present;
}

bool getSlotCar(int lane) {
    // A bad lane reads as having no car, without a log line, unlike in setSlotCar.
    if (!isLaneOnBoard(lane)) return false;
    return (currentState == STATE_ENDLESS ? m_slot_have_car_endless : m_slot_have_car)[lane];
}

int getRandomFromListIndex(const std::vector<int>& list) {
    if (list.empty()) return -1;
    // A fraction of 0.5 over 4 elements gives index 2. The next line holds the index at the last
    // element in case the product reaches the list's size.
    size_t i =
        static_cast<size_t>(engine::Random::global().nextFraction() * static_cast<double>(list.size()));
    return list[i < list.size() ? i : list.size() - 1];
}

const char* getBackgroundID() {
    return "menu_background_en.png";
}

// --- animation names and files ---------------------------------------------------------

std::string getAnim(int id) {
    // ANIM_COUNT itself is already outside: 46 is the last valid id.
    if (id < 0 || id >= ANIM_COUNT) {
        engine::Log::error(kTag, "animation id %d is outside 0..%d", id, ANIM_COUNT - 1);
        return "";
    }
    return ANIM_LIST[id];
}

std::string getExportFromAnim(int id) {
    return animPath(id, "publish/%s.ExportJson");
}
std::string getPlistFromAnim(int id) {
    return animPath(id, "publish/%s0.plist");
}
std::string getImageFromAnim(int id) {
    return animPath(id, "publish/%s0.png");
}
std::string getPVRFromAnim(int id) {
    return animPath(id, "publish/%s0.pvr.ccz");
}

// One asset set: the skeletons keep the scale they were exported with.
void setScaleAnim(engine::Armature*) {}

void cacheAllArmature() {
    for (int id = 0; id < ANIM_COUNT; ++id)
        engine::ArmatureDataManager::instance().addArmatureFile(getExportFromAnim(id));
}

// Leaves the texture cache alone; removeTextureArmature is the one that also drops an image, for a
// single id.
void removeAllArmature() {
    for (int id = 0; id < ANIM_COUNT; ++id)
        engine::ArmatureDataManager::instance().removeArmatureFile(getExportFromAnim(id));
}

void removeTextureArmature(int id) {
    engine::ArmatureDataManager::instance().removeArmatureFile(getExportFromAnim(id));
    engine::TextureCache::instance().remove(getImageFromAnim(id));
}

std::string utf8_encode(const std::wstring&) {
    return "";
}

// The values repeat the initialisers at the top, so a changed start value must be changed in both
// places. The lawn board, the save store and the puzzle reset their own globals through the calls
// here.
void resetGameHelperGlobals() {
    m_iOldCoin = 0;
    m_iChangeCoin = 0;
    m_state_endgame = 0;
    m_isGameEnd = false;
    m_isIGM = false;
    m_typeItemSelected = -1;
    m_numberCarStand = 0;
    m_moreCoin = 0;
    resetLawnBoard();
    m_level = 1;
    for (int& slot : m_index_choose_plant) slot = -1;
    for (int& slot : m_index_choose_item) slot = -1;
    resetSaveStoreGlobals();
    resetMinigameGlobals();
}
