#pragma once
#include <functional>

#include "core/cState.h"
#include "engine/ref.h"

namespace engine {
class Armature;
}

// The laboratory, a dialog of the main menu: the player turns the eyes,
// brains and hearts zombies drop (m_raw_items_number) into items or coins.
// It shows the three counts and eight recipes, each with an exchange button
// that shows only while the player can pay for it. The exchanges change the
// counts in memory only; the owner saves them when the laboratory closes
// (saveExchanges), so a kill while it is open loses every exchange of the
// visit together, never half of one.
class cLaboratory : public cState {
  public:
    static constexpr const char* LAYOUT = "dlgLaboratory.ExportJson";
    // The codes the handle hears.
    enum Code { CODE_CLOSE = 0, CODE_TUTORIALS = 2 };
    static constexpr int RECIPE_COUNT = 8;
    // A recipe's gain when it is coins rather than an item.
    static constexpr int GAIN_COINS = -1;

    struct Recipe {
        const char* panel;  // the layout's panel holding its "btnExchange"
        int cost[3];        // eye, brain, heart
        int item;           // the stock index it gives one of, or GAIN_COINS
        int coins;          // the coins it gives (GAIN_COINS only)
        const char* label;  // the analytics label
        const char* icon;   // the widget that bounces when it is made
    };
    static const Recipe RECIPES[RECIPE_COUNT];

    using Handle = std::function<void(int code)>;

    static cLaboratory* create();
    bool init() override;
    void onEnter() override;
    void touchEvent(engine::Widget* sender, engine::TouchEventType type) override;

    void setHandle(Handle handle) { m_handle = std::move(handle); }
    // The three counts and which exchange buttons show.
    void loadRawItem();
    // Every count of the raw items is at least the recipe's cost.
    static bool isAffordable(const Recipe& recipe);
    // Writes what the exchanges changed (items, raw items, coins); the owner
    // calls it when the laboratory closes. All of it commits at the end of the frame.
    static void saveExchanges();

    engine::Armature* effectArmature() const { return m_effect.get(); }

  private:
    void exchange(const Recipe& recipe);

    Handle m_handle;
    engine::Widget* m_lbCurrentEye = nullptr;
    engine::Widget* m_lbCurrentBrain = nullptr;
    engine::Widget* m_lbCurrentHeart = nullptr;
    engine::RefPtr<engine::Armature> m_effect;
};
