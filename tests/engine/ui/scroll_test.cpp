/*
 * Drives the scrolling widgets with simulated touches and clock ticks, then checks where their
 * content ends up. A scroll offset is the container's position inside the view, so a vertical
 * range runs from view height minus container height (top shown) up to 0 (bottom shown). Touch
 * helpers take world coordinates, and a drag whose last argument is false leaves the finger down
 * for the test to lift. Animations advance with tick(), 60 ticks to a second, so an offset read
 * straight after a drag is one that no bounce has moved yet.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/list_view.h"
#include "engine/ui/page_view.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "ui_test_env.h"

using namespace engine;
using T = TouchEventType;

// Gives each test a fresh vertical view. Its offset can rest between 300 - 1300 = -1000 and 0, the
// two numbers most checks here are built on.
class ScrollTest : public UiTest {
  protected:
    void SetUp() override {
        // Must come first: it gets the scene running, and the view is added to that scene below.
        UiTest::SetUp();
        // A vertical 750x300 window at (25, 100) onto a 750x1300 container.
        view = ScrollView::create();
        view->setSize(Size(750, 300));
        view->setPosition(Vec2(25, 100));
        view->setInnerSize(Size(750, 1300));
        scene->addChild(view);
    }

    // Valid once SetUp() has run; the fixture does not delete it.
    ScrollView* view = nullptr;
};

TEST_F(ScrollTest, StartsAtTheTopAndJumpsToEitherEnd) {
    EXPECT_EQ(view->innerSize(), Size(750, 1300));
    EXPECT_EQ(view->scrollOffset(), Vec2(0, -1000)) << "the container's top shows first";
    view->jumpToBottom();
    EXPECT_EQ(view->scrollOffset(), Vec2(0, 0));
    view->jumpToTop();
    EXPECT_EQ(view->scrollOffset(), Vec2(0, -1000));
    // Both axes are clamped: x has no room at all (750 - 750 = 0), and y = 200 lies above the
    // upper bound of 0.
    view->setScrollOffset(Vec2(-50, 200));
    EXPECT_EQ(view->scrollOffset(), Vec2(0, 0)) << "clamped to the bounds";
    // A container smaller than the view is made as large as the view.
    view->setInnerSize(Size(10, 10));
    EXPECT_EQ(view->innerSize(), Size(750, 300));
}

TEST_F(ScrollTest, DragScrollsAndAnimatedScrollArrives) {
    // The finger rises 200 and the content follows one to one while inside the bounds: -1000 + 200
    // = -800.
    drag(Vec2(400, 150), Vec2(400, 350), 4);  // finger up: content moves up, towards the bottom
    EXPECT_EQ(view->scrollOffset(), Vec2(0, -800));
    EXPECT_FALSE(view->isDragging());
    drag(Vec2(400, 150), Vec2(500, 150), 4);  // sideways does nothing to a vertical view
    EXPECT_EQ(view->scrollOffset(), Vec2(0, -800));

    // Half a second is 30 ticks, so the first 15 must leave the offset strictly between start and
    // goal, and the next 15 must land on it exactly.
    view->scrollToTop(0.5f);
    tick(15);
    EXPECT_GT(view->scrollOffset().y, -1000.f);
    EXPECT_LT(view->scrollOffset().y, -800.f);
    tick(15);
    EXPECT_EQ(view->scrollOffset(), Vec2(0, -1000));
    EXPECT_FALSE(view->isAutoScrolling());
}

TEST_F(ScrollTest, DraggingPastAnEndBouncesBack) {
    // At the top already: pulling the content down goes past the end at half speed.
    drag(Vec2(400, 350), Vec2(400, 250), 5, false);
    EXPECT_TRUE(view->isDragging());
    EXPECT_NEAR(view->scrollOffset().y, -1000.f - 50.f, 1e-3);
    touch(TouchPhase::Ended, Vec2(400, 250));
    // One tick short of the full bounce the content must still be past the end; the tick after
    // that brings it home. Taking the count from kBounceSeconds keeps the check right if the
    // duration changes.
    tick(static_cast<int>(ScrollView::kBounceSeconds * 60) - 1);
    EXPECT_LT(view->scrollOffset().y, -1000.f);
    tick(1);
    EXPECT_EQ(view->scrollOffset(), Vec2(0, -1000));

    // No farther than half the view past the end, however far the finger goes.
    drag(Vec2(400, 390), Vec2(400, -2000), 20, false);
    EXPECT_NEAR(view->scrollOffset().y, -1000.f - 150.f, 1e-3);
    touch(TouchPhase::Ended, Vec2(400, -2000));
    tick(30);
    EXPECT_EQ(view->scrollOffset(), Vec2(0, -1000));

    // Without bounce the content stops at the end.
    view->setBounceEnabled(false);
    drag(Vec2(400, 350), Vec2(400, 250), 5);
    EXPECT_EQ(view->scrollOffset(), Vec2(0, -1000));
}

TEST_F(ScrollTest, ADragStartingOnAButtonCancelsItAndScrolls) {
    Button* b = Button::create();
    b->setName("row");
    b->setSize(Size(700, 100));
    // A zero anchor makes the position the lower left corner. World y is then 100 (view) - 1000
    // (offset) + 1150 = 250.
    b->setAnchor(Vec2());
    b->setPosition(Vec2(25, 1150));  // the top row: shown at y 250..350 in the world
    view->addContent(b);
    TouchLog log;
    // The callback writes into this log through its address and files events under the widget's
    // name, so the button needs its name and the log must stay in place while touches arrive.
    b->setTouchCallback(log.callback());

    tap(Vec2(400, 300));
    EXPECT_EQ(log.typesFor("row"), (std::vector<T>{T::Began, T::Ended}));
    log.events.clear();

    // A small wobble stays a tap.
    drag(Vec2(400, 300), Vec2(400, 305), 1);
    EXPECT_EQ(log.typesFor("row"), (std::vector<T>{T::Began, T::Moved, T::Ended}));
    EXPECT_EQ(view->scrollOffset(), Vec2(0, -1000));
    log.events.clear();

    // Each of the four steps is 50 units, so the first one already starts the scroll: the button
    // sees Cancelled with no Moved before it, and no Ended after.
    drag(Vec2(400, 300), Vec2(400, 100), 4);
    EXPECT_EQ(log.typesFor("row"), (std::vector<T>{T::Began, T::Cancelled}));
    EXPECT_EQ(view->scrollOffset(), Vec2(0, -1000 - 100)) << "past the top end: half of 200";
}

TEST_F(ScrollTest, PageViewChangedByCodeIsSilentAndASwipeTurns) {
    PageView* pages = PageView::create();
    pages->setSize(Size(800, 480));
    // The higher z-order puts the pages above the fixture's view, which covers much of the same
    // area and would otherwise compete for the touches.
    scene->addChild(pages, 5);
    for (int i = 0; i < 3; ++i) {
        Panel* p = Panel::create();
        p->setName("page" + std::to_string(i));
        pages->addPage(p);
    }
    std::vector<int> turned;
    pages->setEventCallback([&](Widget* w, int e) {
        EXPECT_EQ(e, PageView::kPageTurned);
        turned.push_back(static_cast<PageView*>(w)->currentPageIndex());
    });
    EXPECT_EQ(pages->pageCount(), 3u);
    // Adding a page stretches it to the page view's size and places it index * width along x, so
    // page 2 starts at 2 * 800 = 1600.
    EXPECT_EQ(pages->page(1)->size(), Size(800, 480));
    EXPECT_EQ(pages->page(2)->position(), Vec2(1600, 0));

    pages->setCurrentPageIndex(2);
    EXPECT_EQ(pages->currentPageIndex(), 2);
    EXPECT_EQ(pages->scrollOffset(), Vec2(-1600, 0));
    // The index changes at once, while the offset needs the whole turn time to catch up.
    pages->scrollToPage(0);
    EXPECT_EQ(pages->currentPageIndex(), 0);
    tick(static_cast<int>(PageView::kTurnSeconds * 60));
    EXPECT_EQ(pages->scrollOffset(), Vec2(0, 0));
    pages->setCurrentPageIndex(9);
    EXPECT_EQ(pages->currentPageIndex(), 2) << "clamped";
    // Back to page 0 so that the swipe below has a next page to reach. The empty list then covers
    // every index change made from code so far, animated or not.
    pages->setCurrentPageIndex(0);
    EXPECT_TRUE(turned.empty());

    // 300 of 800 units is enough to turn the page; the 50 units of the later drag are not.
    drag(Vec2(600, 240), Vec2(300, 240), 5);  // a swipe to the left: next page
    EXPECT_EQ(pages->currentPageIndex(), 1);
    tick(20);
    EXPECT_EQ(pages->scrollOffset(), Vec2(-800, 0));
    drag(Vec2(300, 240), Vec2(350, 240), 5);  // too short: springs back
    tick(20);
    EXPECT_EQ(pages->currentPageIndex(), 1);
    EXPECT_EQ(pages->scrollOffset(), Vec2(-800, 0));
    drag(Vec2(300, 240), Vec2(700, 240), 5);
    // The short drag added no entry, since the page stayed the same. No tick follows the last
    // swipe, so its event does not wait for the turn animation to finish.
    EXPECT_EQ(turned, (std::vector<int>{1, 0}));
}

TEST_F(ScrollTest, ListViewLinesItemsUpAndATapSelects) {
    ListView* list = ListView::create();
    list->setSize(Size(200, 250));
    list->setPosition(Vec2(500, 0));
    list->setItemsMargin(10);
    list->setGravity(ListView::Gravity::Center);
    scene->addChild(list, 5);
    for (int i = 0; i < 3; ++i) {
        Panel* row = Panel::create();
        row->setName("row" + std::to_string(i));
        row->setSize(Size(100, 100));
        list->pushBackItem(row);
    }
    Button* inserted = Button::create();
    inserted->setName("inserted");
    inserted->setSize(Size(150, 50));
    list->insertItem(inserted, 1);
    ASSERT_EQ(list->itemCount(), 4u);
    EXPECT_EQ(list->item(1), inserted);
    // The height is the sum of the items plus a margin of 10 for each of the three gaps: 350 + 30
    // = 380. The width stays that of the list.
    EXPECT_EQ(list->innerSize(), Size(200, 100 + 50 + 100 + 100 + 30));
    // First item at the top, centred across.
    EXPECT_EQ(list->item(0)->position(), Vec2(50, 380 - 100));
    EXPECT_EQ(inserted->position(), Vec2(100, 380 - 110 - 25));  // centre anchor
    EXPECT_EQ(list->scrollOffset(), Vec2(0, 250 - 380));

    std::vector<int> selected;
    list->setEventCallback([&](Widget* w, int e) {
        EXPECT_EQ(e, ListView::kItemSelected);
        selected.push_back(static_cast<ListView*>(w)->selectedIndex());
    });
    // Row 0 is shown at world y 150..250; the inserted button at 90..140.
    tap(Vec2(600, 200));
    tap(Vec2(600, 110));
    drag(Vec2(600, 200), Vec2(600, 240), 4);  // a scroll selects nothing
    EXPECT_EQ(selected, (std::vector<int>{0, 1}));

    // Index 1 was selected by the second tap. Removing an item before it shifts the selection to
    // 0, so it stays on the same item.
    list->removeItem(0);
    EXPECT_EQ(list->itemCount(), 3u);
    EXPECT_EQ(list->selectedIndex(), 0) << "the selected item moved up";
    list->removeAllItems();
    EXPECT_EQ(list->itemCount(), 0u);
    EXPECT_EQ(list->selectedIndex(), -1);
}

TEST_F(ScrollTest, NestedScrollingTakesTheDragAlongItsOwnDirection) {
    // Level selection: pages that are vertical scroll views full of buttons.
    PageView* pages = PageView::create();
    pages->setSize(Size(800, 480));
    scene->addChild(pages, 5);
    std::vector<ScrollView*> columns;
    TouchLog log;
    for (int i = 0; i < 2; ++i) {
        ScrollView* column = ScrollView::create();
        pages->addPage(column);
        column->setInnerSize(Size(800, 1000));
        Button* b = Button::create();
        b->setName("level" + std::to_string(i));
        b->setSize(Size(200, 100));
        // Buttons are anchored at their centre; with the column's offset of 480 - 1000 = -520,
        // world y is 900 - 520 = 380.
        b->setPosition(Vec2(400, 900));  // at the top, centred: world (400, 380)
        b->setTouchCallback(log.callback());
        column->addContent(b);
        columns.push_back(column);
    }
    // The column never had its size set here: the page view gave it one. The touch positions below
    // depend on it, so a mismatch ends the test.
    ASSERT_EQ(columns[0]->size(), Size(800, 480));
    ASSERT_EQ(columns[0]->scrollOffset(), Vec2(0, -520));

    drag(Vec2(400, 380), Vec2(400, 300), 4);  // down: the column scrolls (past its top end)
    EXPECT_EQ(log.typesFor("level0"), (std::vector<T>{T::Began, T::Cancelled}));
    EXPECT_LT(columns[0]->scrollOffset().y, -520.f);
    EXPECT_EQ(pages->scrollOffset(), Vec2(0, 0));
    // Lets the column bounce back, or the later check for exactly -520 would see the overshoot.
    tick(30);

    log.events.clear();
    drag(Vec2(400, 380), Vec2(100, 380), 5);  // sideways: the page view takes it
    EXPECT_EQ(log.typesFor("level0"), (std::vector<T>{T::Began, T::Cancelled}));
    EXPECT_EQ(columns[0]->scrollOffset(), Vec2(0, -520));
    EXPECT_EQ(pages->currentPageIndex(), 1);
    // The turn has to finish before the tap, so that page 1's button sits where page 0's was.
    tick(30);

    log.events.clear();
    tap(Vec2(400, 380));
    EXPECT_EQ(log.typesFor("level1"), (std::vector<T>{T::Began, T::Ended}));
    EXPECT_TRUE(log.typesFor("level0").empty()) << "page 0 is clipped out of view";
}
