#include "game/actors/cZombieBungeeZombie.h"

#include "engine/anim/armature.h"
#include "engine/log.h"
#include "game/actors/ActorFactories.h"
#include "game/actors/BoardServices.h"
#include "game/actors/LawnArmature.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/cRowBatchNode.h"

namespace {

constexpr const char* kTag = "cZombieBungeeZombie";
constexpr int kMoveRunOver = 3, kMoveKilled = 4, kMoveDropZombie = 5, kMoveBlasted = 6, kMoveBurnt = 2;
// Above its cell while dropping: y 710 - 81 lane.
constexpr float kDropY0 = 710.f;
// The carried zombie's body hangs from the hands, its feet this far off them.
const engine::Vec2 kCarriedFeet(20.f, -50.f);
const engine::Vec2 kCarriedAnchor(0.5f, 0.f);
// The picture's own lane and column are never used: it is shown, not stepped.
constexpr int kPictureLane = 0, kPictureColumn = 5;

}  // namespace

int cZombieBungeeZombie::movementFor(int state) const {
    return movementIn({-1, m_isBlasted ? kMoveBlasted : kMoveKilled, kMoveRunOver, kMoveBurnt}, state);
}

void cZombieBungeeZombie::comeDown() {
    dropOn(kDropY0 - LANE_HEIGHT * static_cast<float>(m_lane), kMoveDropZombie);
}

void cZombieBungeeZombie::waitAbove() {
    // The cell is drawn without a look at what stands there, for this bungee needs no plant below
    // it.
    m_lane = static_cast<int>(lawnRandom() * NUM_LANES);
    m_col = static_cast<int>(lawnRandom() * COLUMNS + FIRST_COLUMN);
    m_posX = feetXAbove(m_col);
    m_posY = WAIT_Y;
    m_hangTimer = WAIT_TICKS;
    m_carried = createZombie(ZOMBIE_NORMAL, kPictureLane, kPictureColumn, false);
    // With no picture the bungee still comes down, and setZombieDown() still makes its own zombie.
    if (!m_carried) return;
    if (engine::Armature* look = m_carried->getBody()) {
        look->setPosition(kCarriedFeet);
        look->setAnchor(kCarriedAnchor);
    }
    m_carriedBone = hangFromHands(m_carried.get());
}

void cZombieBungeeZombie::setZombieDown() {
    hideBone(m_carriedBone);
    BoardServices* board = BoardServices::current();
    cRowBatchNode* lane = laneNode(m_lane);
    if (!board || !lane) {
        engine::Log::error(kTag, "no level lawn to set a zombie down on (lane %d)", m_lane);
        return;
    }
    cZombie* zombie = createZombie(ZOMBIE_NORMAL, m_lane, m_col, false);
    if (!zombie) return;
    lane->addChild(zombie, Z_ZOMBIE);
    board->addZombie(zombie);
}

void cZombieBungeeZombie::onMovementEvent(engine::Armature* body, engine::MovementEventType type,
                                          const std::string& movement) {
    // A bungee killed during its drop is no longer in STATE_BUNGEE_DROP, so the end of the
    // movement sets no zombie down.
    if (isComplete(type) && movement == "Animation1_dropdown_zombie" && m_state == STATE_BUNGEE_DROP) {
        setZombieDown();
        setState(STATE_BUNGEE_RISE);
        return;
    }
    cZombie::onMovementEvent(body, type, movement);
}

void cZombieBungeeZombie::onExit() {
    // The picture lets go of its own body and parts too.
    if (m_carried) m_carried->onExit();
    // The bone belongs to the body's skeleton, so the pointer is dropped before the base exit.
    m_carriedBone = nullptr;
    cZombie::onExit();
}
