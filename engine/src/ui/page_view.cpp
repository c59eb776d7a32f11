/*
 * Lays out pages of equal size side by side in the scroll view's inner container and settles on
 * one of them after a drag. pages_ holds the order while the container's children are the nodes
 * themselves; relayout drops entries that have left the container, then sizes and places the rest.
 * Page i is in view at an offset of -i times the view width, and current_ is turned into an offset
 * by that formula.
 */
#include "engine/ui/page_view.h"

#include <algorithm>

#include "engine/log.h"

namespace engine {

PageView::PageView() : ScrollView(WidgetKind::PageView) {
    setDirection(Direction::Horizontal);
}

PageView* PageView::create() {
    return makeAutoreleased<PageView>();
}

Widget* PageView::createCloneInstance() const {
    return create();
}

void PageView::copyChildrenFrom(const Widget& other) {
    auto* o = dynamic_cast<const PageView*>(&other);
    if (!o) return ScrollView::copyChildrenFrom(other);
    for (Widget* p : o->pages_) addPage(p->clone());
    setCurrentPageIndex(o->current_);
}

void PageView::addPage(Widget* page) {
    insertPage(page, pages_.size());
}

void PageView::insertPage(Widget* page, std::size_t index) {
    if (!page) return;
    if (page->parent()) {
        Log::error("ui", "PageView::insertPage: the page already has a parent; refused");
        return;
    }
    addContent(page);
    // A page that did not end up in the inner container is not listed, as relayout would drop it
    // again.
    if (page->parent() != innerContainer()) return;
    pages_.insert(pages_.begin() + static_cast<std::ptrdiff_t>(std::min(index, pages_.size())), page);
    relayout();
}

void PageView::removePage(std::size_t index) {
    if (index >= pages_.size()) return;
    Widget* p = pages_[index];
    // The entry goes before the node is removed, because removal may free the page and relayout
    // reads every listed pointer.
    pages_.erase(pages_.begin() + static_cast<std::ptrdiff_t>(index));
    p->removeFromParent(true);
    relayout();
}

void PageView::removeAllPages() {
    std::vector<Widget*> old;
    old.swap(pages_);
    for (Widget* p : old) p->removeFromParent(true);
    relayout();
}

int PageView::clampIndex(int index) const {
    if (pages_.empty()) return 0;
    return std::clamp(index, 0, static_cast<int>(pages_.size()) - 1);
}

void PageView::setCurrentPageIndex(int index) {
    current_ = clampIndex(index);
    setScrollOffset(Vec2(-current_ * size().width, 0.f));
}

void PageView::scrollToPage(int index, float seconds) {
    current_ = clampIndex(index);
    startAutoScroll(Vec2(-current_ * size().width, 0.f), seconds);
}

void PageView::onSizeChanged() {
    ScrollView::onSizeChanged();
    relayout();
}

void PageView::relayout() {
    pages_.erase(std::remove_if(pages_.begin(), pages_.end(),
                                [this](Widget* w) { return w->parent() != innerContainer(); }),
                 pages_.end());
    Size view = size();
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        Widget* p = pages_[i];
        p->setContentSize(view);
        Rect box = p->boundingBox();
        // Places the page by its bounding box, so anchor and scale do not move it out of its slot:
        // with position 0 and a box starting at -50, the shift is 50 and the left edge lands on
        // the slot.
        Vec2 shift = p->position() - box.origin;
        p->setPosition(Vec2(view.width * static_cast<float>(i), 0.f) + shift);
    }
    setInnerSize(Size(view.width * static_cast<float>(std::max<std::size_t>(pages_.size(), 1)), view.height));
    // setInnerSize has just jumped to the left end, so the current page's offset is put back here.
    // The index is clamped first, as pages may have gone.
    current_ = clampIndex(current_);
    setScrollOffset(Vec2(-current_ * view.width, 0.f));
}

void PageView::onDragEnded() {
    const float w = size().width;
    int target = current_;
    if (w > 0.f) {
        // On page 1 of a view 300 wide the resting offset is -300; an offset of -420 gives moved =
        // -120, which turns forward if kTurnShare is below 0.4.
        float moved = scrollOffset().x + current_ * w;  // > 0: dragged right, towards the previous page
        if (moved < -w * kTurnShare)
            target = current_ + 1;
        else if (moved > w * kTurnShare)
            target = current_ - 1;
    }
    target = clampIndex(target);
    // Must be compared before scrollToPage overwrites current_. A drag beyond the first or last
    // page clamps to the same index, so it eases back without an event.
    const bool turned = target != current_;
    scrollToPage(target);
    if (turned) fireEvent(kPageTurned);
}

}  // namespace engine
