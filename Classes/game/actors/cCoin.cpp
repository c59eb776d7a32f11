#include "game/actors/cCoin.h"

#include <string>

#include "core/GameHelpers.h"
#include "core/GameStates.h"
#include "core/SoundTables.h"
#include "core/cSoundManagement.h"
#include "engine/actions.h"
#include "engine/anim/armature.h"
#include "engine/bitmap_label.h"
#include "game/actors/BoardServices.h"
#include "game/actors/LawnArmature.h"
#include "game/actors/Pickup.h"

namespace {
constexpr int kAnimCoin = 16;  // "animCarTransformCoin"
constexpr const char* kFont = "publish/fonts/victoria_normal.fnt";
constexpr float kLabelFadeSeconds = 0.2f;
constexpr float kLabelRise = 50.f;
const engine::Color3 kLabelColor(255, 255, 0);

// Chooses between the two coin counters: play and endless use the level's, every other state falls
// through to the puzzle's.
bool inLevel() {
    return currentState == STATE_GAME_PLAY || currentState == STATE_ENDLESS;
}
}  // namespace

cCoin* cCoin::create(int value, int x, int y) {
    auto* coin = new cCoin(value, x, y);
    coin->autorelease();
    return coin;
}

cCoin::cCoin(int value, int x, int y) : m_value(value) {
    m_armature = createLawnArmature(kAnimCoin);
    m_armature->setPosition(static_cast<float>(x), static_cast<float>(y));
    m_armature->animation().playByIndex(0);
    addChild(m_armature.get());
    m_label = engine::BitmapLabel::create("", kFont);
    m_label->setAnchor(engine::Vec2(0.5f, 0.5f));
    addChild(m_label.get());
    startFadeOutTimer();
}

cCoin::~cCoin() {
    // Their actions call back into this coin.
    if (m_armature) m_armature->stopAllActions();
    if (m_label) m_label->stopAllActions();
}

void cCoin::reset(int value, int x, int y) {
    m_value = value;
    m_state = STATE_LYING;
    m_armature->setVisible(true);
    m_armature->setPosition(static_cast<float>(x), static_cast<float>(y));
    m_armature->animation().playByIndex(0);
    // The fade-out can leave the armature transparent, so a reused coin needs its full opacity
    // back.
    m_armature->setOpacity(255);
    // The old actions go before startFadeOutTimer() runs; stopped after it, they would take the
    // new timer with them.
    m_armature->stopAllActions();
    // finish() hides the label without stopping its actions, so an old rise may still be running
    // when the coin is reused.
    m_label->stopAllActions();
    startFadeOutTimer();
}

void cCoin::startFadeOutTimer() {
    m_armature->run(pickupFadeOut([this] { onFinishAutoRemove(); }));
}

bool cCoin::touchIt(engine::Vec2 point) {
    // A coin already flying or finished is not collected twice.
    if (m_state != STATE_LYING) return false;
    if (!isInPickupBox(m_armature->position(), point)) return false;
    moveToEat();
    return true;
}

// The state is not tested here but in touchIt(), so a direct caller must make sure the coin is
// still lying.
void cCoin::moveToEat() {
    m_state = STATE_FLYING;
    cSoundManagement::GetInstance()->playSoundMulti(SOUND_MONEY, SOUND_MONEY_TURNS);
    const engine::Vec2 counter = inLevel() ? engine::Vec2(LEVEL_COUNTER_X, LEVEL_COUNTER_Y)
                                           : engine::Vec2(PUZZLE_COUNTER_X, PUZZLE_COUNTER_Y);
    // The fade-out timer goes first: a coin collected in the last moments of
    // its life would otherwise be hidden and handed out again in mid-flight,
    // and its value lost.
    m_armature->stopAllActions();
    m_armature->run(pickupFlight(
        PICKUP_FLIGHT_SECONDS, counter, [this] { onFinishCoinIncrease(); }, [this] { onFinishMoveEat(); }));

    const engine::Vec2 at = m_armature->position();
    m_label->stopAllActions();
    m_label->setVisible(true);
    m_label->setString("+" + std::to_string(m_value));
    m_label->setColor(kLabelColor);
    m_label->setPosition(at);
    m_label->setOpacity(0);
    // For a coin worth 50 at (200, 100), "+50" fades in there over 0.2 seconds, then climbs
    // towards (200, 150) while the coin flies, and fades out last.
    m_label->run(engine::Sequence::create(
        engine::FadeTo::create(kLabelFadeSeconds, 255),
        engine::MoveTo::create(PICKUP_FLIGHT_SECONDS, at + engine::Vec2(0, kLabelRise)),
        engine::FadeTo::create(kLabelFadeSeconds, 0)));
}

void cCoin::onFinishCoinIncrease() {
    cSoundManagement::GetInstance()->playSound(SOUND_COIN_ADD);
    changeCurrentCoin(m_value);
    BoardServices* board = BoardServices::current();
    showAnimChangingCoin(board ? board->getCoinLabel() : nullptr, 0.5);
}

void cCoin::finish() {
    m_state = STATE_FINISHED;
    m_label->setVisible(false);
    m_armature->setVisible(false);
    m_armature->stopAllActions();
}

void cCoin::onFinishAutoRemove() {
    finish();
}

void cCoin::onFinishMoveEat() {
    finish();
}
