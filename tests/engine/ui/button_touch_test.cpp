/*
 * Sends simulated touches at screen points and checks which button reports them, with which
 * events, and how the button looks meanwhile. The fixture puts two buttons in a panel above the
 * scene, and both report to one shared log that the tests read by button name. A test that taps
 * more than once clears the log between steps, because events add up. The cases cover the capture
 * of a touch, hidden and disabled buttons, callbacks that change or remove things, moved and
 * collapsed widgets, clipping, and a dialog loaded from a layout.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widget_search.h"
#include "ui_test_env.h"

using namespace engine;
using T = TouchEventType;

namespace {

// A 100x50 button whose bottom-left corner is at `corner` in its parent.
Button* makeButton(const std::string& name, Vec2 corner) {
    Button* b = Button::create();
    b->setName(name);
    b->setSize(Size(100, 50));
    // With a zero anchor the position is the bottom-left corner, so a button at (100, 100) covers
    // x 100..200 and y 100..150.
    b->setAnchor(Vec2());
    b->setPosition(corner);
    return b;
}

}  // namespace

class ButtonTouchTest : public UiTest {
  protected:
    // The base set-up comes first, as the code below it already uses `scene`. The dialog gets
    // z-order 10 so that a test can put something under it at 0 or over it at 20.
    void SetUp() override {
        UiTest::SetUp();
        dialog = Panel::create();
        dialog->setSize(Size(800, 480));
        scene->addChild(dialog, 10);
        a = makeButton("a", Vec2(100, 100));
        b = makeButton("b", Vec2(300, 100));
        dialog->addChild(a);
        dialog->addChild(b);
        a->setTouchCallback(log.callback());
        b->setTouchCallback(log.callback());
    }

    Panel* dialog = nullptr;
    Button* a = nullptr;
    Button* b = nullptr;
    TouchLog log;
};

TEST_F(ButtonTouchTest, ReleaseOnTheButtonEndsAndReleaseOffItCancels) {
    // The drag's last argument is the number of moves, hence two Moved events. This one ends at
    // (160, 130), still on a; the next ends at y 300, well above a's top edge at 150.
    drag(Vec2(150, 125), Vec2(160, 130), 2);
    EXPECT_EQ(log.typesFor("a"), (std::vector<T>{T::Began, T::Moved, T::Moved, T::Ended}));
    log.events.clear();

    drag(Vec2(150, 125), Vec2(150, 300), 2);
    EXPECT_EQ(log.typesFor("a"), (std::vector<T>{T::Began, T::Moved, T::Moved, T::Cancelled}));
    EXPECT_FALSE(a->isHighlighted());
}

TEST_F(ButtonTouchTest, MovesStayWithTheButtonThatTookTheTouch) {
    // From here the touch belongs to a. Later points decide only whether a looks pressed and
    // whether the release counts, so b gets no event even with the finger over it.
    touch(TouchPhase::Began, Vec2(150, 125));
    EXPECT_TRUE(a->isHighlighted());
    touch(TouchPhase::Moved, Vec2(350, 125));  // over b now
    EXPECT_FALSE(a->isHighlighted()) << "the pressed look goes while the finger is off the button";
    EXPECT_FALSE(b->isHighlighted());
    touch(TouchPhase::Moved, Vec2(150, 125));  // back over a
    EXPECT_TRUE(a->isHighlighted());
    touch(TouchPhase::Ended, Vec2(350, 125));
    EXPECT_EQ(log.typesFor("a"), (std::vector<T>{T::Began, T::Moved, T::Moved, T::Cancelled}));
    EXPECT_TRUE(log.typesFor("b").empty());
    // Both positions are kept after the touch is over, and the end point is stored even though the
    // release was off the button.
    EXPECT_EQ(a->touchBeganPosition(), Vec2(150, 125));
    EXPECT_EQ(a->touchEndedPosition(), Vec2(350, 125));
}

TEST_F(ButtonTouchTest, HiddenDialogsButtonsTakeNothing) {
    // A button of the screen below, under the dialog's button.
    Button* below = makeButton("below", Vec2(100, 100));
    below->setTouchCallback(log.callback());
    scene->addChild(below, 0);

    // The dialog is hidden, not the button: a widget under a hidden parent must not take touches,
    // although its own visible flag is still set.
    dialog->setVisible(false);
    tap(Vec2(150, 125));
    EXPECT_TRUE(log.typesFor("a").empty());
    EXPECT_EQ(log.typesFor("below"), (std::vector<T>{T::Began, T::Ended})) << "the touch goes through";

    log.events.clear();
    dialog->setVisible(true);
    tap(Vec2(150, 125));
    EXPECT_EQ(log.typesFor("a"), (std::vector<T>{T::Began, T::Ended}));
    EXPECT_TRUE(log.typesFor("below").empty()) << "the front button swallows the touch";

    log.events.clear();
    a->setVisible(false);
    tap(Vec2(150, 125));
    EXPECT_TRUE(log.typesFor("a").empty());
}

TEST_F(ButtonTouchTest, DisabledOrTouchDisabledButtonsTakeNothing) {
    struct Case {
        const char* name;
        std::function<void(Button*)> off;
        std::function<void(Button*)> on;
    };
    // Each way of switching a off comes with its undo. The second tap shows that the button works
    // again, and it leaves a usable for the next case.
    const std::vector<Case> cases = {
        {"disabled", [](Button* x) { x->setEnabled(false); }, [](Button* x) { x->setEnabled(true); }},
        {"touch disabled", [](Button* x) { x->setTouchEnabled(false); },
         [](Button* x) { x->setTouchEnabled(true); }},
    };
    for (const Case& c : cases) {
        log.events.clear();
        c.off(a);
        tap(Vec2(150, 125));
        EXPECT_TRUE(log.typesFor("a").empty()) << c.name;
        c.on(a);
        tap(Vec2(150, 125));
        EXPECT_EQ(log.typesFor("a"), (std::vector<T>{T::Began, T::Ended})) << c.name;
    }
}

TEST_F(ButtonTouchTest, DisablingDuringATouchDropsIt) {
    touch(TouchPhase::Began, Vec2(150, 125));
    a->setEnabled(false);
    touch(TouchPhase::Moved, Vec2(155, 125));
    touch(TouchPhase::Ended, Vec2(155, 125));
    // After the disabling there is no Moved and no Ended, and no Cancelled either, so a handler
    // cannot count on a closing event for every Began.
    EXPECT_EQ(log.typesFor("a"), (std::vector<T>{T::Began}));
    EXPECT_FALSE(a->isHighlighted());
}

TEST_F(ButtonTouchTest, ANewCallbackReplacesTheOld) {
    int second = 0;
    a->setTouchCallback([&](Widget*, T t) {
        if (t == T::Ended) ++second;
    });
    tap(Vec2(150, 125));
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(log.typesFor("a").empty());
    // A null callback removes the handler: the tap that follows leaves the count at 1.
    a->setTouchCallback(nullptr);
    tap(Vec2(150, 125));
    EXPECT_EQ(second, 1);
}

TEST_F(ButtonTouchTest, ACallbackMayRemoveItsOwnButton) {
    a->setTouchCallback([&](Widget* w, T t) {
        // The removal happens while the button is still delivering its own event, so the button
        // has to survive until its callback returns.
        if (t == T::Ended) w->removeFromParent();
    });
    // The fixture's pointer is cleared before the tap because the button may be gone after it;
    // from here the test looks it up by name.
    a = nullptr;
    tap(Vec2(150, 125));
    tick();
    EXPECT_EQ(findWidgetByName(scene, "a"), nullptr);
    tap(Vec2(150, 125));  // nothing there now
}

TEST_F(ButtonTouchTest, HitTestFollowsTransformsAndSkipsCollapsedWidgets) {
    dialog->setPosition(Vec2(100, 0));  // a now spans x 200..300
    tap(Vec2(150, 125));
    EXPECT_TRUE(log.typesFor("a").empty());
    tap(Vec2(250, 125));
    // Two events are one whole tap, Began and Ended.
    EXPECT_EQ(log.typesFor("a").size(), 2u);

    log.events.clear();
    // At scale zero the button covers no area and its transform has no inverse, so the point that
    // hit it a moment ago must miss.
    a->setScale(0.f);
    tap(Vec2(250, 125));
    EXPECT_TRUE(log.typesFor("a").empty());
}

TEST_F(ButtonTouchTest, PressedLookIsTheScaleOrThePressedImage) {
    // The images are given as normal, pressed and disabled. The pressed one is left empty at
    // first, so pressing enlarges the normal renderer; once a pressed image is loaded, that
    // renderer is shown instead and stays at scale 1.
    a->loadImages("gfx/n.png", "", "gfx/d.png");
    a->setPressedScale(1.2f);
    touch(TouchPhase::Began, Vec2(150, 125));
    EXPECT_EQ(a->shownRenderer(), a->normalRenderer());
    EXPECT_FLOAT_EQ(a->normalRenderer()->scale(), 1.2f);
    touch(TouchPhase::Ended, Vec2(150, 125));
    EXPECT_FLOAT_EQ(a->normalRenderer()->scale(), 1.f);

    a->loadPressedImage("gfx/p.png");
    touch(TouchPhase::Began, Vec2(150, 125));
    EXPECT_EQ(a->shownRenderer(), a->pressedRenderer());
    EXPECT_FALSE(a->normalRenderer()->isVisible());
    EXPECT_FLOAT_EQ(a->pressedRenderer()->scale(), 1.f);
    touch(TouchPhase::Ended, Vec2(150, 125));
    EXPECT_EQ(a->shownRenderer(), a->normalRenderer());

    a->setEnabled(false);
    EXPECT_EQ(a->shownRenderer(), a->disabledRenderer());
    // Renderers are not children: walking or clearing children leaves them be.
    EXPECT_TRUE(a->children().empty());
    EXPECT_EQ(a->renderers().size(), 3u);
}

TEST_F(ButtonTouchTest, ButtonScrolledOutOfItsClippingViewCannotBeHit) {
    ScrollView* view = ScrollView::create();
    view->setSize(Size(200, 100));
    view->setPosition(Vec2(500, 300));
    view->setInnerSize(Size(200, 400));
    scene->addChild(view, 20);
    // The view starts at the container's top (offset -300): the button is just below its window.
    Button* inside = makeButton("inside", Vec2(50, 250));
    inside->setTouchCallback(log.callback());
    view->addContent(inside);
    EXPECT_EQ(view->scrollOffset(), Vec2(0, -300));
    tap(Vec2(600, 275));
    EXPECT_TRUE(log.typesFor("inside").empty());
    view->setScrollOffset(Vec2(0, -220));  // now at y 330..380
    tap(Vec2(600, 355));
    EXPECT_EQ(log.typesFor("inside"), (std::vector<T>{T::Began, T::Ended}));
}

TEST_F(ButtonTouchTest, ButtonsOfALoadedDialogAreRoutedToOneHandler) {
    LoadedLayout d = show("dlgTest.ExportJson", 30);
    // Both buttons get the same handler, which tells them apart by the widget it is passed; the
    // list also records the order of the presses.
    std::vector<std::string> pressed;
    for (const char* name : {"btnYes", "btnNo"})
        findWidgetByName(d.root(), name)->setTouchCallback([&](Widget* w, T t) {
            if (t == T::Ended) pressed.push_back(w->name());
        });
    // pnDialog is centred at (400, 240), 400x300: its corner is at (200, 90).
    tap(Vec2(200 + 100, 90 + 50));
    tap(Vec2(200 + 300, 90 + 50));
    EXPECT_EQ(pressed, (std::vector<std::string>{"btnYes", "btnNo"}));
}
