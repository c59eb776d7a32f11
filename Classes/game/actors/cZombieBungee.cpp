#include "game/actors/cZombieBungee.h"

#include "core/GameStates.h"
#include "engine/actions.h"
#include "engine/anim/armature.h"
#include "game/actors/ActorFactories.h"
#include "game/actors/BoardServices.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/LawnArmature.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/cPlant.h"
#include "game/actors/cRowBatchNode.h"

namespace {

constexpr int kAnimTarget = 28;   // "animZombie_Bungee_target"
constexpr int kAnimTapSign = 32;  // "animZombie_Bungee_touch_to_Delete"
constexpr int kMoveDropDown = 0, kMoveCatch = 1, kMoveKilled = 2, kMoveRunOver = 3, kMoveBlasted = 6,
              kMoveTangled = 7, kMoveTangledDead = 8;
constexpr int kMoveTangleLineUsed = 1;  // the plant's tangle line, as it catches the bungee
// The bungee above its cell while hanging: y 735 - 81 lane.
constexpr float kHangY0 = 735.f;
// The marks on the lawn: x 220 + 65 col, y 350 (target) or 390 (tap sign) - 81 lane.
constexpr float kMarkX0 = 220.f;
constexpr float kTargetY0 = 350.f;
constexpr float kTapSignY0 = 390.f;
// With no plant to take it waits off the lawn, and leaves at once.
constexpr int kNoTargetColumn = 10;
constexpr float kNoTargetX = 905.f;
constexpr float kTangleStruggleSeconds = 1.f;

// For lane 2 and column 3 the target mark lands at x 220 + 65 * 3 = 415 and y 350 - 81 * 2 = 188.
// Without a lane node the mark is still returned, but has no parent.
engine::Armature* markOnLawn(int animId, int lane, int col, float y0) {
    engine::Armature* mark = createLawnArmature(animId);
    mark->setPosition(kMarkX0 + CELL_WIDTH * static_cast<float>(col),
                      y0 - LANE_HEIGHT * static_cast<float>(lane));
    mark->animation().playByIndex(0);
    if (cRowBatchNode* node = laneNode(lane)) node->addChild(mark, Z_ZOMBIE);
    return mark;
}

// Clearing the reference makes a second call harmless, so several state changes may take off the
// same mark.
void takeOffLawn(engine::RefPtr<engine::Armature>& mark) {
    if (!mark) return;
    if (mark->parent()) mark->removeFromParent();
    mark.reset();
}

}  // namespace

cZombieBungee::~cZombieBungee() = default;

cPlant* cZombieBungee::plantBelow() const {
    const BoardServices* board = BoardServices::current();
    return board && isCellOnBoard(m_lane, m_col) ? board->getPlant(m_lane, m_col) : nullptr;
}

int cZombieBungee::movementFor(int state) const {
    if (state == STATE_BUNGEE_CATCH) return kMoveCatch;
    return movementIn({-1, m_isBlasted ? kMoveBlasted : kMoveKilled, kMoveRunOver, kMoveKilled}, state);
}

void cZombieBungee::setState(int state) {
    if (state == m_state) return;
    if (state == STATE_BUNGEE_CATCH) takeOffLawn(m_tangleEffect);
    // On its way out the bungee gives up its claim on whatever plant now stands in the cell, the
    // counterpart of the flag set in waitAbove().
    if (state == STATE_REMOVED)
        if (cPlant* plant = plantBelow()) plant->m_isBungeeTarget = false;
    if (state == STATE_KILLED || state == STATE_RUN_OVER || state == STATE_BURNT) removeMarks();
    cZombieBungeeBase::setState(state);
    // hangAtPlant() may call setState() again for the tangle, so it has to run after the base has
    // stored the hanging state; earlier, that store would overwrite the tangled one. The tests use
    // the parameter, not m_state, so tangle() does not run a second time when the inner call
    // returns.
    if (state == STATE_BUNGEE_HANG)
        hangAtPlant();
    else if (state == STATE_BUNGEE_TANGLED)
        tangle();
}

void cZombieBungee::comeDown() {
    dropOn(kHangY0 - LANE_HEIGHT * static_cast<float>(m_lane), kMoveDropDown);
    if (cPlant* plant = plantBelow())
        if (plant->isHaveTangle() && parent()) parent()->reorderChild(this, Z_ZOMBIE);
    takeOffLawn(m_targetMark);
}

void cZombieBungee::waitAbove() {
    const BoardServices* board = BoardServices::current();
    cPlant* target = board ? board->getAnyPlant() : nullptr;
    m_hangTimer = WAIT_TICKS;
    if (!target) {
        m_lane = 0;
        m_col = kNoTargetColumn;
        m_posX = kNoTargetX;
        m_posY = WAIT_Y;
        placeBody();
        leave();
        return;
    }
    target->m_isBungeeTarget = true;
    m_lane = target->m_row;
    m_col = target->m_col;
    m_posX = feetXAbove(m_col);
    m_posY = WAIT_Y;
    m_targetMark = markOnLawn(kAnimTarget, m_lane, m_col, kTargetY0);
}

void cZombieBungee::hangAtPlant() {
    cPlant* plant = plantBelow();
    // If the plant has gone meanwhile, the bungee still hangs for its time, but without a tap
    // sign.
    if (!plant) return;
    if (plant->isHaveTangle()) {
        setState(STATE_BUNGEE_TANGLED);
        return;
    }
    m_tangleEffect = markOnLawn(kAnimTapSign, m_lane, m_col, kTapSignY0);
}

void cZombieBungee::tangle() {
    // The death is a chain: one second of delay, the struggle movement, then the dead movement
    // started by onMovementEvent(), whose end uses up the line and removes the bungee.
    run(engine::Sequence::create(engine::DelayTime::create(kTangleStruggleSeconds),
                                 engine::CallFunc::create([this] { playDieTangle(); })));
    if (cPlant* plant = plantBelow())
        if (engine::Armature* line = plant->getTangleLine())
            line->animation().playByIndex(kMoveTangleLineUsed);
    takeOffLawn(m_tangleEffect);
}

void cZombieBungee::playDieTangle() {
    playBody(kMoveTangled);
}

void cZombieBungee::removeMarks() {
    takeOffLawn(m_targetMark);
    takeOffLawn(m_tangleEffect);
}

void cZombieBungee::update() {
    cZombieBungeeBase::update();
    if (m_state != STATE_BUNGEE_HANG) return;
    // hangAtPlant() looks for a line once, on arrival; this check in each update also finds one
    // that is put on the cell later, and it comes before the timer so that the tangle wins over
    // the catch.
    if (isCellOnBoard(m_lane, m_col) && m_slot_tangle.get(m_lane, m_col)) {
        setState(STATE_BUNGEE_TANGLED);
        return;
    }
    // From 300 the catch starts on the 300th update at game speed 1, and on the 150th at speed 2.
    if (m_hangTimer >= 1) m_hangTimer -= m_game_speed;
    if (m_hangTimer < 1) setState(STATE_BUNGEE_CATCH);
}

void cZombieBungee::setEnemyInLane() {
    // Plants shoot at it only while it hangs at the plant.
    if (m_state == STATE_BUNGEE_HANG || m_state == STATE_BUNGEE_CATCH) cZombie::setEnemyInLane();
}

void cZombieBungee::catchPlant() {
    if (currentState != STATE_GAME_PLAY && currentState != STATE_ENDLESS) return;
    cPlant* plant = plantBelow();
    if (!plant) return;
    // A picture of the plant rides up with the bungee; it counts for nothing in the score.
    if (cPlant* picture = createPlantPicture(plant->m_type, plant->m_row, plant->m_col)) {
        // The picture's body goes to its own origin, so that the bone alone decides where it
        // hangs.
        if (engine::Armature* look = picture->getBody()) look->setPosition(0.f, 0.f);
        hangFromHands(picture);
    }
    // The plant goes last, because its type and cell are needed for the picture; it goes even if
    // no picture could be made.
    plant->setState(cPlant::STATE_REMOVED);
}

void cZombieBungee::onMovementEvent(engine::Armature* body, engine::MovementEventType type,
                                    const std::string& movement) {
    if (!isComplete(type)) return cZombie::onMovementEvent(body, type, movement);
    // The state is tested beside the name, so a drop that ends after the bungee was killed cannot
    // bring it back to hanging.
    if (movement == "Animation1_drop_down" && m_state == STATE_BUNGEE_DROP) {
        m_hangTimer = HANG_TICKS;
        setState(STATE_BUNGEE_HANG);
    } else if (movement == "Animation1_catch" && m_state == STATE_BUNGEE_CATCH) {
        catchPlant();
        setState(STATE_BUNGEE_RISE);
    } else if (movement == "Animation1_get_tangle_line") {
        playBody(kMoveTangledDead);
    } else if (movement == "Animation1_get_tangle_line_dead") {
        if (cPlant* plant = plantBelow()) plant->removeTangle();
        setState(STATE_REMOVED);
    }
}
