#include "game/actors/cZombieCuongThi.h"

#include "core/GameStates.h"
#include "engine/anim/armature.h"
#include "game/actors/BoardServices.h"
#include "game/actors/LawnArmature.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/PlantTables.h"
#include "game/actors/cPlant.h"

namespace {

constexpr int kAnimHopper = 1;  // "animZombie2"
constexpr int kWalk = 0, kKilled = 1, kHop = 3, kRunOver = 4, kBurnt = 5;

}  // namespace

void cZombieCuongThi::createArmature(bool isFlag) {
    m_body = createLawnArmature(kAnimHopper);
    wearParts(false, false);
    m_biteWait = true;
    playFirstMovement(kWalk, true);
    cZombie::createArmature(isFlag);
}

int cZombieCuongThi::movementFor(int state) const {
    return movementIn({-1, kKilled, kRunOver, kBurnt}, state);  // it never eats
}

bool cZombieCuongThi::plantOn(int col) const {
    // The board test comes first so that the slot table is not asked about a cell outside the
    // lawn.
    return isCellOnBoard(m_lane, col) && m_slot_plant.get(m_lane, col);
}

void cZombieCuongThi::hopOver() {
    if (!isCellOnBoard(m_lane, m_col)) return;
    const bool puzzle = currentState != STATE_GAME_PLAY && currentState != STATE_ENDLESS;
    const BoardServices* board = BoardServices::current();
    cPlant* plant = board ? board->getPlant(m_lane, m_col) : nullptr;
    if (!plant) return;
    if (puzzle && plant->m_type == PLANT_TOMATO) plant->m_health = 0;  // it goes off in its own step
    if (plant->m_type == PLANT_WALL && plant->m_plantLevel >= 2) m_speed = 0.f;
}

void cZombieCuongThi::update() {
    cZombie::update();
    if (m_state == STATE_WALK) {
        if (m_isHopping) hopOver();
        if (isColumnOnBoard(m_col)) {
            // At column 3 this looks at cells 3 and 2; at column 0 it looks at cell 0 alone. The
            // hop can end only when both are empty, so a row of plants is crossed in one unbroken
            // hop.
            const bool plantNear = plantOn(m_col) || (m_col >= 1 && plantOn(m_col - 1));
            // The frames are watched between ticks, so a fast walk cannot step over them.
            if (!m_isHopping && plantNear && reachedFrame(HOP_START_FRAME)) {
                playBody(kHop);
                m_isHopping = true;
            } else if (m_isHopping && !plantNear && reachedFrame(HOP_END_FRAME)) {
                playBody(kWalk);
                m_isHopping = false;
            }
        }
    }
    // Runs in every state, and after the frame tests above.
    watchFrames();
}
