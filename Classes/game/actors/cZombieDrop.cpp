#include "game/actors/cZombieDrop.h"

#include "engine/anim/armature.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/LawnArmature.h"
#include "game/actors/ZombieTables.h"
#include "game/actors/cZombieHelmet.h"

namespace {

constexpr int kAnimZombie = 0, kAnimHopper = 1;
constexpr int kWalk = 0, kStoneWalk = 4, kFlagWalk = 7;

}  // namespace

cZombieDrop::cZombieDrop() : cZombie(ZOMBIE_NORMAL, false) {}

cZombieDrop* cZombieDrop::create() {
    auto* preview = new cZombieDrop();
    preview->m_type = ZOMBIE_NORMAL;
    preview->createArmature(true);
    // The caller gets an autoreleased picture and must retain it or add it to a parent to keep it.
    preview->autorelease();
    return preview;
}

// The argument is ignored: the flag bearer is told by m_isFlag. The base version is not called, so
// the body is seated and added to the node here.
void cZombieDrop::createArmature(bool) {
    const HelmetLook* helmet = nullptr;
    switch (m_type) {
        case ZOMBIE_BUCKET:
        case ZOMBIE_POT:
            helmet = m_type == ZOMBIE_BUCKET ? &BUCKET_LOOK : &POT_LOOK;
            m_body = createLawnArmature(kAnimZombie);
            putOnHelmet(*this, *helmet);
            wearParts(true, true);
            // The loose helmet is made in advance but stays hidden, since nothing knocks it off a
            // picture.
            m_shieldSprite = partSprite(helmet->flyingHelmet);
            m_shieldSprite->setScale(0.7f);
            m_shieldSprite->setVisible(false);
            addChild(m_shieldSprite.get());
            break;
        case ZOMBIE_TOMBSTONE:
            m_body = createLawnArmature(kAnimZombie);
            changeSkin("Hat", -1);
            m_shieldBone = m_body->bone("Tombstone");
            changeSkin("Tombstone", 0);
            wearParts(true, true);
            break;
        case ZOMBIE_HOPPING:
            m_body = createLawnArmature(kAnimHopper);
            wearParts(false, false);
            m_biteWait = true;
            break;
        default:
            // The flag bearer lands here too, because its m_type is ZOMBIE_NORMAL.
            m_body = createLawnArmature(kAnimZombie);
            m_shieldBone = m_body->bone("Hat");
            changeSkin("Hat", -1);
            wearParts(true, false);
            break;
    }
    if (m_type == ZOMBIE_TOMBSTONE)
        playFirstMovement(kStoneWalk, false);
    else
        playFirstMovement(m_isFlag ? kFlagWalk : kWalk, true);
    seatBody();
    addChild(m_body.get(), Z_BODY);
}

void cZombieDrop::ChangeZombieType(int kind, engine::Node*) {
    // Kinds -1 and 6 both fail this test and become the normal zombie, so a bad card still shows a
    // picture.
    if (kind < 0 || kind >= PUZZLE_KINDS) {
        engine::Log::error("cZombieDrop",
                           "no puzzle zombie of kind %d (kinds are 0..%d); the normal one shows", kind,
                           PUZZLE_KINDS - 1);
        kind = ZOMBIE_NORMAL;
    }
    // Kind 5 becomes the normal type with m_isFlag true, which makes createArmature choose
    // movement 7. Kind 2 stays type 2 with the flag false, clearing what an earlier flag bearer
    // left.
    m_type = kind == KIND_FLAG_BEARER ? ZOMBIE_NORMAL : kind;
    m_isFlag = kind == KIND_FLAG_BEARER;
    // The look of the kind before, helmet included, goes: a drag a time would otherwise pile them up.
    releaseLook();
    createArmature(true);
    // Must follow createArmature, which puts a new body in m_body.
    m_body->setPosition(0.f, 0.f);
}
