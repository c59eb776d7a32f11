#include "game/meta/GetLivesView.h"

#include "core/SaveStore.h"
#include "core/SoundTables.h"
#include "core/TextFormat.h"
#include "core/cDialogConfirm.h"
#include "core/cSoundManagement.h"
#include "core/cUtils.h"
#include "core/createWithInit.h"
#include "engine/key_value_store.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"
#include "game/meta/LivesCounter.h"
#include "game/meta/cShopManager.h"
#include "social/FacebookManager.h"
#include "social/LivesManager.h"

namespace {

constexpr const char* kFont = "fonts/arial.ttf";

engine::Sprite* placedSprite(engine::Node* parent, const char* file, engine::Vec2 position) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setPosition(position);
    parent->addChild(sprite);
    return sprite;
}

engine::Label* placedLabel(engine::Node* parent, const std::string& text, float size, engine::Vec2 position) {
    engine::Label* label = engine::Label::create(text, kFont, size);
    label->setAnchor(engine::Vec2(0.5f, 0.5f));
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

}  // namespace

GetLivesView* GetLivesView::create() {
    return createWithInit<GetLivesView>();
}

bool GetLivesView::init() {
    engine::Sprite* bg = engine::Sprite::create("features/getlives_bg.png");
    addChild(bg);
    const engine::Size bs = bg->contentSize();
    setContentSize(bs);
    addTouchCatchers(bs, engine::Vec2(), true);

    placedSprite(bg, "features/getlives_heart.png", engine::Vec2(48, 164));

    engine::Sprite* buyRow = placedSprite(bg, "features/getlives_line.png", engine::Vec2(bs.width / 2, 107));
    const float buyRowMiddle = buyRow->contentSize().height / 2;
    m_buyButton =
        engine::Button::create("features/getlives_button.png", "features/getlives_button_pressed.png");
    m_buyButton->setName("btnBuyLife");
    m_buyButton->setPosition(203, buyRowMiddle);
    m_buyButton->setTouchCallback(
        [this](engine::Widget* sender, engine::TouchEventType type) { onBuyPress(sender, type); });
    buyRow->addChild(m_buyButton);
    // The price line is a text of the table; a translation that does not take
    // one number shows as it stands.
    std::string price = TextFormat::format(cUtils::getText("TXT_LIVES_NUM_COINS"), {LIFE_PRICE});
    if (price.size() > 127) price.resize(127);
    placedLabel(m_buyButton, price, 14,
                engine::Vec2(m_buyButton->size().width / 2, m_buyButton->size().height / 2));
    engine::Label* oneLife = engine::Label::create(cUtils::getText("TXT_LIVES_ONE_LIFE"), kFont, 20);
    oneLife->setAnchor(engine::Vec2(0, 0.5f));
    oneLife->setPosition(11, buyRowMiddle);
    buyRow->addChild(oneLife);

    engine::Sprite* askRow = placedSprite(bg, "features/getlives_line.png", engine::Vec2(bs.width / 2, 49));
    const float askRowMiddle = askRow->contentSize().height / 2;
    placedSprite(askRow, "features/getlives_fb.png", engine::Vec2(29, askRowMiddle));
    m_askButton = engine::Button::create("features/getlives_ask_friend.png",
                                         "features/getlives_ask_friend_pressed.png");
    m_askButton->setName("btnAskFriends");
    m_askButton->setPosition(203, askRowMiddle);
    m_askButton->setTouchCallback(
        [this](engine::Widget* sender, engine::TouchEventType type) { onAskFriendsPress(sender, type); });
    askRow->addChild(m_askButton);

    placedSprite(bg, "features/getlives_time.png", engine::Vec2(218, 159));
    placedLabel(bg, cUtils::getText("TXT_LIVES_TIME_TO_NEXT_LIFE"), 14, engine::Vec2(218, 184));
    m_timeLabel = placedLabel(bg, "0", 20, engine::Vec2(218, 159));
    m_livesLabel = placedLabel(bg, "0", 20, engine::Vec2(48, 164));

    updateLives();
    enableFrameUpdate();
    return true;
}

void GetLivesView::updateLives() {
    LivesManager* lives = LivesManager::getInstance();
    m_timeLabel->setString(lives->isMaxLives() ? "Full"
                                               : LivesCounter::getTimeString(lives->getRemainingTime()));
    m_livesLabel->setString(TextFormat::format("%d", {lives->getLives()}));
}

void GetLivesView::onBuyPress(engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended) return;
    cSoundManagement::GetInstance()->playSound(SOUND_CLICK);
    LivesManager* lives = LivesManager::getInstance();
    if (lives->isMaxLives()) return;
    // Signed: a balance gone negative is short of the price like any other.
    if (m_currentCoin < LIFE_PRICE) {
        cDialogConfirm* question = cDialogConfirm::create();
        if (!question || !parent()) return;
        question->setTypeDialog(PRESET_NOT_ENOUGH_COINS);
        question->setHandle([this](int answer) { handleNoEnoughCoins(answer); });
        question->setVisible(true);
        parent()->addChild(question, zOrder() + 1);
        return;
    }
    m_currentCoin -= LIFE_PRICE;
    RMS_Save(RMS_COIN);
    engine::KeyValueStore::instance().commit();
    lives->addLife();
    updateLives();
}

void GetLivesView::handleNoEnoughCoins(int answer) {
    if (answer != cDialogConfirm::ANSWER_YES || !parent()) return;
    cShopManager* shop = cShopManager::create();
    if (!shop) return;
    parent()->addChild(shop);
    shop->changeTab(0, -1);
    hide();
}

void GetLivesView::onAskFriendsPress(engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended) return;
    FacebookManager* social = FacebookManager::getInstance();
    if (social->isLoggedIn()) {
        social->AskFriendsForLife();
        return;
    }
    // The player asks again once signed in.
    social->LoginAndGetName([](bool, const std::string&, const std::string& name) {
        engine::KeyValueStore& store = engine::KeyValueStore::instance();
        store.setString(USER_NAME_KEY, name);
        store.commit();
    });
}
