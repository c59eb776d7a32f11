#include "social/InboxView.h"

#include <algorithm>

#include "core/SoundTables.h"
#include "core/TextFormat.h"
#include "core/cDialogConfirm.h"
#include "core/cSoundManagement.h"
#include "core/cUtils.h"
#include "core/createWithInit.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/utf8.h"
#include "social/LivesManager.h"
#include "social/ProfilePicture.h"

namespace {

constexpr const char* kFont = "fonts/arial.ttf";
constexpr float kPictureSize = 32.f;

// A row button and the request it shows, copied: the bridge's list may
// change while the row is on screen.
class RequestRow : public engine::Button {
  public:
    FacebookManager::GameRequestRecord record;
};

}  // namespace

InboxView::RowAnswer InboxView::acceptRequest(const FacebookManager::GameRequestRecord& record) {
    FacebookManager* social = FacebookManager::getInstance();
    if (social->isAskRequest(record))
        return social->AcceptRequest(record) ? RowAnswer::LifeSent : RowAnswer::NotTaken;
    if (!social->isGiftRequest(record)) return RowAnswer::NotTaken;
    LivesManager* lives = LivesManager::getInstance();
    // This comes before TakeGift, which would use up the gift while addLife added nothing.
    if (lives->isMaxLives()) return RowAnswer::LivesFull;
    if (!social->TakeGift(record)) return RowAnswer::NotTaken;
    lives->addLife();
    return RowAnswer::GiftTaken;
}

InboxView* InboxView::create() {
    return createWithInit<InboxView>();
}

bool InboxView::init() {
    engine::Sprite* panel = engine::Sprite::create("features/getlives_inbox.png");
    addChild(panel);
    const engine::Size ps = panel->contentSize();
    setContentSize(ps);
    addTouchCatchers(ps, engine::Vec2(ps.width / 2, ps.height / 2), true);

    m_list = engine::ScrollView::create();
    m_list->setContentSize(engine::Size(LIST_WIDTH, LIST_HEIGHT));
    m_list->setAnchor(engine::Vec2(0.5f, 0.5f));
    m_list->setPosition(149, 110);
    m_list->setDirection(engine::ScrollView::Direction::Vertical);
    m_list->setInnerSize(m_list->size());
    panel->addChild(m_list);

    m_loader = addLoader(panel);
    FacebookManager::getInstance()->GetRequests();
    return true;
}

void InboxView::hide() {
    if (runningActionCount() > 0) return;
    ModalPopup::hide();
}

void InboxView::onRequestsReceived() {
    if (m_loader) m_loader->setVisible(false);
    ListRequests();
}

void InboxView::ListRequests() {
    m_list->removeAllContent();
    FacebookManager* social = FacebookManager::getInstance();
    // A copy: the rows keep their own records.
    const std::vector<FacebookManager::GameRequestRecord> requests = *social->getGameRequests();
    std::vector<const FacebookManager::GameRequestRecord*> shown;
    for (const auto& r : requests)
        if (social->isGiftRequest(r)) shown.push_back(&r);
    for (const auto& r : requests)
        if (social->isAskRequest(r)) shown.push_back(&r);

    std::vector<engine::Button*> rows;
    for (const auto* r : shown) rows.push_back(createRequestButton(*r));
    const float rowHeight = rows.empty() ? 0.f : rows.back()->size().height;
    const float height = std::max(static_cast<float>(requests.size()) * rowHeight * ROW_SPACING, LIST_HEIGHT);
    m_list->setInnerSize(engine::Size(LIST_WIDTH, height));
    for (std::size_t k = 0; k < rows.size(); ++k) {
        rows[k]->setAnchor(engine::Vec2(0.5f, 1.f));
        rows[k]->setPosition(LIST_WIDTH / 2, height - static_cast<float>(k) * rowHeight * ROW_SPACING);
        m_list->addContent(rows[k]);
    }
}

engine::Button* InboxView::createRequestButton(const FacebookManager::GameRequestRecord& record) {
    const bool gift = FacebookManager::getInstance()->isGiftRequest(record);
    auto* row = engine::makeAutoreleased<RequestRow>();
    row->record = record;
    const char* image = gift ? "features/accepted_line.png" : "features/getlives_line.png";
    row->loadImages(image, image, "");
    row->setName("request_" + record.requestId);
    row->setTouchCallback(
        [this](engine::Widget* sender, engine::TouchEventType type) { onButtonPressed(sender, type); });
    const engine::Size rs = row->size();

    engine::Sprite* heart = engine::Sprite::create("features/getlives_heart.png");
    heart->setScale(0.5f);
    heart->setPosition(229, rs.height / 2);
    row->addChild(heart);

    engine::Label* title = engine::Label::create(
        cUtils::getText(gift ? "TXT_FRIEND_GAVE_LIFE_TITLE" : "TXT_HELP_YOUR_FRIENDS"), kFont, 14);
    title->setAnchor(engine::Vec2(0.5f, 0.5f));
    title->setPosition(rs.width / 2, 40);
    title->setColor(engine::Color3(255, 255, 255));
    row->addChild(title);

    // The name comes from the network: cut on a character boundary, and put
    // into the text with the checked formatter.
    std::string name = record.senderName;
    name.resize(engine::utf8::offsetAfter(name, MESSAGE_CHARACTERS));
    engine::Label* message = engine::Label::create(
        TextFormat::format(cUtils::getText(gift ? "TXT_FRIEND_GAVE_LIFE_MSG" : "TXT_FRIEND_ASKS_LIFE"),
                           {name}),
        kFont, 12, engine::Size(170, 28), engine::TextHAlign::Left, engine::TextVAlign::Center);
    message->setAnchor(engine::Vec2(0, 1));
    message->setPosition(45, 32);
    message->setColor(engine::Color3(255, 255, 255));
    row->addChild(message);

    if (engine::Sprite* picture = loadProfilePicture(record.senderId, false)) {
        const engine::Size size = picture->contentSize();
        picture->setScale(std::min(kPictureSize / size.width, kPictureSize / size.height));
        picture->setPosition(26, rs.height / 2);
        row->addChild(picture);
    }
    return row;
}

void InboxView::onButtonPressed(engine::Widget* sender, engine::TouchEventType type) {
    if (type == engine::TouchEventType::Began) {
        cSoundManagement::GetInstance()->playSound(SOUND_CLICK);
        return;
    }
    auto* row = dynamic_cast<RequestRow*>(sender);
    if (type != engine::TouchEventType::Ended || !row) return;
    // The rebuild below takes the pressed row off the list while its own
    // touch is still being handled: keep it alive until the frame ends.
    keepUntilFrameEnd(row);
    const FacebookManager::GameRequestRecord record = row->record;
    if (acceptRequest(record) == RowAnswer::LivesFull && parent()) {
        if (cDialogConfirm* notice = cDialogConfirm::create()) {
            notice->setTypeDialog(PRESET_LIVES_FULL);
            notice->setVisible(true);
            parent()->addChild(notice, zOrder() + 1);
        }
    }
    ListRequests();
}
