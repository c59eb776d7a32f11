#pragma once
// Pages side by side, one view wide each, shown one at a time. A swipe of
// more than kTurnShare of the width turns to the next or previous page and
// reports kPageTurned (0); a shorter one springs back. Changing the page from
// code reports nothing.

#include <vector>

#include "engine/ui/scroll_view.h"

namespace engine {

class PageView : public ScrollView {
  public:
    enum Event { kPageTurned = 0 };
    static constexpr float kTurnShare = 0.15f;
    static constexpr float kTurnSeconds = 0.3f;

    PageView();
    static PageView* create();

    // Each page is sized to the view.
    void addPage(Widget* page);
    void insertPage(Widget* page, std::size_t index);
    void removePage(std::size_t index);
    void removeAllPages();
    const std::vector<Widget*>& pages() const { return pages_; }
    Widget* page(std::size_t index) const { return index < pages_.size() ? pages_[index] : nullptr; }
    std::size_t pageCount() const { return pages_.size(); }

    int currentPageIndex() const { return current_; }
    // At once.
    void setCurrentPageIndex(int index);
    // Eases there; currentPageIndex() is the new page at once.
    void scrollToPage(int index, float seconds = kTurnSeconds);

  protected:
    Widget* createCloneInstance() const override;
    void copyChildrenFrom(const Widget& other) override;
    void onSizeChanged() override;
    void onDragEnded() override;

  private:
    void relayout();
    int clampIndex(int index) const;

    std::vector<Widget*> pages_;  // held by the inner container
    int current_ = 0;
};

}  // namespace engine
