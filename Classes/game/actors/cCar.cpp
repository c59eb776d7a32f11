#include "game/actors/cCar.h"

#include <cmath>

#include "core/GameHelpers.h"
#include "core/GameStates.h"
#include "core/SaveStore.h"
#include "core/SoundTables.h"
#include "core/cSoundManagement.h"
#include "engine/actions.h"
#include "engine/anim/armature.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/timeline_manager.h"
#include "game/actors/BoardServices.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/LawnArmature.h"
#include "game/actors/LawnBoard.h"

namespace {

constexpr const char* kTag = "cCar";
constexpr int kAnimCar = 15;   // "animCar"
constexpr int kAnimCoin = 16;  // "animCarTransformCoin"
constexpr int kMoveRunning = 1;
constexpr int kMoveArriving = 2;
constexpr const char* kButtonImage = "btnAdd.png";
constexpr const char* kButtonPressedImage = "btnAdd_press.png";
constexpr const char* kHighlightImage = "highlight_yellow.png";
constexpr const char* kBattleLayout = "uiGamePlay_1.ExportJson";
constexpr const char* kAddCoinTimeline = "addCoin";
// Parks the button off the screen until reset() gives it a place; the constructor skips reset()
// for a lane left without a car.
constexpr float kHiddenAway = -200.f;
const engine::Vec2 kHighlightStart(282.f, 450.f);
constexpr float kPulseSeconds = 0.5f;
constexpr float kPulseSmall = 0.8f;
// The car stands left of column 0, a little below the lane's centre; its button above it.
constexpr float kCarX = CELL_X0 - CELL_WIDTH;
constexpr float kCarDrop = 10.f;
constexpr float kButtonRise = 10.f;
// Float steps of 0.05 do not land on 1.5 exactly; this keeps the last step of a
// braking from going below the floor.
constexpr float kBrakeTolerance = 1e-4f;

float laneY(int lane) {
    return cellCentre(engine::Vec2(0.f, static_cast<float>(lane))).y;
}

// The tutorial levels leave lanes without a car: level 1 keeps lane 2 only,
// levels 2 and 3 leave out lanes 0 and 4.
bool isLaneLeftOut(int lane) {
    // Outside the battle state the level number is ignored and no lane is left out.
    if (currentState != STATE_GAME_PLAY) return false;
    if (m_level == 1) return lane != 2;
    if (m_level == 2 || m_level == 3) return lane == 0 || lane == NUM_LANES - 1;
    return false;
}

}  // namespace

cCar* cCar::create(int lane) {
    if (!isLaneOnBoard(lane)) {
        engine::Log::error(kTag, "no car for lane %d, outside 0..%d", lane, NUM_LANES - 1);
        return nullptr;
    }
    // Autoreleased: the caller must retain the car or add it to a node to keep it.
    auto* car = new cCar(lane);
    car->autorelease();
    return car;
}

cCar::cCar(int lane) : m_lane(lane) {
    m_armature = createLawnArmature(kAnimCar);

    m_highlight = engine::Sprite::create(kHighlightImage);
    m_highlight->setAnchor(engine::Vec2(0.5f, 0.5f));
    m_highlight->setPosition(kHighlightStart);
    m_highlight->setVisible(false);
    // Half a second up to full size and half a second down to 0.8, so one pulse a second. It runs
    // whether or not the highlight is visible.
    m_highlight->run(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(kPulseSeconds, 1.f), engine::ScaleTo::create(kPulseSeconds, kPulseSmall))));

    m_addButton = engine::Button::create(kButtonImage, kButtonPressedImage);
    m_addButton->setPosition(kHiddenAway, kHiddenAway);
    m_addButton->setTouchEnabled(true);

    if (isLaneLeftOut(lane)) {
        // STATE_GONE shows the add button, so the button has to be hidden after this call, not
        // before.
        setState(STATE_GONE);
        m_armature->setVisible(false);
        m_addButton->setVisible(false);
    }
    // Visibility serves as the flag here: the armature is still visible only if the lane was not
    // left out above.
    if (m_armature->isVisible()) reset();
    addChild(m_armature.get());
}

cCar::~cCar() {
    // Their actions call back into this car.
    stopAllActions();
    if (m_coinAnimation) m_coinAnimation->stopAllActions();
    // The pulse would keep a highlight the level never showed alive for good.
    if (m_highlight) m_highlight->stopAllActions();
}

void cCar::onExit() {
    engine::Layer::onExit();
    // A coin still in flight goes with the layer, and the member is cleared so that nothing later
    // finds it.
    if (m_coinAnimation) {
        m_coinAnimation->removeFromParent();
        m_coinAnimation.reset();
    }
}

void cCar::reset() {
    const float y = laneY(m_lane);
    m_armature->setPosition(kCarX, y - kCarDrop);
    m_addButton->setPosition(kCarX, y + kButtonRise);
    m_highlight->setPosition(kCarX, y + kButtonRise);
    // Everything is hidden before the state is chosen, because STATE_GONE shows the button again
    // and STATE_STAND shows the car only after its delay.
    m_armature->setVisible(false);
    m_addButton->setVisible(false);
    m_highlight->setVisible(false);
    m_velocity = engine::Vec2(SPEED, 0.f);
    m_isBraking = false;
    setState(getSlotCar(m_lane) ? STATE_STAND : STATE_GONE);
}

void cCar::setState(int state) {
    m_state = state;
    // Staggers the lanes: lane 0 acts without a wait, lane 3 after three times LANE_DELAY_SECONDS.
    const float delay = LANE_DELAY_SECONDS * static_cast<float>(m_lane);
    switch (state) {
        case STATE_STAND:
            run(engine::Sequence::create(engine::DelayTime::create(delay),
                                         engine::CallFunc::create([this] { showAnimCar(); })));
            break;
        case STATE_RUNNING:
            // The slot is given up as the run starts, not when it ends, so a game closed while the
            // car is driving saves it as spent.
            setSlotCar(m_lane, false);
            RMS_Save(RMS_CAR_SLOTS);
            // A car started before its arrival showed it is seen running.
            m_armature->setVisible(true);
            m_armature->animation().playByIndex(kMoveRunning);
            cSoundManagement::GetInstance()->playSound(SOUND_CLEANER);
            break;
        case STATE_GONE:
            m_armature->setVisible(false);
            if (!(m_coinAnimation && m_coinAnimation->isVisible())) m_addButton->setVisible(true);
            break;
        case STATE_TO_COINS:
            run(engine::Sequence::create(engine::DelayTime::create(delay),
                                         engine::CallFunc::create([this] { showTransformCar(); })));
            break;
        default:
            break;
    }
}

void cCar::showAnimCar() {
    // Only a car still waiting for its arrival arrives.
    if (m_state != STATE_STAND) return;
    cSoundManagement::GetInstance()->playSound(SOUND_LAWN_MOWER);
    m_armature->setVisible(true);
    m_armature->animation().playByIndex(kMoveArriving);
}

void cCar::update() {
    if (m_state == STATE_RUNNING) {
        if (m_armature->positionX() > GONE_X) {
            setState(STATE_GONE);
            setSlotCar(m_lane, false);
            RMS_Save(RMS_CAR_SLOTS);
            // A level already won may have been waiting for this car to leave.
            showWinDialogIfLastCar();
        }
        if (m_isBraking) {
            // Braking takes one extra update to finish: a speed of 1.55 drops by 0.05 to about
            // 1.5, and the next update sets it to exactly the floor and lets the climb begin.
            if (m_velocity.x <= BRAKE_FLOOR + kBrakeTolerance) {
                m_velocity.x = BRAKE_FLOOR;
                m_isBraking = false;
            } else {
                m_velocity.x -= BRAKE_STEP;
            }
        } else if (m_velocity.length() < SPEED) {
            // The test comes before the step, so the speed can end above SPEED by less than one
            // CLIMB_STEP.
            m_velocity.x += CLIMB_STEP;
        }
        // Game speed scales the distance covered but not the braking and climbing steps, so at a
        // higher game speed the car travels farther while it recovers.
        m_armature->setPosition(m_armature->position() + m_velocity * static_cast<float>(m_game_speed));
    } else if (m_state == STATE_GONE && m_addButton->isVisible()) {
        bool enemyNear = false;
        // Looks at the first WATCHED_COLUMNS columns, counted from column 0 beside the car, for a
        // zombie or a balloon.
        for (int col = 0; col < WATCHED_COLUMNS; ++col)
            enemyNear = enemyNear || m_enemy_in_lane.get(m_lane, col) || m_balloon_in_lane.get(m_lane, col);
        m_highlight->setVisible(enemyNear);
    }
}

void cCar::resetSpeed() {
    // Only raises the flag; update() does the slowing. A call during the climb starts braking
    // again from the speed reached so far.
    m_isBraking = true;
}

int cCar::getPosX() const {
    // The cast drops the fraction, so the range tests below compare a whole number: a front at
    // 41.9 counts as 41.
    return static_cast<int>(m_armature->positionX() + FRONT_OFFSET);
}

int cCar::getPosY() const {
    return static_cast<int>(m_armature->positionY());
}

bool cCar::isInStartWindow(float zombieX, bool hoppingZombie) const {
    const float front = static_cast<float>(getPosX());
    // A hopping zombie has no distance limit: it counts once the car's front is to the right of
    // it. Any other must still be ahead of the front, by less than START_DISTANCE; both ends are
    // excluded.
    if (hoppingZombie) return front > zombieX;
    return zombieX - START_DISTANCE < front && front < zombieX;
}

bool cCar::isInReach(float zombieX) const {
    // One-sided: a zombie the front has already passed counts too, however far behind it is.
    return static_cast<float>(getPosX()) > zombieX - HIT_DISTANCE;
}

void cCar::onTouchBegan(engine::Vec2 point) {
    if (m_addButton->isVisible() && m_addButton->hitTest(point) && m_state == STATE_GONE)
        m_addButton->loadNormalImage(kButtonPressedImage);
}

void cCar::onTouchRelease(engine::Vec2 point) {
    if (m_state == STATE_GONE) m_addButton->loadNormalImage(kButtonImage);
    if (!m_addButton->isVisible()) return;
    BoardServices* board = BoardServices::current();
    if (board && board->isConfirmBubbleTouched(point)) return;
    if (!m_addButton->hitTest(point) || m_state != STATE_GONE) return;
    if (!board) {
        engine::Log::error(kTag, "the add button of lane %d was released with no level running", m_lane);
        return;
    }
    if (!board->isEnoughItem(CAR_ITEM)) {
        board->showShopItem(CAR_ITEM);
        return;
    }
    board->usingItem(CAR_ITEM);
    setSlotCar(m_lane, true);
    // Saved at once: the item it cost is already saved, and a car paid for must
    // not be lost if the game is closed before the next save.
    RMS_Save(RMS_CAR_SLOTS);
    reset();
}

void cCar::showTransformCar() {
    // The state may have changed while the delay ran.
    if (m_state != STATE_TO_COINS) return;
    m_armature->setVisible(false);
    m_coinAnimation = createLawnArmature(kAnimCoin);
    m_coinAnimation->setPosition(kCarX, laneY(m_lane) - kCarDrop);
    addChild(m_coinAnimation.get());
    m_coinAnimation->setVisible(true);
    m_coinAnimation->animation().setMovementListener(
        [this](engine::Armature* coin, engine::MovementEventType type, const std::string&) {
            if (type != engine::MovementEventType::Complete) return;
            // The flight runs on the coin, not on the car, which is why the destructor has to stop
            // the coin's actions separately.
            coin->run(engine::Sequence::create(
                engine::MoveTo::create(COIN_FLIGHT_SECONDS, engine::Vec2(COIN_TARGET_X, COIN_TARGET_Y)),
                engine::CallFunc::create([this] { endMoveTransform(); })));
        });
    m_coinAnimation->animation().playByIndex(0);
}

void cCar::endMoveTransform() {
    cSoundManagement::GetInstance()->playSound(SOUND_COIN_ADD);
    setState(STATE_GONE);
    if (BoardServices* board = BoardServices::current()) board->setTextCoin();
    engine::TimelineManager::instance().play(kBattleLayout, kAddCoinTimeline);
    if (m_coinAnimation) {
        // Still running this callback: it goes once the action is done with it.
        engine::RefPtr<engine::Armature> coin = m_coinAnimation;
        m_coinAnimation.reset();
        coin->removeFromParent();
    }
    showWinDialogIfLastCar();
}

void cCar::showWinDialogIfLastCar() {
    if (!m_isGameEnd || m_state_endgame != 2) return;
    if (BoardServices* board = BoardServices::current()) board->showWinIfEveryCarStands();
}
