#pragma once
#include "core/SaveStore.h"
#include "engine/node.h"
#include "engine/ref.h"
#include "game/actors/ZombieTables.h"

namespace engine {
class Armature;
class Sprite;
}  // namespace engine

// The laboratory ingredients a dying zombie may drop.
enum RawItemType { RAW_ITEM_EYE = 0, RAW_ITEM_BRAIN = 1, RAW_ITEM_HEART = 2 };

namespace RAW_ITEM_DEFINES {
// By zombie type, the percent chances of an eye, a brain and a heart.
constexpr int RANDOM_RAW_ITEM[NUM_ZOMBIE_TYPES][NUM_RAW_ITEMS] = {
    {5, 0, 0}, {5, 0, 0}, {0, 3, 3}, {0, 3, 3}, {5, 5, 5}, {3, 3, 3}, {5, 0, 5}, {5, 0, 5},
};
}  // namespace RAW_ITEM_DEFINES

// A raw item on the lawn: an eye, a brain or a heart that a dying zombie
// dropped. It jumps out as a picture, then lies as its skeleton; touched, the
// picture flies to its counter and the item is added to m_raw_items_number
// and saved. Untouched, it fades away PICKUP_LIFE_SECONDS after it appeared. It is
// driven by the engine actions it starts itself; only the drop jump is divided
// by m_game_speed. Once finished the level's removal pass takes it away.
class cRawItem : public engine::Node {
  public:
    enum State { STATE_LYING = 0, STATE_FINISHED = 1, STATE_FLYING = 2 };

    static constexpr float JUMP_SECONDS = 1.f;
    static constexpr float FLIGHT_SCALE = 0.7f;
    static constexpr float FLIGHT_SCALE_SECONDS = 0.5f;
    static constexpr int HIDE_PANEL_FRAMES = 30;  // the level hides the counters again after these

    // A raw item of that type (eye, brain, heart) dropped at (x, y). A type
    // outside 0..2 is refused with a log line and becomes an eye.
    static cRawItem* create(int type, int x, int y);
    ~cRawItem() override;

    // The kind that a zombie of that type drops, by one random draw against
    // its RANDOM_RAW_ITEM row; -1 for none (and for a type off the table).
    static int drawType(int zombieType);
    // Where the picture of that kind flies: its counter on the battle screen.
    static engine::Vec2 counterOf(int type);

    // As the coin's: collects a lying item whose touch box holds the point.
    bool touchIt(engine::Vec2 point);
    void moveToEat();
    bool isRemoved() const { return m_state == STATE_FINISHED; }

    int getState() const { return m_state; }
    int getType() const { return m_type; }
    engine::Armature* getArmature() const { return m_armature.get(); }
    engine::Sprite* getItemSprite() const { return m_itemSprite.get(); }

    // The ends of its actions.
    void playAnimRawItem();
    void onFinishAutoRemove();
    void onFinishCoinIncrease();
    void onFinishMoveEat();

  private:
    cRawItem(int type, int x, int y);

    engine::RefPtr<engine::Armature> m_armature;
    engine::RefPtr<engine::Sprite> m_itemSprite;
    int m_type;
    int m_state = STATE_LYING;
};
