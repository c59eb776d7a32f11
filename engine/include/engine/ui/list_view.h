#pragma once
// A scroll view that lines its items up in one column (vertical) or one row
// (horizontal), first item at the top or left, with a margin between items
// and a gravity across the direction. The inner container grows to fit them.
// A tap on an item (a touch that ends without scrolling) selects it and
// reports kItemSelected (0).

#include <vector>

#include "engine/ui/scroll_view.h"

namespace engine {

class ListView : public ScrollView {
  public:
    enum Event { kItemSelected = 0 };
    // Across the direction: left/top, centre, right/bottom.
    enum class Gravity { Start, Center, End };

    ListView();
    static ListView* create();

    void pushBackItem(Widget* item);
    // Index past the end appends.
    void insertItem(Widget* item, std::size_t index);
    void removeItem(std::size_t index);
    void removeLastItem();
    void removeAllItems();
    const std::vector<Widget*>& items() const { return items_; }
    Widget* item(std::size_t index) const { return index < items_.size() ? items_[index] : nullptr; }
    std::size_t itemCount() const { return items_.size(); }
    // -1 when not an item of this list.
    int indexOf(const Widget* item) const;

    void setItemsMargin(float margin);
    float itemsMargin() const { return margin_; }
    void setGravity(Gravity g);
    Gravity gravity() const { return gravity_; }

    // -1 until an item is tapped.
    int selectedIndex() const { return selected_; }

    // Lays the items out again (after their sizes changed).
    void refreshView();

  protected:
    Widget* createCloneInstance() const override;
    void copyPropertiesFrom(const Widget& other) override;
    void copyChildrenFrom(const Widget& other) override;
    void onSizeChanged() override;
    void onTouchEnded(const Touch& t) override;
    bool interceptChildTouch(TouchPhase phase, Widget* sender, const Touch& t) override;

  private:
    void select(int index);

    std::vector<Widget*> items_;  // held by the inner container
    float margin_ = 0.f;
    Gravity gravity_ = Gravity::Center;
    int selected_ = -1;
    bool laying_ = false;
};

}  // namespace engine
