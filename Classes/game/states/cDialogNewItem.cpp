#include "game/states/cDialogNewItem.h"

#include "core/GameApplication.h"
#include "core/SoundTables.h"
#include "core/cDialogText.h"
#include "core/cSoundManagement.h"
#include "engine/actions.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/states/NewItemTable.h"

namespace {
constexpr const char* kTag = "cDialogNewItem";
constexpr float kIconStartScale = 0.5f;
const engine::Vec2 kIconParked(-400.f, -400.f);
constexpr float kDescriptionWidth = 500.f;
constexpr uint8_t kOpaque = 255;
// The exit: where the icon flies, how big it grows, how long it takes.
const engine::Vec2 kExitPoint(300.f, 204.f);
constexpr float kExitScale = 10.f;
constexpr float kExitGrowTime = 0.5f;
constexpr float kExitFadeTime = 1.f;
// The drop lands up to 50 pixels either side of a point 50 to the left (150
// from the right-hand part of the lawn), 40 to 60 pixels higher.
constexpr float kRightLawnX = 600.f;

// Uniform in [-1, 1].
float randomUnit() {
    return static_cast<float>(engine::Random::global().nextFraction() * 2.0 - 1.0);
}
}  // namespace

// Owns nothing: init() points it at the newest dialog, and the destructor clears it only if no
// later dialog has taken its place.
cDialogNewItem* cDialogNewItem::s_latest = nullptr;

cDialogNewItem* cDialogNewItem::create() {
    return createWithInit<cDialogNewItem>();
}

bool cDialogNewItem::init() {
    if (!cState::init(LAYOUT)) return false;
    setDialogTextLayout(getWidgetFromLayoutRoot("lbDescription"), kDescriptionWidth,
                        engine::TextHAlign::Center);
    m_itemIcon = engine::Button::create();
    m_itemIcon->setVisible(true);
    m_itemIcon->setScale(kIconStartScale);
    m_itemIcon->setPosition(kIconParked);
    s_latest = this;
    return true;
}

cDialogNewItem::~cDialogNewItem() {
    if (s_latest == this) s_latest = nullptr;
    // An icon still on a screen must not call back into a dialog that is gone.
    if (m_itemIcon) {
        m_itemIcon->setTouchCallback(nullptr);
        // The action that ends the exit captures this as well, so a running fade has to be stopped
        // along with the touch callback.
        m_itemIcon->stopAllActions();
        if (m_itemIcon->parent()) m_itemIcon->removeFromParent();
    }
}

void cDialogNewItem::setNewItem(int id) {
    if (id == -1) return;
    if (id < 0 || id >= NEW_ITEM_COUNT) {
        engine::Log::error(kTag, "setNewItem: id %d is outside 0..%d; nothing to announce", id,
                           NEW_ITEM_COUNT - 1);
        return;
    }
    // Set only once the id is known to be in range; while it is still -1, dropNewItem() refuses to
    // drop.
    m_id = id;
    if (auto* picture = getWidgetAs<engine::ImageView>("imgNewItem"))
        picture->loadTexture(NEW_ITEM_FILE_NAME_LIST[id]);
    if (m_itemIcon) {
        m_itemIcon->setTouchEnabled(true);
        m_itemIcon->setTouchCallback(
            [this](engine::Widget* sender, engine::TouchEventType type) { touchNewItem(sender, type); });
        m_itemIcon->loadImages(NEW_ITEM_FILE_NAME_LIST[id], NEW_ITEM_FILE_NAME_LIST[id], "");
    }
    setDialogTextKey(getWidgetFromLayoutRoot("lbName"), NEW_ITEM_TEXT_LIST[id]);
    setDialogTextKey(getWidgetFromLayoutRoot("lbDescription"), NEW_ITEM_DESC_LIST[id]);
}

void cDialogNewItem::dropNewItem(engine::Node* parent, int x, int y) {
    if (!parent || !m_itemIcon || m_id < 0) {
        engine::Log::error(kTag, "dropNewItem: %s; nothing drops",
                           !parent    ? "no screen to drop on"
                           : m_id < 0 ? "no new item set"
                                      : "the icon is gone");
        return;
    }
    // A second drop would run another sequence on top of the first and add an icon that already
    // has a parent.
    if (m_itemIcon->parent()) {
        engine::Log::debug(kTag, "dropNewItem: the icon lies on the lawn already");
        return;
    }
    cSoundManagement::GetInstance()->playSoundMulti(SOUND_MONEY, SOUND_MONEY_TURNS);
    m_itemIcon->setPosition(engine::Vec2(static_cast<float>(x), static_cast<float>(y)));
    const float r1 = randomUnit();
    const float r2 = randomUnit();
    const float r3 = randomUnit();
    // With r1 = 0.5, a drop at x = 400 lands at 400 - 25 - 50 = 325, and one at x = 700 lands at
    // 700 - 25 - 150 = 525.
    const int targetX =
        x > kRightLawnX ? static_cast<int>(x - 50 * r1 - 150) : static_cast<int>(x - 50 * r1 - 50);
    const int targetY = static_cast<int>(y - 10 * r2 + 50);
    // The jump is between 80 and 100 pixels high.
    const int height = static_cast<int>(10 * r3 + 90);

    m_itemIcon->setScale(1.f);
    m_itemIcon->setVisible(true);
    m_itemIcon->setTouchEnabled(true);
    m_itemIcon->setEnabled(true);
    // Opacity is also the gate for taps: touchNewItem() ignores them until it reaches 255, which
    // is 2.5 + 0.3 = 2.8 s after the drop. The jump begins only then, so a tap can already count
    // during it.
    m_itemIcon->setOpacity(0);
    m_itemIcon->run(engine::Sequence::create(
        engine::DelayTime::create(DROP_DELAY), engine::FadeTo::create(FADE_IN_TIME, kOpaque),
        engine::JumpTo::create(JUMP_TIME,
                               engine::Vec2(static_cast<float>(targetX), static_cast<float>(targetY)),
                               static_cast<float>(height), 1)));
    parent->addChild(m_itemIcon.get(), ICON_Z_ORDER);
}

void cDialogNewItem::touchNewItem(engine::Widget* sender, engine::TouchEventType type) {
    (void)sender;
    if (type != engine::TouchEventType::Ended || m_isIGM || !m_itemIcon) return;
    // Not before it has fully appeared; a tap then is simply lost.
    if (m_itemIcon->opacity() != kOpaque) return;
    // Keeps a second tap from starting the exit, and with it the answer, twice.
    m_itemIcon->setTouchEnabled(false);
    m_itemIcon->run(engine::ScaleTo::create(kExitGrowTime, kExitScale));
    // Three actions run side by side: the growth and the move end after 0.5 s, the fade after 1 s.
    // The callback follows the fade, so the icon is taken away only when it can no longer be seen.
    m_itemIcon->run(engine::Sequence::create(engine::FadeTo::create(kExitFadeTime, 0),
                                             engine::CallFunc::create([this] { removeItemParent(); })));
    m_itemIcon->run(engine::MoveTo::create(kExitGrowTime, kExitPoint));
}

void cDialogNewItem::removeItemParent() {
    // The handler of the answer may let go of this dialog, yet m_itemIcon is still read
    // afterwards, so the dialog has to outlive the call.
    keepUntilFrameEnd(this);
    answer(ANSWER_ICON_TAPPED);
    // Tested anew because the handler may already have led to onExit(), which releases the icon.
    if (m_itemIcon && m_itemIcon->parent()) m_itemIcon->removeFromParent();
}

bool cDialogNewItem::isNewItemDropped() {
    return s_latest && s_latest->m_itemIcon && s_latest->m_itemIcon->parent();
}

void cDialogNewItem::onEnter() {
    cState::onEnter();
    if (GameApplication* app = GameApplication::getInstance()) app->showAds();
}

void cDialogNewItem::onExit() {
    cState::onExit();
    // The icon has done its part once the announcement goes.
    if (m_itemIcon && m_itemIcon->parent()) m_itemIcon->removeFromParent();
    // From here on setNewItem() fills only the announcement, and dropNewItem() logs an error
    // instead of dropping.
    m_itemIcon.reset();
}

void cDialogNewItem::touchEvent(engine::Widget* sender, engine::TouchEventType type) {
    if (!isStartedRelease(sender, type) || sender->name() != "btnOK") return;
    answer(ANSWER_OK);
}
