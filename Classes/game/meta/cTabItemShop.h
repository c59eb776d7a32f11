#pragma once
#include <functional>

#include "core/cState.h"
#include "engine/ref.h"

namespace engine {
class Armature;
class Button;
class ImageView;
}  // namespace engine

// The shop's item tab: the eight items a level uses (by stock index, as
// m_items_number counts them), a list of item buttons and a description of
// the selected one with its pack size, pack price, stock and "btnBuy". It
// only reports: a selection (the item's index) and "btnBuy" (CODE_BUY) go to
// its handler, and the shop does the buying.
class cTabItemShop : public cState {
  public:
    static constexpr const char* LAYOUT = "uiShop_Items.ExportJson";
    static constexpr int CODE_BUY = 15;
    static constexpr float DETAIL_WIDTH = 300.f;
    static constexpr float STOCK_COUNT_SECONDS = 0.5f;
    using Handler = std::function<void(cTabItemShop* panel, int code)>;

    static cTabItemShop* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    virtual void onKeyReleased(int) {}
    void touchEvent(engine::Widget* sender, engine::TouchEventType type) override;

    void setHandler(Handler handler) { m_handler = std::move(handler); }
    int getCurrentSelectedItem() const { return m_selectedItem; }
    // Selects the item, marks its button and describes it (reporting the
    // selection, as a touch would); -1 does nothing. Items 0 and 4 sit at the
    // list's right end, so the list jumps there for them.
    void scrollToItem(int item);
    // Counts the stock label from `from` to from + added.
    void updateInstockInfo(int from, int added);
    // The purchase effect.
    void playEffect();
    // Name, picture, description (or the level that unlocks it, in red, and
    // no "btnBuy"), pack size, pack price and stock of the item; an item
    // outside 0..7 is ignored.
    void showDescription(int item);
    void setNumberItem(int) {}

    engine::Armature* effectArmature() const { return m_effect.get(); }
    engine::Armature* highlightArmature() const { return m_highlight.get(); }

  private:
    void removeHighlight();

    Handler m_handler;
    engine::RefPtr<engine::Armature> m_effect;
    engine::RefPtr<engine::Armature> m_highlight;
    int m_selectedItem = 0;
    engine::ImageView* m_imgIcon = nullptr;
    engine::Widget* m_lbName = nullptr;
    engine::Widget* m_lbDetailInfo = nullptr;
    engine::Widget* m_txtCount = nullptr;
    engine::Widget* m_txtPrice = nullptr;
    engine::Widget* m_txtInstock = nullptr;
    engine::Widget* m_btnBuy = nullptr;
};
