/*
 * Builds a fog patch whose sprite slides in from the right to its cell's centre and then swells
 * and shrinks without end. The constructor starts the slide, whose last step calls startPulse();
 * from then on the sprite's own actions drive it.
 */
#include "game/actors/cFog.h"

#include <cstdio>

#include "engine/actions.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "game/actors/LawnArmature.h"
#include "game/actors/LawnBoard.h"

namespace {
constexpr const char* kTag = "cFog";
constexpr int kLooks = 3;  // "Fog_0.png" .. "Fog_2.png"
}  // namespace

cFog* cFog::create(int row, int col) {
    if (!isCellOnBoard(row, col)) {
        engine::Log::error(kTag, "no fog on (row %d, column %d), off the board", row, col);
        return nullptr;
    }
    auto* fog = new cFog(row, col);
    fog->autorelease();
    return fog;
}

cFog::cFog(int row, int col) : m_col(col), m_row(row) {
    // The column gives x and the row gives y, so they go in the reverse of the parameter order.
    const engine::Vec2 centre = cellCentre(engine::Vec2(static_cast<float>(col), static_cast<float>(row)));
    m_x = centre.x;
    m_y = centre.y;
    int look = static_cast<int>(lawnRandom() * kLooks);
    // Truncation gives 0 to 2, but a draw of exactly 1 would give 3, which has no frame.
    if (look >= kLooks) look = kLooks - 1;
    char frame[32];
    std::snprintf(frame, sizeof frame, "Fog_%d.png", look);
    m_sprite = engine::Sprite::createWithFrameName(frame);
    m_sprite->setAnchor(engine::Vec2(0.5f, 0.5f));
    m_sprite->setPosition(m_x + DRIFT, m_y);
    m_sprite->run(engine::Sequence::create(engine::MoveTo::create(DRIFT_SECONDS, engine::Vec2(m_x, m_y)),
                                           engine::CallFunc::create([this] { startPulse(); })));
}

cFog::~cFog() {
    // Its drift calls back into this patch.
    if (m_sprite) m_sprite->stopAllActions();
}

// One cycle takes 4 seconds: 2 up to 1.1 and 2 back to 1.
void cFog::startPulse() {
    m_sprite->run(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(PULSE_SECONDS, PULSE_SCALE), engine::ScaleTo::create(PULSE_SECONDS, 1.f))));
}
