#include "game/actors/cRawItem.h"

#include <climits>

#include "core/GameStates.h"
#include "core/SoundTables.h"
#include "core/cSoundManagement.h"
#include "engine/actions.h"
#include "engine/anim/armature.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/ui/timeline_manager.h"
#include "game/actors/BoardServices.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/LawnArmature.h"
#include "game/actors/Pickup.h"

namespace {

constexpr const char* kTag = "cRawItem";
constexpr int kAnimRawItem = 29;  // "animLaboratory_brain_item"
constexpr const char* kBattleLayout = "uiGamePlay_1.ExportJson";
constexpr const char* kShowCounters = "showLab";

struct Kind {
    const char* image;  // a frame of the skeleton's sheet
    int movement;
};
// Indexed by item type, so the rows must keep the order of RawItemType. The movement numbers
// follow the skeleton's own order, which differs.
constexpr Kind kKinds[NUM_RAW_ITEMS] = {
    {"Laboratory_itmes/Eyes/Eyes.png", 1},
    {"Laboratory_itmes/Brain/Brain.png", 0},
    {"Laboratory_itmes/Heart/Heart.png", 2},
};
constexpr float kCounterX0 = 280.f, kCounterStep = 110.f, kCounterY = 41.f;
constexpr float kImageOffsetX = 20.f;
constexpr float kJumpLandingDrop = 20.f;

int validType(int type) {
    if (type >= 0 && type < NUM_RAW_ITEMS) return type;
    engine::Log::error(kTag, "raw item type %d is outside 0..%d; an eye instead", type, NUM_RAW_ITEMS - 1);
    return RAW_ITEM_EYE;
}

}  // namespace

cRawItem* cRawItem::create(int type, int x, int y) {
    auto* item = new cRawItem(validType(type), x, y);
    item->autorelease();
    return item;
}

int cRawItem::drawType(int zombieType) {
    if (zombieType < 0 || zombieType >= NUM_ZOMBIE_TYPES) {
        engine::Log::error(kTag, "zombie type %d is outside 0..%d; no raw item", zombieType,
                           NUM_ZOMBIE_TYPES - 1);
        return -1;
    }
    // One roll is compared with running sums, so a row's chances share a single draw. For the row
    // {0, 3, 3}, a roll of 2 gives a brain, 4 gives a heart, and 6 or more gives nothing.
    const int roll = static_cast<int>(lawnRandom() * 100);
    int sum = 0;
    for (int kind = 0; kind < NUM_RAW_ITEMS; ++kind) {
        sum += RAW_ITEM_DEFINES::RANDOM_RAW_ITEM[zombieType][kind];
        if (roll < sum) return kind;
    }
    return -1;
}

// Counters stand in type order, 110 apart: x is 280, 390 and 500 for types 0, 1 and 2. The type is
// not checked here.
engine::Vec2 cRawItem::counterOf(int type) {
    return engine::Vec2(kCounterX0 + kCounterStep * static_cast<float>(type), kCounterY);
}

cRawItem::cRawItem(int type, int x, int y) : m_type(type) {
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    m_armature = createLawnArmature(kAnimRawItem);
    m_armature->setVisible(false);
    m_armature->animation().playByIndex(kKinds[type].movement);
    addChild(m_armature.get());
    // The skeleton's sheet holds the pictures, so it is registered first.
    m_itemSprite = engine::Sprite::createWithFrameName(kKinds[type].image);
    m_itemSprite->setPosition(fx + kImageOffsetX, fy);
    addChild(m_itemSprite.get());

    const float r1 = lawnRandomMinus1To1();
    const float r2 = lawnRandomMinus1To1();
    const float r3 = lawnRandomMinus1To1();
    // The casts cut the landing point to whole units. Dropped at (300, 200) with r1 and r2 both
    // 0.5, the item lands at (325, 215).
    const engine::Vec2 landing(static_cast<float>(static_cast<int>(fx + r1 * 50)),
                               static_cast<float>(static_cast<int>(fy + kJumpLandingDrop - r2 * 10)));
    const float height = static_cast<float>(static_cast<int>(70 + r3 * 10));
    // A speed of zero or less counts as 1, which keeps the division below valid.
    const float speed = static_cast<float>(m_game_speed > 0 ? m_game_speed : 1);
    m_itemSprite->run(
        engine::Sequence::create(engine::JumpTo::create(JUMP_SECONDS / speed, landing, height, 1),
                                 engine::CallFunc::create([this] { playAnimRawItem(); })));
    // The touch box is at the landing point from the start.
    m_armature->setPosition(landing);
    // This timer runs on the still hidden skeleton, so the time spent jumping counts towards the
    // item's life.
    m_armature->run(pickupFadeOut([this] { onFinishAutoRemove(); }));
}

cRawItem::~cRawItem() {
    // Their actions call back into this item.
    if (m_armature) m_armature->stopAllActions();
    if (m_itemSprite) m_itemSprite->stopAllActions();
}

bool cRawItem::touchIt(engine::Vec2 point) {
    // Refuses a second touch during the flight, which would start another flight and count the
    // item twice. An item still in its jump is already in STATE_LYING and can be collected.
    if (m_state != STATE_LYING) return false;
    if (!isInPickupBox(m_armature->position(), point)) return false;
    moveToEat();
    return true;
}

void cRawItem::moveToEat() {
    m_state = STATE_FLYING;
    m_armature->setVisible(false);
    // Both stops matter: the expiry timer would finish the item in mid-flight, and the end of the
    // jump would hide the flying picture.
    m_armature->stopAllActions();
    m_itemSprite->stopAllActions();
    m_itemSprite->setVisible(true);
    cSoundManagement::GetInstance()->playSoundMulti(SOUND_MONEY, SOUND_MONEY_TURNS);
    m_itemSprite->run(engine::ScaleTo::create(FLIGHT_SCALE_SECONDS, FLIGHT_SCALE));
    m_itemSprite->run(pickupFlight(
        PICKUP_FLIGHT_SECONDS, counterOf(m_type), [this] { onFinishCoinIncrease(); },
        [this] { onFinishMoveEat(); }));
    engine::TimelineManager& timelines = engine::TimelineManager::instance();
    // A timeline that is already playing is left to run, so items collected close together do not
    // restart it.
    if (!timelines.isPlaying(kBattleLayout, kShowCounters)) timelines.play(kBattleLayout, kShowCounters);
}

void cRawItem::playAnimRawItem() {
    m_itemSprite->setVisible(false);
    m_armature->setVisible(true);
}

void cRawItem::onFinishAutoRemove() {
    m_state = STATE_FINISHED;
}

void cRawItem::onFinishCoinIncrease() {
    // Only a level counts what arrives.
    if (currentState != STATE_GAME_PLAY && currentState != STATE_ENDLESS) return;
    cSoundManagement::GetInstance()->playSound(SOUND_COIN_ADD);
    if (m_raw_items_number[m_type] < INT_MAX) m_raw_items_number[m_type] += 1;
    if (BoardServices* board = BoardServices::current()) {
        board->updateNumberRawItem();
        board->keepRawItemsShown(HIDE_PANEL_FRAMES);
    }
    m_isEatRawItem = true;
    RMS_Save(RMS_EAT_RAW_ITEM);
    RMS_Save(RMS_RAW_ITEMS);
}

void cRawItem::onFinishMoveEat() {
    m_state = STATE_FINISHED;
}
