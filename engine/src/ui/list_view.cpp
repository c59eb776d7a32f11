/*
 * Lays out child widgets in a row or column inside the scroll view's inner container and keeps
 * track of the selected one. items_ holds the order, while the container holds the widgets as
 * children, so the methods that add or remove change both and then call refreshView(), which sizes
 * the container and places the items. Taps reach the selection on two paths: onTouchEnded() for
 * touches on the list and interceptChildTouch() for those that a child receives.
 */
#include "engine/ui/list_view.h"

#include <algorithm>

#include "engine/log.h"

namespace engine {

ListView::ListView() : ScrollView(WidgetKind::ListView) {}

ListView* ListView::create() {
    return makeAutoreleased<ListView>();
}

Widget* ListView::createCloneInstance() const {
    return create();
}

void ListView::copyPropertiesFrom(const Widget& other) {
    ScrollView::copyPropertiesFrom(other);
    if (auto* o = dynamic_cast<const ListView*>(&other)) {
        margin_ = o->margin_;
        gravity_ = o->gravity_;
    }
}

// Clones go in through pushBackItem() so that they land in items_ as well as in the container, in
// the same order. Copying the container's children alone would leave the new list with widgets it
// does not lay out.
void ListView::copyChildrenFrom(const Widget& other) {
    auto* o = dynamic_cast<const ListView*>(&other);
    if (!o) return ScrollView::copyChildrenFrom(other);
    for (Widget* it : o->items_) pushBackItem(it->clone());
}

void ListView::pushBackItem(Widget* item) {
    insertItem(item, items_.size());
}

// An index past the end appends: 9 in a list of three becomes 3. A null item or one that already
// has a parent is refused before anything changes.
void ListView::insertItem(Widget* item, std::size_t index) {
    if (!item) return;
    if (item->parent()) {
        Log::error("ui", "ListView::insertItem: the item already has a parent; refused");
        return;
    }
    addContent(item);
    // The item enters items_ only if it really ended up in the container; refreshView() would drop
    // it otherwise.
    if (item->parent() != innerContainer()) return;
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(std::min(index, items_.size())), item);
    refreshView();
}

void ListView::removeItem(std::size_t index) {
    if (index >= items_.size()) return;
    Widget* it = items_[index];
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    // Keeps the selection on the same item. With 4 selected, removing 2 makes it 3, removing 4
    // clears it to -1 and removing 6 leaves it.
    if (selected_ == static_cast<int>(index))
        selected_ = -1;
    else if (selected_ > static_cast<int>(index))
        --selected_;
    it->removeFromParent(true);
    refreshView();
}

void ListView::removeLastItem() {
    if (!items_.empty()) removeItem(items_.size() - 1);
}

void ListView::removeAllItems() {
    std::vector<Widget*> old;
    // Empties items_ before the widgets are detached, so code that runs during the removal sees a
    // list that is already empty.
    old.swap(items_);
    selected_ = -1;
    for (Widget* it : old) it->removeFromParent(true);
    refreshView();
}

int ListView::indexOf(const Widget* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void ListView::setItemsMargin(float margin) {
    margin_ = std::max(0.f, margin);
    refreshView();
}

void ListView::setGravity(Gravity g) {
    gravity_ = g;
    refreshView();
}

void ListView::onSizeChanged() {
    ScrollView::onSizeChanged();
    refreshView();
}

void ListView::refreshView() {
    // Resizing the container or moving items can lead back here, for example through
    // onSizeChanged(). The flag makes such a nested call return at once.
    if (laying_) return;
    laying_ = true;
    // Items removed behind our back (removeFromParent by a caller) are dropped.
    items_.erase(std::remove_if(items_.begin(), items_.end(),
                                [this](Widget* w) { return w->parent() != innerContainer(); }),
                 items_.end());
    const bool vertical = direction() != Direction::Horizontal;
    Size view = size();
    float total = 0.f;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        Rect box = items_[i]->boundingBox();
        // The margin goes between items, not around them. Three items 40 high with a margin of 10
        // give 140; the container becomes 140 high in a view of 100 and 200 in a view of 200.
        total += (vertical ? box.size.height : box.size.width) + (i ? margin_ : 0.f);
    }
    Size in = vertical ? Size(view.width, std::max(total, view.height))
                       : Size(std::max(total, view.width), view.height);
    setInnerSize(in);
    Size inner = innerSize();
    // y grows upwards, so a column starts at the top edge and moves down. With the height of 140
    // above, the lower edges land at 100, 50 and 0.
    float cursor = vertical ? inner.height : 0.f;
    const float g = gravity_ == Gravity::Start ? 0.f : gravity_ == Gravity::Center ? 0.5f : 1.f;
    for (Widget* w : items_) {
        Rect box = w->boundingBox();
        // Keeps each item's anchor out of the layout. An item 40 high anchored at its middle has a
        // shift of 20, so a corner at 100 puts its position at 120.
        Vec2 shift = w->position() - box.origin;  // from the box's corner to the item's position
        Vec2 corner;
        if (vertical) {
            cursor -= box.size.height;
            corner = Vec2((inner.width - box.size.width) * g, cursor);
            cursor -= margin_;
        } else {
            // Turned round because y points up: Start gives the full free height and so the top
            // edge, End gives 0 and the bottom.
            corner = Vec2(cursor, (inner.height - box.size.height) * (1.f - g));
            cursor += box.size.width + margin_;
        }
        w->setPosition(corner + shift);
    }
    laying_ = false;
}

// Choosing the selected item again fires the event again.
void ListView::select(int index) {
    if (index < 0) return;
    selected_ = index;
    fireEvent(kItemSelected);
}

void ListView::onTouchEnded(const Touch& t) {
    ScrollView::onTouchEnded(t);
    if (lastTouchDragged()) return;
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->isVisible() && items_[i]->hitTest(t.location)) return select(static_cast<int>(i));
}

bool ListView::interceptChildTouch(TouchPhase phase, Widget* sender, const Touch& t) {
    bool stop = ScrollView::interceptChildTouch(phase, sender, t);
    if (phase == TouchPhase::Ended && !lastTouchDragged()) {
        // The item is the sender or the ancestor of it that sits in the container.
        for (Node* n = sender; n; n = n->parent()) {
            // Climbs from the touched widget to the direct child of the container, so a tap on a
            // button inside a panel selects the panel's row. The finger must still be over the
            // sender when it lifts. The base class's answer is returned unchanged, so selecting
            // does not take the touch from the child.
            if (n->parent() == innerContainer()) {
                int i = indexOf(dynamic_cast<Widget*>(n));
                if (i >= 0 && sender->hitTest(t.location)) select(i);
                break;
            }
        }
    }
    return stop;
}

}  // namespace engine
