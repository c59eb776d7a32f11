/*
 * Drives the message alert through real touches and checks where it is placed, which buttons it
 * builds, and how it closes. An alert is created with its captions and callbacks, then shown
 * through a screen layer, which it uses only to find the scene it attaches to. From there it takes
 * the touches until a choice or an outside tap starts a fade, and it leaves the scene when the
 * fade ends. The fixture records callbacks by name in calls and counts in belowTaps the touches
 * that get past the alert to a button underneath.
 */
#include <string>
#include <vector>

#include "core/MessageAlert.h"
#include "dialog_test_env.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"

namespace {
const engine::Color3 kWhite{255, 255, 255};
// 0.2 s in 12 ticks makes a tick 1/60 s.
constexpr int kFadeTicks = 12;  // 0.2 s
}  // namespace

class MessageAlertTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        screen = engine::Layer::create();
        scene->addChild(screen);
        // What lies below the alert: a full-screen button of the screen.
        below = addScreenBelow(screen, &belowTaps);
    }

    MessageAlert* showAlert(bool close, const std::string& action, const std::string& actionNo,
                            bool callbacks) {
        MessageAlert::Callback onAction, onActionNo;
        // Without callbacks both stay default-constructed, which is the case where a button has
        // nothing to call and an alert without buttons may close by an outside tap.
        if (callbacks) {
            onAction = [this] { calls.push_back("action"); };
            onActionNo = [this] { calls.push_back("actionNo"); };
        }
        MessageAlert* alert = MessageAlert::create("Watch Video Ads and obtain 1000 coins?", close, action,
                                                   onAction, actionNo, onActionNo, false, 0);
        // ASSERT_NE cannot be used in a function that returns a value, so a failed create is
        // reported here and each caller asserts on the pointer again.
        EXPECT_NE(alert, nullptr);
        if (alert) alert->show(screen, 100);
        return alert;
    }
    // The box's rectangle on screen.
    static engine::Rect boxOnScreen(MessageAlert* alert) {
        engine::Sprite* box = alert->getBox();
        // Two opposite corners are converted rather than one corner and a size, so any scale
        // between the box and the screen is included.
        const engine::Vec2 lo = box->toWorldSpace(engine::Vec2(0, 0));
        const engine::Vec2 hi =
            box->toWorldSpace(engine::Vec2(box->contentSize().width, box->contentSize().height));
        return engine::Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
    }

    engine::Layer* screen = nullptr;
    engine::Button* below = nullptr;
    int belowTaps = 0;
    std::vector<std::string> calls;
};

TEST_F(MessageAlertTest, TheAlertIsCentredOnAZeroSizedSceneAndKeepsEveryTouchFromTheScreen) {
    ASSERT_EQ(scene->contentSize(), engine::Size(0, 0)) << "state scenes keep a zero content size";
    MessageAlert* alert = showAlert(true, "Watch", "", true);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->parent(), scene) << "added to the scene, not to the screen";
    EXPECT_EQ(alert->zOrder(), 100);
    EXPECT_EQ(alert->position(), engine::Vec2(0, 0));
    EXPECT_EQ(alert->anchor(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(alert->contentSize(), alert->getBox()->contentSize());

    // The alert itself sits at the scene's origin, so only world coordinates show whether the box
    // is in the middle: 400 by 240 is half of the 800 by 480 screen.
    const engine::Rect box = boxOnScreen(alert);
    EXPECT_FLOAT_EQ(box.origin.x + box.size.width / 2, 400.f);
    EXPECT_FLOAT_EQ(box.origin.y + box.size.height / 2, 240.f);
    EXPECT_EQ(alert->getMessageLabel()->string(), "Watch Video Ads and obtain 1000 coins?");
    // The label's position is in the box's own coordinates, so comparing it with half the
    // on-screen size also requires the box to be drawn unscaled.
    EXPECT_EQ(alert->getMessageLabel()->position(), engine::Vec2(box.size.width / 2, box.size.height / 2));

    // One tap lands on the message and two land near opposite screen corners, outside the box. The
    // outside taps are the ones that would close an alert that has neither buttons nor callbacks.
    for (engine::Vec2 p : {engine::Vec2(400, 240), engine::Vec2(5, 5), engine::Vec2(795, 475)}) tap(p);
    EXPECT_EQ(belowTaps, 0);
    EXPECT_TRUE(calls.empty()) << "an alert with a callback closes only through its buttons";
    EXPECT_FALSE(alert->isHiding());
}

TEST_F(MessageAlertTest, ButtonsArePlacedByTheCaptionsGiven) {
    // The second caption counts only beside a first one: "No" with an empty action builds no
    // button at all.
    const struct {
        bool close;
        const char* action;
        const char* actionNo;
        std::vector<std::string> buttons;
    } kCases[] = {
        {true, "Watch", "", {"close", "action"}},
        {false, "Yes", "No", {"action", "actionNo"}},
        {false, "", "No", {}},
        {false, "", "", {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.action) + "/" + c.actionNo);
        // These alerts are never shown, so the buttons must be built and placed by the time create
        // returns.
        MessageAlert* alert = MessageAlert::create("m", c.close, c.action, nullptr, c.actionNo, nullptr);
        ASSERT_NE(alert, nullptr);
        const engine::Size box = alert->getBox()->contentSize();
        std::vector<std::string> present;
        for (const char* name : {"close", "action", "actionNo"})
            if (alert->getButton(name)) present.push_back(name);
        EXPECT_EQ(present, c.buttons);

        if (engine::Button* close = alert->getButton("close")) {
            EXPECT_EQ(close->position(), engine::Vec2(box.width, box.height));
            // The point three quarters along the button's width and height lies on the box's top
            // right corner, so a quarter of each stays outside the box. A button 40 wide reaches
            // 10 past the edge.
            EXPECT_EQ(close->anchor(), engine::Vec2(0.75f, 0.75f));
        }
        engine::Button* action = alert->getButton("action");
        engine::Button* actionNo = alert->getButton("actionNo");
        if (action) {
            // A lone action button is centred, while a pair takes the quarter points: in a box 400
            // wide that is 200 alone, or 100 and 300 together.
            const float x = actionNo ? box.width / 4 : box.width / 2;
            EXPECT_FLOAT_EQ(action->position().x, x);
            EXPECT_FLOAT_EQ(action->position().y, action->size().height);
            // Widened by its caption, which sits in its middle.
            ASSERT_EQ(action->childCount(), 1u);
            auto* caption = dynamic_cast<engine::Label*>(action->children()[0]);
            ASSERT_NE(caption, nullptr);
            EXPECT_EQ(caption->string(), c.action);
            EXPECT_FLOAT_EQ(caption->fontSize(), 32.f);
            EXPECT_GT(action->size().width, caption->contentSize().width);
            EXPECT_EQ(caption->position(), engine::Vec2(action->size().width / 2, action->size().height / 2));
        }
        if (actionNo) {
            EXPECT_FLOAT_EQ(actionNo->position().x, box.width * 3 / 4);
        }
    }
}

TEST_F(MessageAlertTest, ActionRunsOnceTintsWhilePressedAndASecondTapDuringTheFadeDoesNothing) {
    MessageAlert* alert = showAlert(true, "Watch", "", true);
    ASSERT_NE(alert, nullptr);
    engine::Button* action = alert->getButton("action");
    ASSERT_NE(action, nullptr);
    // The point is taken once, before the fade, so the later tap hits the same place the first
    // press did.
    const engine::Vec2 at = centreOf(action);

    touch(engine::TouchPhase::Began, at);
    // Tint and click both belong to the press, while the callback and the fade wait for the
    // release.
    EXPECT_EQ(action->color(), MessageAlert::PRESSED_TINT);
    EXPECT_EQ(clicks(), 1) << "the alert plays its own click";
    touch(engine::TouchPhase::Ended, at);
    EXPECT_EQ(action->color(), kWhite);
    EXPECT_EQ(calls, std::vector<std::string>{"action"});
    EXPECT_TRUE(alert->isHiding());

    // Half of the fade, so the opacity has to be strictly between its two ends.
    tick(kFadeTicks / 2);
    EXPECT_LT(alert->opacity(), 255);
    EXPECT_GT(alert->opacity(), 0);
    EXPECT_LT(action->displayedOpacity(), 255) << "the fade reaches the buttons";
    // These three taps try every way of closing during the fade: the same button, the other button
    // and a point outside the box. None may add a call, a click or a tint.
    tap(at);
    tap(centreOf(alert->getButton("close")));
    tap(engine::Vec2(5, 5));
    EXPECT_EQ(calls, std::vector<std::string>{"action"}) << "the first choice is the only one";
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(action->color(), kWhite);
    EXPECT_EQ(belowTaps, 0) << "still modal while it fades";

    // Leaving the scene would drop the scene's reference, so this one keeps the alert alive for
    // the two checks on it after its removal.
    engine::RefPtr<MessageAlert> watch(alert);
    // With the 6 ticks already spent this makes 18, past the 12 the fade takes.
    tick(kFadeTicks);
    EXPECT_EQ(alert->parent(), nullptr);
    EXPECT_EQ(alert->opacity(), 0);
    tap(engine::Vec2(400, 240));
    EXPECT_EQ(belowTaps, 1) << "gone: the screen has its touches back";
}

TEST_F(MessageAlertTest, ADraggedOffPressRestoresTheTintAndCallsNothing) {
    MessageAlert* alert = showAlert(false, "Yes", "No", true);
    ASSERT_NE(alert, nullptr);
    engine::Button* no = alert->getButton("actionNo");
    ASSERT_NE(no, nullptr);
    touch(engine::TouchPhase::Began, centreOf(no));
    EXPECT_EQ(no->color(), MessageAlert::PRESSED_TINT);
    // The release comes far from the button. The cancelled press must leave the alert open and the
    // button usable, which the tap further down proves.
    touch(engine::TouchPhase::Moved, engine::Vec2(20, 20));
    touch(engine::TouchPhase::Ended, engine::Vec2(20, 20));
    EXPECT_EQ(no->color(), kWhite);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(alert->isHiding());

    tap(centreOf(no));
    EXPECT_EQ(calls, std::vector<std::string>{"actionNo"});
    EXPECT_TRUE(alert->isHiding());
}

TEST_F(MessageAlertTest, CloseAndEmptyCallbacksJustClose) {
    MessageAlert* alert = showAlert(true, "Watch", "", false);
    ASSERT_NE(alert, nullptr);
    tap(centreOf(alert->getButton("close")));
    EXPECT_TRUE(alert->isHiding());
    // The first alert is still fading when the second is shown over it, so the tap must reach the
    // newer one. One full fade then clears both from the scene.
    alert = showAlert(false, "Watch", "", false);
    ASSERT_NE(alert, nullptr);
    tap(centreOf(alert->getButton("action")));
    EXPECT_TRUE(alert->isHiding());
    tick(kFadeTicks);
    EXPECT_EQ(scene->childCount(), 1u) << "only the screen is left";
}

TEST_F(MessageAlertTest, WithoutButtonsOrCallbacksOnlyATapOutsideTheBoxClosesIt) {
    MessageAlert* alert = showAlert(false, "", "", false);
    ASSERT_NE(alert, nullptr);
    const engine::Rect box = boxOnScreen(alert);
    // Inside the box as drawn, including where the node's own box (around the
    // scene's origin) does not reach.
    tap(engine::Vec2(box.origin.x + box.size.width - 10, box.origin.y + box.size.height - 10));
    tap(engine::Vec2(400, 240));
    EXPECT_FALSE(alert->isHiding());
    // Five units beyond the lower left corner. The tap that closes the alert is also kept from the
    // button below.
    tap(engine::Vec2(box.origin.x - 5, box.origin.y - 5));
    EXPECT_TRUE(alert->isHiding());
    EXPECT_EQ(belowTaps, 0);
}

// The alert needs a scene to attach to. With a parent outside any scene, show must leave it
// unattached instead of adding it to that parent.
TEST_F(MessageAlertTest, AParentInNoSceneShowsNothing) {
    engine::RefPtr<engine::Layer> loose(engine::Layer::create());
    MessageAlert* alert = MessageAlert::create("m", true, "Watch", nullptr, "", nullptr);
    ASSERT_NE(alert, nullptr);
    alert->show(loose.get(), 100);
    EXPECT_EQ(alert->parent(), nullptr);
    EXPECT_EQ(MessageAlert::findScene(screen), scene);
    // The search starts at the node itself, so a scene passed in is its own answer.
    EXPECT_EQ(MessageAlert::findScene(scene), scene);
    EXPECT_EQ(MessageAlert::findScene(loose.get()), nullptr);
}
