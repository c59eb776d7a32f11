/*
 * Makes puzzle zombies that bite the brain in time with their movement and fade once more before
 * removal. Both create methods check their arguments first and return null if these do not fit the
 * board. Each update runs the base step and then watches the frames that eatBrain tests.
 */
#include "game/actors/cZombieMinigame.h"

#include "engine/actions.h"
#include "engine/anim/armature.h"
#include "engine/log.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/ZombieTables.h"

namespace {

constexpr const char* kTag = "cZombieMinigame";
constexpr float kSecondFadeSeconds = 1.f;

bool accepts(int type, int lane, int col) {
    // A negative column passes, as the create without a column sends -1; column 0 and up must be
    // on the board.
    if (isZombieType(type) && isLaneOnBoard(lane) && (col < 0 || isColumnOnBoard(col))) return true;
    engine::Log::error(kTag, "no puzzle zombie of type %d on lane %d, column %d", type, lane, col);
    return false;
}

}  // namespace

cZombieMinigame* cZombieMinigame::create(int type, int lane, int col, bool isFlag) {
    return accepts(type, lane, col) ? createKind<cZombieMinigame>(type, lane, col, isFlag) : nullptr;
}

cZombieMinigame* cZombieMinigame::create(int type, int lane, bool isFlag) {
    return accepts(type, lane, -1) ? createKind<cZombieMinigame>(type, lane, isFlag) : nullptr;
}

void cZombieMinigame::update() {
    cZombie::update();
    watchFrames();
}

void cZombieMinigame::eatBrain() {
    // Frame 20 ends the wait and frame 30 bites, so a bite needs both, and a zombie without its
    // head takes none.
    if (reachedFrame(BITE_READY_FRAME)) m_biteWait = false;
    if (reachedFrame(BITE_FRAME) && !m_biteWait && !m_headLost) m_lost_health_brain.add(m_lane, takeBite());
}

void cZombieMinigame::setState(int state) {
    if (state == m_state) return;
    cZombie::setState(state);
    // Starts after the base class has handled STATE_DONE. STATE_REMOVED is set only when this
    // one-second fade ends, and without a body this step does neither.
    if (state == STATE_DONE && m_body)
        m_body->run(engine::Sequence::create(engine::FadeOut::create(kSecondFadeSeconds),
                                             engine::CallFunc::create([this] { setState(STATE_REMOVED); })));
}
