/*
 * Turns an animation id into a name from one fixed table, and the name into the paths of its
 * files. Every lookup meets in getAnim, which checks the range; animPath passes its empty answer
 * on, so a bad id gives an empty path rather than a path with no name in it. The cache and remove
 * functions hand those paths to the engine's armature manager and keep no record here of what is
 * loaded.
 */
#include "core/AnimationTable.h"

#include <cstdio>

#include "engine/anim/armature_data_manager.h"
#include "engine/log.h"
#include "engine/texture_cache.h"

// An id is the position in this array, so moving or inserting an entry shifts the ids after it. A
// new name goes at the end, with ANIM_COUNT raised to match; with fewer names than ANIM_COUNT the
// rest would be null pointers, which getAnim cannot turn into a string.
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

constexpr const char* kTag = "AnimationTable";

std::string animPath(int id, const char* format) {
    std::string name = getAnim(id);
    if (name.empty()) return "";
    // The longest name, animZombie_Bungee_touch_to_Delete, has 33 characters; with "publish/" and
    // ".ExportJson" that makes 52 plus the closing zero. snprintf would cut a longer path short
    // rather than write past the buffer.
    char path[128];
    std::snprintf(path, sizeof path, format, name.c_str());
    return path;
}

}  // namespace

std::string getAnim(int id) {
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

// Walks the same ids and .ExportJson paths as cacheAllArmature, so each file is dropped under the
// path it was added with.
void removeAllArmature() {
    for (int id = 0; id < ANIM_COUNT; ++id)
        engine::ArmatureDataManager::instance().removeArmatureFile(getExportFromAnim(id));
}

// Unlike removeAllArmature, this also asks the texture cache to drop the animation's .png image.
void removeTextureArmature(int id) {
    engine::ArmatureDataManager::instance().removeArmatureFile(getExportFromAnim(id));
    engine::TextureCache::instance().remove(getImageFromAnim(id));
}
