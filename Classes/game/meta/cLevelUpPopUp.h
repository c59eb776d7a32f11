#pragma once
#include "core/cState.h"
#include "engine/geometry.h"
#include "engine/ref.h"
#include "game/actors/cPlant.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

// A small popup over a plant on the lawn with two buttons: upgrade the plant
// for coins ("btnLevelUp", its price in "lbCost") or remove it ("btnDelete").
// Each acts on its second touch; the first only arms it, and its picture asks
// to confirm. Every entry disarms both. An upgrade is not offered (the button
// shows a lock and no price) for a plant already upgraded or of type 5.
//
// An armed upgrade with too few coins opens the level's coin shop instead;
// either way the popup then hides. The level that shows the popup gives it
// the two services it needs of the level with setLevel.
class cLevelUpPopUp : public cState {
  public:
    static constexpr const char* LAYOUT = "dlgLevelUp.ExportJson";
    static constexpr const char* IMAGE_UPGRADE = "levelup/upgrade_icon.png";
    static constexpr const char* IMAGE_DELETE = "levelup/upgrade_shovel.png";
    static constexpr const char* IMAGE_CONFIRM = "levelup/upgrade_confirm.png";
    static constexpr const char* IMAGE_LOCK = "lock.png";  // a plain file
    // Never offered an upgrade: the kind that has none.
    static constexpr int PLANT_TYPE_WITHOUT_UPGRADE = 5;
    static inline const engine::Vec2 OFFSET_FROM_PLANT{-5.f, 15.f};

    // What the popup asks of the level it stands on.
    class Level {
      public:
        virtual ~Level() = default;
        virtual void showCoinShop() = 0;
        // The coin counter runs from `from` by `delta`.
        virtual void showAddCoinAnim(int from, int delta) = 0;
    };

    static cLevelUpPopUp* create();
    ~cLevelUpPopUp() override;

    bool init() override;
    void setLevel(Level* level) { m_level = level; }

    // Over the plant's body, added to parent, priced and locked for that plant.
    void show(engine::Node* parent, cPlant* plant);

    void onEnter() override;
    void onExit() override;
    void touchEvent(engine::Widget* sender, engine::TouchEventType type) override;

    void onTouchPressed(engine::Vec2 position);
    void onTouchRelease(engine::Vec2 position);
    bool isEnded(engine::Vec2 position) const { return m_isPressed && position == m_pressPosition; }

    int getPrice() const { return m_price; }
    bool isLocked() const { return m_isLocked; }
    bool isLevelUpArmed() const { return m_isLevelUpArmed; }
    bool isDeleteArmed() const { return m_isDeleteArmed; }
    engine::Button* getLevelUpButton() const { return m_btnLevelUp; }
    engine::Button* getDeleteButton() const { return m_btnDelete; }

  private:
    using cState::init;
    void showLevelUpImage();
    void upgrade();

    int m_price = 0;
    bool m_isLocked = false;
    bool m_isTouching = false;  // a button is held down
    bool m_isPressed = false;
    engine::Vec2 m_pressPosition;
    // Held while the popup is up, so a plant the level removes meanwhile is
    // still there to touch; let go when the popup leaves the screen.
    engine::RefPtr<cPlant> m_plant;
    engine::Button* m_btnDelete = nullptr;   // part of the layout
    engine::Button* m_btnLevelUp = nullptr;  // part of the layout
    bool m_isLevelUpArmed = false;
    bool m_isDeleteArmed = false;
    Level* m_level = nullptr;
};
