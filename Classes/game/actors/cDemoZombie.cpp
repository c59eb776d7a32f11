#include "game/actors/cDemoZombie.h"

#include <algorithm>

#include "core/AnimationTable.h"
#include "engine/anim/armature.h"
#include "engine/anim/bone.h"
#include "engine/log.h"
#include "game/actors/LawnArmature.h"
#include "game/actors/ZombieGlobals.h"
#include "game/actors/cZombieHelmet.h"

namespace {

constexpr const char* kTag = "cDemoZombie";

// --- looks by zombie type -------------------------------------------------------------
constexpr BoneDisplay kNormalSkins[] = {{"Hat", -1}};
constexpr BoneDisplay kTombstoneSkins[] = {{"Tombstone", 0}};

struct CrowdLook {
    int animId;  // ANIM_LIST
    int movement;
    const BoneDisplay* skins;
    int skinCount;
    // The helmet kinds wear their fighting look, undamaged; null for none.
    const HelmetLook* helmet;
    // Where the skeleton goes from the zombie's place, for a skeleton whose
    // body does not hang at its origin.
    int offsetX, offsetY;
};

template <int N>
constexpr CrowdLook look(int animId, int movement, const BoneDisplay (&skins)[N]) {
    return {animId, movement, skins, N, nullptr, 0, 0};
}
constexpr CrowdLook look(int animId, int movement, const HelmetLook& helmet) {
    return {animId, movement, nullptr, 0, &helmet, 0, 0};
}
constexpr CrowdLook look(int animId, int movement, int offsetX = 0, int offsetY = 0) {
    return {animId, movement, nullptr, 0, nullptr, offsetX, offsetY};
}

// The bungee's skeleton starts where its cord is tied, 330 above the hands
// and 32 to their right; its drop ends with the hands at the zombie's place.
constexpr int kBungeeOffsetX = 32;
constexpr int kBungeeOffsetY = 330;

// By zombie type: each stands as the kind looks when it walks in, in an idle
// movement (the bungee kinds in their drop).
constexpr CrowdLook kLooks[NUM_ZOMBIE_TYPES] = {
    look(0, 3, kNormalSkins),                     // normal, without a hat
    look(0, 3, BUCKET_LOOK),                      // bucket helmet
    look(0, 3, POT_LOOK),                         // pot helmet
    look(0, 11, kTombstoneSkins),                 // tombstone shield
    look(1, 2),                                   // hopping
    look(23, 3),                                  // balloon
    look(24, 0, kBungeeOffsetX, kBungeeOffsetY),  // bungee
    look(24, 0, kBungeeOffsetX, kBungeeOffsetY),  // bungee that drops a zombie
};

constexpr bool isFlyingOrDropping(int type) {
    return type >= 5;
}
constexpr bool isBungee(int type) {
    return type >= 6;
}

// --- placement ------------------------------------------------------------------------
// Three columns, each 30 pixels wide, starting at these x.
constexpr int kSlotX[] = {-50, 0, 50};
constexpr int kSlotCount = 3;
constexpr int kJitter = 30;  // every x and y is pushed up to 30 pixels by a random draw
constexpr int kRowHeight = 40;
constexpr int kRowOffset = -20;
constexpr int kLowestY = 10;
// The row counter starts at 0 and climbs by the step after each zombie; past
// kLastRow it restarts at 0 with the smaller step, so later zombies fill the
// rows between.
constexpr int kFirstStep = 3;
constexpr int kSecondStep = 2;
constexpr int kLastRow = 10;
// The flying and dropping kinds stop climbing at kSkyRow and stand at
// kSkyY..kSkyY + 29, over the crowd.
constexpr int kSkyRow = 7;
constexpr int kSkyY = 260;
// Each skeleton starts at a random frame of its movement, 0..29.
constexpr int kFrameJitter = 30;

int jitter(int base, int spread) {
    return static_cast<int>(static_cast<float>(base) + static_cast<float>(spread) * lawnRandom());
}

// Where the next zombie stands. Its three counters run on from one kind to
// the next: the column, the row and the row's step.
class CrowdPlacer {
  public:
    struct Place {
        int x, y;
    };
    // The flying and dropping kinds (sky) stop climbing at kSkyRow.
    Place next(bool sky) {
        Place p;
        p.x = jitter(kSlotX[slot_], kJitter);
        slot_ = (slot_ + 1) % kSlotCount;
        p.y = std::max(jitter(row_ * kRowHeight + kRowOffset, kJitter), kLowestY);
        row_ += step_;
        if (sky && row_ > kSkyRow) {
            row_ = kSkyRow;
            p.y = jitter(kSkyY, kJitter);
        }
        if (row_ > kLastRow) {
            row_ = 0;
            step_ = kSecondStep;
        }
        return p;
    }

  private:
    int slot_ = 0, row_ = 0, step_ = kFirstStep;
};

// A zombie of the type standing at (x, y), playing its crowd movement from a
// random frame. Autoreleased.
engine::Armature* createCrowdZombie(int type, CrowdPlacer::Place at) {
    const CrowdLook& l = kLooks[type];
    engine::Armature* zombie = createLawnArmature(l.animId);
    for (int i = 0; i < l.skinCount; ++i)
        cDemoZombie::changeSkin(zombie, l.skins[i].bone, l.skins[i].display);
    if (const HelmetLook* helmet = l.helmet) {
        cDemoZombie::changeSkin(zombie, "Hat", helmet->hat);
        for (const BoneDisplay& part : helmet->costume)
            cDemoZombie::changeSkin(zombie, part.bone, part.display);
        if (helmet->hidesMask)
            if (engine::Bone* mask = zombie->bone("mash")) mask->setOpacity(0);
    }
    zombie->setPosition(static_cast<float>(at.x + l.offsetX), static_cast<float>(at.y + l.offsetY));
    if (zombie->animation().movementCount() > l.movement) {
        zombie->animation().playByIndex(l.movement);
        zombie->animation().gotoAndPlay(jitter(0, kFrameJitter));
    } else {
        engine::Log::error(kTag, "%s has no movement %d; the zombie stands still", getAnim(l.animId).c_str(),
                           l.movement);
    }
    return zombie;
}

}  // namespace

cDemoZombie::cDemoZombie() = default;

cDemoZombie::~cDemoZombie() {
    clearCrowd();
}

void cDemoZombie::onEnter() {
    engine::Node::onEnter();
    loadDemoZombie();
}

void cDemoZombie::onExit() {
    engine::Node::onExit();
    clearCrowd();
}

void cDemoZombie::clearCrowd() {
    m_crowd.clear();
    removeAllChildren();
}

// A type of c rows out of `total` gets ceil(c x N / total) zombies: its share
// of the crowd, rounded up, so every kind of the level is seen at least once.
// Counted in integers, so a share that is a whole number of zombies is exactly
// that many.
void cDemoZombie::loadDemoZombie() {
    long long total = 0;
    for (int rows : m_number_enemy) total += std::max(rows, 0);
    if (total <= 0) return;  // a level without rows has nothing to preview

    const int crowdSize = jitter(MIN_CROWD, CROWD_SPREAD);
    CrowdPlacer placer;
    for (int type = 0; type < NUM_ZOMBIE_TYPES; ++type) {
        const long long rows = std::max(m_number_enemy[type], 0);
        for (long long k = 0; k * total < rows * crowdSize; ++k) {
            const CrowdPlacer::Place at = placer.next(isFlyingOrDropping(type));
            engine::Armature* zombie = createCrowdZombie(type, at);
            addChild(zombie, isBungee(type) ? Z_CROWD_BUNGEE : Z_CROWD_TOP - at.y);
            m_crowd.add(zombie);
        }
    }
}

void cDemoZombie::changeSkin(engine::Armature* anim, const char* boneName, int index) {
    if (!anim || !boneName) return;
    engine::Bone* bone = anim->bone(boneName);
    if (!bone) {
        engine::Log::error(kTag, "%s has no bone %s", anim->armatureName().c_str(), boneName);
        return;
    }
    if (!bone->changeDisplay(index))
        engine::Log::error(kTag, "bone %s of %s has no display %d", boneName, anim->armatureName().c_str(),
                           index);
}
