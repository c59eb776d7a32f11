#include "social/FriendsScoresView.h"

#include <algorithm>
#include <string>

#include "core/cUtils.h"
#include "core/createWithInit.h"
#include "engine/bitmap_label.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/scale9_sprite.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "social/FacebookManager.h"
#include "social/ProfilePicture.h"

namespace {

constexpr const char* kPanelFrame = "Leaderboard_panel.png";
const engine::Rect kPanelCapInsets(20, 20, 560, 50);
const engine::Size kPanelSize(560, 380);
constexpr const char* kBitmapFont = "publish/fonts/victoria_normal.fnt";
constexpr const char* kRowFont = "fonts/arial.ttf";
constexpr float kRowFontSize = 28.f;
constexpr const char* kLoadTimeoutKey = "FriendsScoresView.timeout";
const engine::Color3 kOwnRowColour(255, 255, 0);
const engine::Color3 kRowColour(255, 255, 255);
const engine::Color3 kListColour(40, 60, 40);
constexpr uint8_t kListOpacity = 200;

engine::Label* rowLabel(const std::string& text, engine::Vec2 anchor, engine::Vec2 position,
                        engine::Color3 colour) {
    engine::Label* label = engine::Label::create(text, kRowFont, kRowFontSize);
    label->setAnchor(anchor);
    label->setPosition(position);
    label->setColor(colour);
    return label;
}

}  // namespace

FriendsScoresView* FriendsScoresView::create(int level, bool reverse, Completion playCompletion) {
    return createWithInit<FriendsScoresView>(level, reverse, std::move(playCompletion));
}

FriendsScoresView::~FriendsScoresView() {
    stopWaiting();
}

bool FriendsScoresView::init(int level, bool reverse, Completion playCompletion) {
    m_level = level;
    m_reverse = reverse;
    m_playCompletion = std::move(playCompletion);

    if (!engine::SpriteFrameCache::instance().addFramesFromFile(SHEET)) return false;
    // The sheet's panel is a frame to stretch (the mail rows use it too).
    engine::Scale9Sprite* panel =
        engine::Scale9Sprite::createWithFrameName(kPanelFrame, kPanelCapInsets, kPanelSize);
    if (panel->isPlaceholder()) return false;
    addChild(panel, 1);
    const engine::Size ps = panel->contentSize();
    setContentSize(ps);
    // The panel sprite is centred on the view's origin; panel coordinates
    // start at its bottom-left.
    addTouchCatchers(ps, engine::Vec2(), false);

    const std::string title = std::string("gfx/localize/imgTitleLeaderBoard_") +
                              cUtils::getLanguageName(cUtils::getCurrentLanguage()) + ".png";
    engine::Sprite* titleImage = engine::Sprite::create(title);
    titleImage->setPosition(ps.width / 2, ps.height - 35);
    panel->addChild(titleImage);

    engine::Button* play = engine::Button::create("Btn_gray.png", "Btn_gopy.png", "Btn_gray.png", true);
    play->setName("btnPlay");
    play->setPosition(ps.width / 2, 0);
    engine::BitmapLabel* playText =
        engine::BitmapLabel::create(cUtils::getText("TXT_LEVEL_SCORES_PLAY"), kBitmapFont);
    playText->setAnchor(engine::Vec2(0.5f, 0.5f));
    playText->setPosition(play->size().width / 2, play->size().height * 0.6f);
    playText->setScale(1.75f);
    play->addChild(playText);
    play->setTouchCallback([this](engine::Widget*, engine::TouchEventType type) {
        if (type != engine::TouchEventType::Ended || isHiding()) return;
        if (m_playCompletion) m_playCompletion();
        hide();
    });
    panel->addChild(play, 2);

    // In the bottom-left corner of the visible screen, 5 points in.
    engine::Button* back = engine::Button::create("btn_back.png", "", "", true);
    back->setName("btnBack");
    engine::Director& director = engine::Director::instance();
    engine::Size visible = director.designSize();
    engine::Vec2 origin;
    if (director.view()) {
        visible = director.view()->visibleSize();
        origin = director.view()->visibleOrigin();
    }
    const engine::Size bs = back->size();
    back->setPosition((ps.width - visible.width) / 2 + origin.x + bs.width / 2 + 5,
                      (ps.height - visible.height) / 2 + origin.y + bs.height / 2 + 5);
    back->setTouchCallback([this](engine::Widget*, engine::TouchEventType type) {
        if (type == engine::TouchEventType::Ended) hide();
    });
    panel->addChild(back, 2);

    m_list = engine::ScrollView::create();
    m_list->setContentSize(engine::Size(ps.width - 80, ps.height - 150));
    m_list->setAnchor(engine::Vec2(0.5f, 0.5f));
    m_list->setPosition(ps.width / 2, ps.height * 0.4f);
    m_list->setDirection(engine::ScrollView::Direction::Vertical);
    m_list->setInnerSize(m_list->size());
    // The rows are written in white (the own one in yellow): a dark well
    // behind them keeps them legible on the light panel.
    m_list->setBackgroundColorEnabled(true);
    m_list->setBackgroundColor(kListColour);
    m_list->setBackgroundColorOpacity(kListOpacity);
    panel->addChild(m_list, 2);

    const engine::Size ls = m_list->size();
    const float listLeft = m_list->positionX() - ls.width / 2;
    const float listTop = m_list->positionY() + ls.height / 2;
    engine::BitmapLabel* nameHeader =
        engine::BitmapLabel::create(cUtils::getText("TXT_LEVEL_SCORES_NAME"), kBitmapFont);
    nameHeader->setAnchor(engine::Vec2(0, 0));
    nameHeader->setPosition(listLeft + 160, listTop + 5);
    panel->addChild(nameHeader, 2);
    engine::BitmapLabel* scoreHeader =
        engine::BitmapLabel::create(cUtils::getText("TXT_LEVEL_SCORES_SCORE"), kBitmapFont);
    scoreHeader->setAnchor(engine::Vec2(1, 0));
    scoreHeader->setPosition(listLeft + ls.width, listTop + 5);
    panel->addChild(scoreHeader, 2);

    m_loader = addLoader(panel);

    const LifetimeToken::Watch watch = m_lifetime.watch();
    m_load = ScoreManager::getInstance()->LoadScores([this, watch](bool ok) {
        if (!watch.alive()) return;
        m_load = ScoreManager::NO_LOAD;
        onScoresReceived(ok);
    });
    if (m_load != ScoreManager::NO_LOAD)
        scheduleOnce([this](float) { onScoresReceived(false); }, LOAD_TIMEOUT_SECONDS, kLoadTimeoutKey);
    return true;
}

void FriendsScoresView::stopWaiting() {
    if (m_load == ScoreManager::NO_LOAD) return;
    ScoreManager::getInstance()->CancelLoad(m_load);
    m_load = ScoreManager::NO_LOAD;
}

void FriendsScoresView::onScoresReceived(bool) {
    stopWaiting();
    unschedule(kLoadTimeoutKey);
    if (m_loader) m_loader->setVisible(false);
    ListScores();
}

void FriendsScoresView::ListScores() {
    m_list->removeAllContent();
    const std::vector<ScoreManager::ScoreItem> items =
        ScoreManager::getInstance()->getTopScores(m_level, m_reverse, false);
    const float slot = ROW_HEIGHT * ROW_SPACING;
    const float listHeight = m_list->size().height;
    const float top = std::max(static_cast<float>(items.size()) * slot, listHeight);
    m_list->setInnerSize(engine::Size(m_list->size().width, top));
    const std::string ownId = FacebookManager::getInstance()->GetUserID();
    for (std::size_t i = 0; i < items.size(); ++i) addRow(items[i], static_cast<int>(i), top, ownId);
}

void FriendsScoresView::addRow(const ScoreManager::ScoreItem& item, int index, float top,
                               const std::string& ownId) {
    engine::Node* row = engine::Node::create();
    if (engine::Sprite* picture = loadProfilePicture(item.userId, false)) {
        const engine::Size size = picture->contentSize();
        picture->setScale(PICTURE_SIZE / std::max(size.width, size.height));
        picture->setPosition(92, 0);
        row->addChild(picture);
    }
    const bool own = !ownId.empty() && item.userId == ownId;
    const engine::Color3 colour = own ? kOwnRowColour : kRowColour;
    const std::string name = own ? cUtils::getText("TXT_SCORES_YOU") : item.name;
    row->addChild(rowLabel(std::to_string(index + 1), engine::Vec2(0, 0.5f), engine::Vec2(0, 0), colour));
    row->addChild(rowLabel(name, engine::Vec2(0, 0.5f), engine::Vec2(160, 0), colour));
    row->addChild(rowLabel(std::to_string(item.score), engine::Vec2(1, 0.5f),
                           engine::Vec2(m_list->size().width - 20, 0), colour));
    row->setPosition(0, top - index * ROW_HEIGHT * ROW_SPACING - 25);
    m_list->addContent(row);
}
