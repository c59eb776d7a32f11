#include <cstdio>
#include <string>
#include <vector>

#include "core/cDialogConfirm.h"
#include "core/cDialogPromotion.h"
#include "core/cDialogWaiting.h"
#include "core/cEditBox.h"
#include "dialog_test_env.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bitmap.h"
#include "game/menus/StateInitMainMenu.h"

namespace {

// Stands for the menu that opens the code dialog: records what reaches it.
class CodeOwner : public engine::Layer {
  public:
    void onSuccess(int coins) { events.push_back("success " + std::to_string(coins)); }
    void onRestore(const char*, const char* userName, int level, int coins) {
        events.push_back(std::string("restore ") + userName + " " + std::to_string(level) + " " +
                         std::to_string(coins));
    }
    void onError(int code) { events.push_back("error " + std::to_string(code)); }
    // In order of arrival. Comparing the whole list with a single entry, such as "error 12", also
    // proves that nothing else was reported.
    std::vector<std::string> events;
};

}  // namespace

class PromotionDialogTest : public DialogTest {
  protected:
    // Opened the way the home menu opens it: callbacks, handle, type, then added.
    cDialogPromotion* open(int type) {
        // Each call makes a new owner with an empty event list, but handled carries over, so a
        // test that opens twice has to clear it.
        owner = engine::makeAutoreleased<CodeOwner>();
        scene->addChild(owner);
        cDialogPromotion* d = cDialogPromotion::create();
        EXPECT_NE(d, nullptr);
        // ASSERT_NE can't be used in a function that returns a value, so the failure is recorded
        // and null returned; callers assert on the result.
        if (!d) return nullptr;
        // The two types differ in what success delivers: restoring also brings a user name and a
        // level. Errors take the same path for both.
        if (type == cDialogPromotion::TYPE_RESTORE)
            d->initCallBackRestore(owner, &CodeOwner::onRestore, &CodeOwner::onError);
        else
            d->initCallBack(owner, &CodeOwner::onSuccess, &CodeOwner::onError);
        d->setHandle([this](int code) { handled.push_back(code); });
        d->setType(type);
        owner->addChild(d);
        // Runs the show timeline to its end, because the buttons ignore touches until then.
        tick(kShowTicks);
        return d;
    }
    // The first getEditBox() gives the game's layer, the second the engine's field inside it. Not
    // for use after the dialog has left the scene, when the layer is null.
    static engine::EditBox* field(cDialogPromotion* d) { return d->getEditBox()->getEditBox(); }
    void press(cDialogPromotion* d, const char* name) { tap(centreOf(d->getWidgetFromLayoutRoot(name))); }

    CodeOwner* owner = nullptr;
    // Yes and no both arrive here as 1, so the list counts accepted taps and does not tell which
    // button was used.
    std::vector<int> handled;
};

TEST_F(PromotionDialogTest, TheCodeFieldSitsInTheDialogWithTheCodePlaceholder) {
    cDialogPromotion* d = open(cDialogPromotion::TYPE_PROMOTION);
    ASSERT_NE(d, nullptr);
    cEditBox* box = d->getEditBox();
    ASSERT_NE(box, nullptr);
    engine::Widget* container = d->getWidgetFromLayoutRoot("confirmDialog_0");
    EXPECT_EQ(box->parent(), container);
    EXPECT_EQ(box->zOrder(), cDialogPromotion::EDIT_BOX_Z_ORDER);
    // The field has its own offset inside its layer, so the sum of both is what places it in the
    // container.
    EXPECT_EQ(field(d)->position() + box->position(), engine::Vec2(300, 150));
    EXPECT_EQ(field(d)->placeholder(), cUtils::getText("TXT_INPUT_CODE"));
    ASSERT_NE(d->getWaitingDialog(), nullptr);
    EXPECT_EQ(d->getWaitingDialog()->parent(), nullptr) << "not shown before a request";

    auto* purpose = d->getWidgetAs<engine::Text>("lbPromotionContent");
    ASSERT_NE(purpose, nullptr);
    EXPECT_EQ(purpose->string(), cUtils::getText("TXT_PROMOTION_DESC"));
    // The type changes while the dialog is up, and the same text widget must follow without a
    // frame in between.
    d->setType(cDialogPromotion::TYPE_RESTORE);
    EXPECT_EQ(purpose->string(), cUtils::getText("TXT_RESTORE_DESC"));
}

TEST_F(PromotionDialogTest, AnEmptyCodeIsRefusedWithoutARequest) {
    cDialogPromotion* d = open(cDialogPromotion::TYPE_PROMOTION);
    ASSERT_NE(d, nullptr);
    press(d, "btnYes");
    // The refusal comes without the one-second wait of a request, and has its own code, 10, where
    // a failed request gives 12.
    EXPECT_EQ(owner->events, std::vector<std::string>{"error 10"});
    EXPECT_EQ(handled, std::vector<int>{1});
    EXPECT_EQ(d->getWaitingDialog()->parent(), nullptr);
    EXPECT_FALSE(d->isRequesting());
    EXPECT_EQ(d->parent(), owner) << "the player may try again";
}

TEST_F(PromotionDialogTest, TouchesDuringTheShowTimelineDoNothingAtAll) {
    // Written out because open() would run the timeline to its end, and the taps here must fall
    // halfway through it.
    owner = engine::makeAutoreleased<CodeOwner>();
    scene->addChild(owner);
    cDialogPromotion* d = cDialogPromotion::create();
    ASSERT_NE(d, nullptr);
    d->initCallBack(owner, &CodeOwner::onSuccess, &CodeOwner::onError);
    d->setHandle([this](int code) { handled.push_back(code); });
    owner->addChild(d);
    tick(kShowTicks / 2);
    press(d, "btnYes");
    press(d, "btnNo");
    EXPECT_TRUE(handled.empty());
    EXPECT_TRUE(owner->events.empty());
}

// No code service is reachable: the request must end, not hang with the
// waiting dialog up, and a second confirmation must not send a second one.
TEST_F(PromotionDialogTest, ARequestFailsAtOnceForEitherTypeAndOnlyOneRuns) {
    for (int type : {cDialogPromotion::TYPE_PROMOTION, cDialogPromotion::TYPE_RESTORE}) {
        SCOPED_TRACE(type);
        handled.clear();
        cDialogPromotion* d = open(type);
        ASSERT_NE(d, nullptr);
        field(d)->setText("SPRING-2024");
        press(d, "btnYes");
        cDialogWaiting* waiting = d->getWaitingDialog();
        EXPECT_EQ(waiting->parent(), d);
        EXPECT_EQ(waiting->zOrder(), cDialogPromotion::WAITING_Z_ORDER);
        EXPECT_TRUE(d->isRequesting());

        press(d, "btnYes");  // the waiting layer takes it
        // Calling touchEvent directly skips the dispatcher, and with it the waiting layer on top,
        // so here the dialog's own request state has to refuse the touch.
        d->touchEvent(d->getWidgetFromLayoutRoot("btnYes"),
                      engine::TouchEventType::Ended);  // and if one got through
        d->touchEvent(d->getWidgetFromLayoutRoot("btnNo"), engine::TouchEventType::Ended);
        EXPECT_EQ(handled, std::vector<int>{1}) << "touches are ignored while the request runs";

        // At 60 frames a second the request is due at frame 60: 59 frames stop just short of it,
        // and two more pass it.
        tick(59);
        EXPECT_TRUE(owner->events.empty()) << "the request starts after one second";
        tick(2);
        EXPECT_EQ(owner->events, std::vector<std::string>{"error 12"});
        EXPECT_EQ(waiting->parent(), nullptr) << "the waiting dialog is removed";
        EXPECT_FALSE(d->isRequesting());
        EXPECT_EQ(d->parent(), owner);

        // Two further seconds, long enough for a second request to show up had one of the extra
        // touches queued it.
        tick(120);
        EXPECT_EQ(owner->events.size(), 1u) << "one confirmation, one request";
        // Takes this dialog off the scene so that the next type's taps can't land on it.
        owner->removeFromParent();
    }
}

TEST_F(PromotionDialogTest, TheHomeMenuShowsTheConnectNoticeForTheFailedRequest) {
    auto* menu = engine::makeAutoreleased<StateInitMainMenu>();
    scene->addChild(menu);
    cDialogPromotion* d = cDialogPromotion::create();
    ASSERT_NE(d, nullptr);
    // The cast gives the null callback a class and a signature, which a bare nullptr lacks. No
    // success is expected here, since the request fails.
    d->initCallBack(menu, static_cast<void (StateInitMainMenu::*)(int)>(nullptr),
                    &StateInitMainMenu::onPromotionError);
    d->setHandle([menu](int code) { menu->handleConfirmPromotion(code); });
    d->setType(cDialogPromotion::TYPE_PROMOTION);
    menu->addChild(d);
    tick(kShowTicks);

    field(d)->setText("FREECOINS");
    tap(centreOf(d->getWidgetFromLayoutRoot("btnYes")));
    EXPECT_EQ(clicks(), 1);
    // One second until the request starts, and one frame more for its error to reach the menu.
    tick(61);
    cDialogConfirm* notice = menu->getConfirmDialog();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getType(), 12);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->parent(), menu);
    EXPECT_GT(notice->arrivalOrder(), d->arrivalOrder()) << "above the code dialog";
    EXPECT_EQ(notice->getWidgetAs<engine::TextBitmap>("lbContent")->string(),
              cUtils::getText("TXT_REWARD_CONNECT"));

    // The same dialog answers every later error; code 0 is the failed-code notice.
    menu->onRestoreError(0);
    // Comparing pointers shows that the notice is reused: error 12 gave it type 12, and error 0
    // now turns the same object into type 9.
    EXPECT_EQ(menu->getConfirmDialog(), notice);
    EXPECT_EQ(notice->getType(), 9);
}

TEST_F(PromotionDialogTest, NoAndLeavingTheScreenReleaseTheFieldAndTheWaitingDialog) {
    cDialogPromotion* d = open(cDialogPromotion::TYPE_PROMOTION);
    ASSERT_NE(d, nullptr);
    // Without this reference the dialog could be destroyed when it leaves its parent, and the
    // checks below would read a dead object.
    engine::RefPtr<cDialogPromotion> kept(d);  // the menu keeps it between showings
    press(d, "btnNo");
    EXPECT_EQ(handled, std::vector<int>{1});
    tick(kHideTicks);
    EXPECT_EQ(d->parent(), nullptr);
    EXPECT_EQ(d->getEditBox(), nullptr);
    EXPECT_EQ(d->getWaitingDialog(), nullptr);

    // Shown again, then the screen goes while a request waits.
    owner->addChild(d);
    // Leaving the scene released the field and the waiting dialog, so being added again must build
    // both anew before the next line can type.
    tick(kShowTicks);
    field(d)->setText("ABC");
    press(d, "btnYes");
    ASSERT_NE(d->getWaitingDialog(), nullptr);
    // No frame has run since the tap, so the request is still in its one-second wait when the
    // screen goes.
    owner->removeFromParent();
    EXPECT_EQ(d->getWaitingDialog(), nullptr);
    EXPECT_EQ(d->getEditBox(), nullptr);
    EXPECT_EQ(d->childCount(), 1u) << "only the layout is left";
    // Runs past the moment the request was due. Nothing is compared here: the point is that no
    // leftover timer calls into a dialog and owner that have left the scene.
    tick(120);  // the request that waited went with the screen
}

TEST_F(DialogTest, TheTextEntryBoxHasTheGameDefaultsRefusesTheFourteenthCharacterAndLogsItsEvents) {
    auto* layer = engine::makeAutoreleased<cEditBox>();
    scene->addChild(layer);
    engine::EditBox* box = layer->getEditBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size(), engine::Size(300, 30));
    EXPECT_EQ(box->position(), engine::Vec2(400, 320));
    EXPECT_EQ(box->maxLength(), 13);
    EXPECT_EQ(box->fontFile(), "Arial");
    EXPECT_FLOAT_EQ(box->fontSize(), 24.f);
    EXPECT_EQ(box->fontColor(), (engine::Color3{0, 0, 0}));
    EXPECT_EQ(box->placeholder(), cUtils::getText("TXT_INPUT_NAME"));
    EXPECT_EQ(box->placeholderColor(), (engine::Color3{0, 0, 0}));
    EXPECT_EQ(box->returnType(), engine::EditBox::ReturnType::Send);
    EXPECT_EQ(box->inputMode(), engine::EditBox::InputMode::Any);
    EXPECT_EQ(box->background().name, "gfx/whiteDot.png");

    // The printed form of a pointer depends on the platform, so the expected prefix is made with
    // %p too. With a 64-bit address such as 0x plus 16 digits it takes 27 characters and the
    // terminator, which fits in 32.
    char id[32];
    std::snprintf(id, sizeof id, "editBox %p ", static_cast<void*>(box));
    const std::string prefix = id;
    tap(centreOf(box));
    EXPECT_TRUE(box->isAttached());
    EXPECT_TRUE(logs.contains(prefix + "DidBegin !"));
    box->insertText("ABCDEFGHIJKLM");
    EXPECT_TRUE(logs.contains(prefix + "TextChanged, text: ABCDEFGHIJKLM "));
    // The field is exactly full at 13, so this character must be dropped, and no change carrying
    // 14 characters may be logged.
    box->insertText("N");
    EXPECT_EQ(layer->getText(), "ABCDEFGHIJKLM") << "13 characters at most";
    EXPECT_FALSE(logs.contains("ABCDEFGHIJKLMN"));
    box->pressReturn();
    EXPECT_TRUE(logs.contains(prefix + "DidEnd !"));
    EXPECT_TRUE(logs.contains(prefix + "was returned !"));

    layer->removeFromParent();
    EXPECT_EQ(layer->getEditBox(), nullptr) << "the field goes with the layer's exit";
    EXPECT_EQ(layer->getText(), "");
}

TEST_F(DialogTest, TheTextEntryBoxTakesTheSizeLengthAndModeItIsGiven) {
    auto* layer = engine::makeAutoreleased<cEditBox>(engine::Vec2(10, 20), engine::Size(120, 40), 4,
                                                     engine::EditBox::InputMode::Numeric);
    scene->addChild(layer);
    engine::EditBox* box = layer->getEditBox();
    EXPECT_EQ(box->position(), engine::Vec2(10, 20));
    EXPECT_EQ(box->size(), engine::Size(120, 40));
    EXPECT_EQ(box->inputMode(), engine::EditBox::InputMode::Numeric);
    box->attachKeyboard();
    // Text that is too long is cut and not refused as a whole: of six digits the first four stay.
    box->insertText("123456");
    EXPECT_EQ(layer->getText(), "1234");
}
