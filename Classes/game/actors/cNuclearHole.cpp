#include "game/actors/cNuclearHole.h"

#include "engine/actions.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/LawnArmature.h"
#include "game/actors/LawnBoard.h"

namespace {

constexpr const char* kTag = "cNuclearHole";
constexpr const char* kImage = "Nuclear_hole.png";

// The shrink steps: from state `from`, at or below `timer`, to from + 1 with that scale.
struct ShrinkStep {
    int timer;
    float scale;  // 0: the scale stays
};
// The thresholds fall from entry to entry, because updateState looks only at the entry for the
// current state.
constexpr ShrinkStep kShrinkSteps[] = {
    {9000, 0.8f},
    {7200, 0.6f},
    {5400, 0.4f},
    {3600, 0.f},
};
constexpr int kShrinkStepCount = static_cast<int>(sizeof kShrinkSteps / sizeof kShrinkSteps[0]);

}  // namespace

cNuclearHole* cNuclearHole::create(engine::Vec2 cell) {
    const int col = static_cast<int>(cell.x), row = static_cast<int>(cell.y);
    // The casts drop the fraction, so column 2.7 would pass as 2; comparing the floats with the
    // integers rejects it.
    if (!isCellOnBoard(row, col) || cell.x != static_cast<float>(col) || cell.y != static_cast<float>(row)) {
        engine::Log::error(kTag, "no crater on (column %g, row %g), off the board", cell.x, cell.y);
        return nullptr;
    }
    auto* hole = new cNuclearHole(cell);
    hole->autorelease();
    return hole;
}

cNuclearHole::cNuclearHole(engine::Vec2 cell) : m_position(cellCentre(cell)), m_cell(cell) {
    m_craterSprite = engine::Sprite::create(kImage);
    m_craterSprite->setPosition(m_position);
    m_craterSprite->setVisible(false);
    addChild(m_craterSprite.get());
    // Only this sprite shows the picture; it keeps its texture.
    engine::TextureCache::instance().remove(kImage);
    run(engine::Sequence::create(engine::DelayTime::create(lawnRandom() * SHOW_DELAY_SECONDS),
                                 engine::CallFunc::create([this] { showAnim(); })));
    m_slot_nuclear.set(getRow(), getCol(), true);
}

cNuclearHole::~cNuclearHole() {
    // Its delayed appearance calls back into this crater.
    stopAllActions();
}

void cNuclearHole::onExit() {
    engine::Layer::onExit();
    m_slot_nuclear.set(getRow(), getCol(), false);
    if (m_craterSprite) {
        m_craterSprite->removeFromParent();
        m_craterSprite.reset();
    }
}

void cNuclearHole::showAnim() {
    if (m_craterSprite) m_craterSprite->setVisible(true);
}

void cNuclearHole::update() {
    // Checked before the countdown: at speed 1 the 10800th update brings the timer to 0 and the
    // next one removes the crater.
    if (m_timer <= 0) {
        setState(STATE_REMOVED);
        return;
    }
    m_timer -= m_game_speed;
    updateState();
}

void cNuclearHole::updateState() {
    if (m_state < 0 || m_state >= kShrinkStepCount) return;
    const ShrinkStep& step = kShrinkSteps[m_state];
    // A crater restored in state 0 with 5000 ticks left takes scales 0.8, 0.6 and 0.4 on three
    // calls, then waits for 3600.
    if (m_timer > step.timer) return;
    setState(m_state + 1);
    if (step.scale > 0.f && m_craterSprite) m_craterSprite->setScale(step.scale);
}

void cNuclearHole::setState(int state) {
    m_state = state;
}
