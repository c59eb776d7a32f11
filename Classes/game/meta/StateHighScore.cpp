#include "game/meta/StateHighScore.h"

#include "core/AnimationTable.h"
#include "core/GameApplication.h"
#include "core/GameHelpers.h"
#include "core/GameStates.h"
#include "core/SaveStore.h"
#include "core/ScreenTouchListener.h"
#include "core/SoundTables.h"
#include "core/TextFormat.h"
#include "core/TrackingManager.h"
#include "core/cDialogConfirm.h"
#include "core/cEditBox.h"
#include "core/cSoundManagement.h"
#include "core/cUserProfiles.h"
#include "core/cUtils.h"
#include "engine/actions/call_func.h"
#include "engine/actions/delay_time.h"
#include "engine/actions/sequence.h"
#include "engine/anim/armature.h"
#include "engine/anim/armature_data_manager.h"
#include "engine/bitmap_label.h"
#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/touch.h"
#include "engine/ui/button.h"
#include "engine/ui/scene_component.h"
#include "engine/ui/scene_node.h"
#include "engine/ui/scene_reader.h"
#include "engine/ui/text_bitmap.h"
#include "engine/ui/timeline_manager.h"
#include "engine/ui/widget_search.h"
#include "engine/utf8.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/meta/cLeaderBoardEx.h"
#include "platform/AppManager.h"
#include "platform/CupAchievements.h"

namespace {
constexpr const char* kTag = "StateHighScore";
// The client's kinds: the score (0 cups, 1 coins) and the board asked for.
constexpr int kScoreKindCups = 0;
constexpr int kScoreKindCoins = 1;
constexpr int kLeaderBoardKind = 4;
constexpr int kWaitingMovement = 1;
constexpr int kResetInfoPreset = 6;
const engine::Color3 kYellow{255, 255, 0};
const engine::Color3 kWhite{255, 255, 255};
// Row label columns: rank, name, score.
struct Column {
    float x;
    engine::Vec2 anchor;
};
constexpr Column kColumns[3] = {{30.f, {0.5f, 0.5f}}, {120.f, {0.f, 0.5f}}, {585.f, {0.5f, 0.5f}}};

bool isTouchEnded(engine::TouchEventType type) {
    return type == engine::TouchEventType::Ended;
}
}  // namespace

int getTrophyHighScore() {
    return getHighScore(0);
}

StateHighScore::StateHighScore() = default;

StateHighScore::~StateHighScore() = default;

int StateHighScore::achievementForCups(int cups) {
    const int achievement = cupAchievementFor(cups);
    return achievement == 0 ? -1 : achievement - 1;
}

std::string StateHighScore::cleanName(const std::string& typed, int maxCharacters) {
    const std::u32string chars = engine::utf8::decode(engine::utf8::dropMalformed(typed));
    std::u32string kept;
    for (char32_t c : chars)
        if (c >= 0x20 && c != 0x7f && !(c >= 0x80 && c < 0xa0)) kept += c;
    auto isSpace = [](char32_t c) { return c == U' ' || c == 0xa0 || c == 0x3000; };
    std::size_t first = 0, last = kept.size();
    while (first < last && isSpace(kept[first])) ++first;
    while (last > first && isSpace(kept[last - 1])) --last;
    kept = kept.substr(first, last - first);
    if (maxCharacters > 0 && kept.size() > static_cast<std::size_t>(maxCharacters)) {
        kept.resize(static_cast<std::size_t>(maxCharacters));
        while (!kept.empty() && isSpace(kept.back())) kept.pop_back();
    }
    return engine::utf8::encode(kept);
}

// --- entry and exit ----------------------------------------------------------------------

void StateHighScore::onEnter() {
    TrackingManager::logScreen("LeaderBoard");
    engine::Layer::onEnter();

    m_background = engine::Sprite::create(getBackgroundID());
    m_background->setAnchor(engine::Vec2(0, 0));
    addChild(m_background.get(), 0);
    if (GameApplication* app = GameApplication::getInstance()) app->hideAds();

    m_scroller = std::make_unique<cSliding>(CONTENT_WIDTH, CONTENT_HEIGHT, VIEW_WIDTH, VIEW_HEIGHT);
    m_scroller->m_horizontal = false;
    m_scroller->m_vertical = true;
    m_isDialogOpen = false;

    engine::Director& director = engine::Director::instance();
    m_keyListener = cUtils::registerKeyboardListener(this, &director.eventDispatcher(),
                                                     [this](int keyCode) { onKeyReleased(keyCode); });

    engine::SceneNode* scene = engine::SceneReader::load(SCENE);
    engine::SceneNode* ui = scene ? dynamic_cast<engine::SceneNode*>(scene->childByTag(UI_NODE_TAG)) : nullptr;
    engine::SceneComponent* gui = ui ? ui->component("GUIComponent") : nullptr;
    m_root = gui ? dynamic_cast<engine::Widget*>(gui->node()) : nullptr;
    if (!m_root) {
        // Nothing to show but the background; the back key still leads out.
        engine::Log::error(kTag, "%s has no layout on node %d; the back key leaves the screen", SCENE,
                           UI_NODE_TAG);
        return;
    }
    m_scene = scene;
    addChild(scene, 0);
    cUtils::registerTouchHandle(
        m_root, [this](engine::Widget* sender, engine::TouchEventType type) { touchEvent(sender, type); });
    cUtils::localizeScene(m_root);

    m_pnScore = engine::findWidgetByName(m_root, "pnScore");
    m_pnListScore = m_pnScore ? engine::findChildWidgetByName(m_pnScore, "pnListScore") : nullptr;
    m_title = widget("[s]SCORE");
    m_btnBack = widget("btnBack");
    m_btnChangeName = widget("btnChangeName");
    m_dlgChangeName = widget("dlgChangeName");
    m_lbUserRank = widget("lbUserRank");
    m_lbUserName = widget("lbUserName");
    m_lbUserScore = widget("lbUserScore");
    m_transparentFull = widget("transparentFull");
    m_lbContent = m_dlgChangeName ? engine::findChildWidgetByName(m_dlgChangeName, "lbChangeNameContent") : nullptr;
    m_lbError = m_dlgChangeName ? engine::findChildWidgetByName(m_dlgChangeName, "lbChangeNameError") : nullptr;
    for (engine::Widget* label : {m_lbContent, m_lbError})
        if (auto* text = dynamic_cast<engine::TextBitmap*>(label)) text->labelRenderer()->setLineWidth(LABEL_WIDTH);
    if (!m_pnListScore || !m_dlgChangeName || !m_transparentFull)
        engine::Log::error(kTag, "%s lacks pnScore/pnListScore, dlgChangeName or transparentFull; "
                                 "what needs them does nothing", LAYOUT);

    engine::ArmatureDataManager::instance().addArmatureFile(getImageFromAnim(WAITING_ANIM),
                                                            getPlistFromAnim(WAITING_ANIM),
                                                            getExportFromAnim(WAITING_ANIM));
    m_waiting = engine::Armature::create(getAnim(WAITING_ANIM));
    if (!m_waiting) m_waiting = engine::Armature::create();  // without its asset, an empty one
    m_waiting->setAnchor(engine::Vec2(0.5f, 0.5f));
    m_waiting->setPosition(400.f, 240.f);
    addChild(m_waiting.get(), WAITING_Z);
    enable(false);
    setTouchable("btnBack", true);
    m_phase = PHASE_BUILDING;
    m_rowCounter = 0;
    m_rows.clear();

    reportCups();

    m_editBox = engine::makeAutoreleased<cEditBox>();
    m_editBox->setPosition(0.f, 50.f);
    m_editBox->setVisible(false);
    addChild(m_editBox.get(), EDIT_BOX_Z);

    m_touchListener = addScreenTouchListener(this);

    m_tab1 = engine::findWidgetAs<engine::Button>(m_root, "btn_tab_1");
    m_tab2 = engine::findWidgetAs<engine::Button>(m_root, "btn_tab_2");
    m_tab = TAB_SCORE;
    cLeaderBoardEx::getInstance()->setTypeScore(kScoreKindCups);
    cLeaderBoardEx::getInstance()->setTypeLeaderBoard(kLeaderBoardKind);
    if (m_tab1) m_tab1->loadImages(TAB_ON, "", "", true);
    updateUserInfoUI();
    enableFrameUpdate();
}

void StateHighScore::reportCups() {
    const int cups = getTrophyHighScore();
    engine::Log::debug(kTag, "hackyhack: numberCup -> %d", cups);
    reportCupsToGameServices(cups);
    AppManager::shared()->showLeaderBoard();
    cUserProfiles* profile = cUserProfiles::getInstance();
    profile->setScore(kScoreKindCups, cups);
    profile->setScore(kScoreKindCoins, m_currentCoin);
}

void StateHighScore::onExit() {
    engine::Layer::onExit();
    // Whatever the screen still awaits is dropped with it.
    m_request = 0;
    m_awaitedHandler = nullptr;
    if (m_root) engine::TimelineManager::instance().stopAll();
    if (m_touchListener) {
        engine::Director::instance().eventDispatcher().removeListener(m_touchListener.get());
        m_touchListener.reset();
    }
    m_keyListener = nullptr;  // it goes with the node
    if (m_background) {
        m_background->removeFromParent();
        m_background.reset();
    }
    m_scroller.reset();
    if (m_waiting) {
        m_waiting->removeFromParent();
        m_waiting.reset();
        engine::ArmatureDataManager::instance().removeArmatureFile(getExportFromAnim(WAITING_ANIM));
    }
    for (auto& row : m_rows)
        for (auto& label : row)
            if (label) label->removeFromParent();
    m_rows.clear();
    if (m_pnListScore) m_pnListScore->removeAllChildren();
    if (m_editBox) {
        m_editBox->removeFromParent();
        m_editBox.reset();
    }
    if (m_scene) {
        m_scene->removeFromParent();
        m_scene.reset();
    }
    m_root = m_pnScore = m_pnListScore = m_title = m_btnBack = m_btnChangeName = nullptr;
    m_dlgChangeName = m_lbUserRank = m_lbUserName = m_lbUserScore = m_transparentFull = nullptr;
    m_lbContent = m_lbError = nullptr;
    m_tab1 = m_tab2 = nullptr;
}

// --- per frame --------------------------------------------------------------------------

void StateHighScore::onUpdate(float) {
    if (!m_root) return;
    if (m_awaitedHandler && ++m_waitedFrames >= ANSWER_TIMEOUT_FRAMES) {
        // The server said nothing: that is no connection, and the player may leave.
        engine::Log::error(kTag, "the score server has not answered in %d frames; taken as no connection",
                           ANSWER_TIMEOUT_FRAMES);
        const Handler handler = m_awaitedHandler;
        m_awaitedHandler = nullptr;
        m_request = 0;
        (this->*handler)(cLeaderBoardEx::CODE_NO_CONNECTION);
    }
    if (m_phase == PHASE_BUILDING) {
        const int row = m_rowCounter++;
        if (!initUIInfoList(row)) return;
        GameApplication* app = GameApplication::getInstance();
        if (cUserProfiles::getInstance()->getUserName().empty()) {
            m_isDialogOpen = true;
            showDialog(MODE_NAME);
        } else if (app && !app->checkNetworkConnection()) {
            showDialog(MODE_MESSAGE, cUtils::getText("TXT_HIGH_SCORE_INTERNET_PROBLEM"), SUB_CHECK_CONNECTION);
        } else if (m_isSubmitScore) {
            enable(false);
            sendScores();
        } else {
            enable(false);
            fetchList();
        }
        m_phase = PHASE_LIST;
        return;
    }
    // The field follows the moving panel; the frame after the panel stops it
    // takes the panel's last step, which the timeline made after this update.
    engine::TimelineManager& timelines = engine::TimelineManager::instance();
    const bool panelMoving =
        timelines.isPlaying(m_root, LAYOUT, SHOW_DIALOG) || timelines.isPlaying(m_root, LAYOUT, HIDE_DIALOG);
    if (m_dlgChangeName && m_editBox && (panelMoving || m_panelWasMoving))
        m_editBox->setPositionY(m_dlgChangeName->positionY() - EDIT_BOX_BELOW_PANEL);
    m_panelWasMoving = panelMoving;
    if (m_scroller) {
        m_scroller->Update();
        updateListPosition(-m_scroller->m_posY);
    }
}

bool StateHighScore::initUIInfoList(int row) {
    if (row >= ROW_COUNT) return true;
    if (row < 0) return false;
    if (m_rows.empty()) m_rows.resize(ROW_COUNT);
    const float y = ROW_TOP_Y - ROW_HEIGHT * static_cast<float>(row);
    for (int c = 0; c < 3; ++c) {
        engine::BitmapLabel* label = engine::BitmapLabel::create("", FONT);
        if (!label) continue;
        label->setAnchor(kColumns[c].anchor);
        label->setPosition(kColumns[c].x, y);
        if (c == 0) label->setString(std::to_string(row + 1));
        m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)] = label;
        if (m_pnListScore) m_pnListScore->addChild(label);
    }
    return row == ROW_COUNT - 1;
}

void StateHighScore::updateListPosition(int offset) {
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        for (auto& label : m_rows[i])
            if (label) label->setPositionY(ROW_TOP_Y - ROW_HEIGHT * static_cast<float>(i) + static_cast<float>(offset));
}

engine::BitmapLabel* StateHighScore::rowLabel(int row, int column) const {
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || column < 0 || column > 2) return nullptr;
    return m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].get();
}

// --- touches and keys ------------------------------------------------------------------------

bool StateHighScore::onTouchBegan(engine::Touch& touch) {
    if (!m_isDialogOpen && m_scroller)
        m_scroller->Placement(static_cast<int>(touch.location.x), static_cast<int>(touch.location.y));
    return true;
}

void StateHighScore::onTouchMoved(engine::Touch& touch) {
    if (!m_isDialogOpen && m_scroller)
        m_scroller->Movement(static_cast<int>(touch.location.x), static_cast<int>(touch.location.y));
}

void StateHighScore::leave() {
    setGameState(STATE_MAIN_MENU);
}

void StateHighScore::touchEvent(engine::Widget* sender, engine::TouchEventType type) {
    if (!isTouchEnded(type) || !sender) return;
    const std::string& name = sender->name();
    if (name == "btnBack" && m_rowCounter >= ROW_COUNT - 1 && !m_isDialogOpen) {
        playClickSound();
        leave();
    } else if (name == "btnChangeName" && !m_isDialogOpen) {
        playClickSound();
        m_isDialogOpen = true;
        showDialog(MODE_NAME);
    } else if (name == "btnConfirm") {
        playClickSound();
        m_isDialogOpen = false;
        enable(false);
        if (m_dialogMode == MODE_NAME) {
            if (!cleanName(m_editBox ? m_editBox->getText() : "", cEditBox::DEFAULT_MAX_LENGTH).empty()) {
                runAfterDelay(&StateHighScore::doneDelayChangeNameCall);
            } else {
                setText(m_lbError, cUtils::getText("TXT_HIGH_SCORE_ERROR_NAME_EMPTY"));
                enable(true);
            }
        } else if (m_dialogMode == MODE_MESSAGE && m_messageSubMode == SUB_CHECK_CONNECTION) {
            GameApplication* app = GameApplication::getInstance();
            if (!app || app->checkNetworkConnection()) {
                closeDialog();
                enable(false);
                if (m_isSubmitScore) {
                    m_isSubmitScore = false;
                    changeMode(0);
                    sendScores();
                } else {
                    fetchList();
                }
            } else {
                closeDialog();
                runAfterDelay(&StateHighScore::doneDelayReconnectCheck);
            }
        } else if (m_dialogMode == MODE_MESSAGE && m_messageSubMode == SUB_SEND_SCORES) {
            sendScores();
        }
    } else if (name == "btnCancel") {
        playClickSound();
        const bool noName = cUserProfiles::getInstance()->getUserName().empty();
        if ((m_dialogMode == MODE_NAME && noName) || m_dialogMode == MODE_MESSAGE) {
            leave();
            return;
        }
        closeDialog();
        enable(true);
        m_isDialogOpen = false;
    } else if (name == "btn_tab_1" && m_tab == TAB_GOLD) {
        playClickSound();
        setTab(TAB_SCORE);
    } else if (name == "btn_tab_2" && m_tab == TAB_SCORE) {
        playClickSound();
        setTab(TAB_GOLD);
    }
}

void StateHighScore::setTab(int tab) {
    const bool score = tab == TAB_SCORE;
    if (m_tab1) m_tab1->loadImages(score ? TAB_ON : TAB_OFF, "", "", true);
    if (m_tab2) m_tab2->loadImages(score ? TAB_OFF : TAB_ON, "", "", true);
    cLeaderBoardEx::getInstance()->setTypeScore(score ? kScoreKindCups : kScoreKindCoins);
    cLeaderBoardEx::getInstance()->setTypeLeaderBoard(kLeaderBoardKind);
    m_phase = PHASE_BUILDING;
    enable(false);
    m_tab = tab;
    setText(m_title, cUtils::getText(score ? "TXT_SCORE" : "TXT_LB_GOLD"));
}

void StateHighScore::onKeyReleased(int keyCode) {
    if (keyCode != engine::kKeyBack) return;
    if (!m_root) {
        // The screen could not be built: there is nothing here to close first.
        leave();
        return;
    }
    if ((m_transparentFull && m_transparentFull->isVisible()) || m_rowCounter < ROW_COUNT - 1) return;
    if (m_dialogMode == MODE_RESET_INFO) return;
    playClickSound();
    if (m_dialogMode == MODE_NAME && !cUserProfiles::getInstance()->getUserName().empty()) {
        closeDialog();
        m_isDialogOpen = false;
        return;
    }
    leave();
}

// --- the waiting look and the dialogs ------------------------------------------------------------------

bool StateHighScore::isWaiting() const {
    return m_transparentFull && m_transparentFull->isVisible();
}

void StateHighScore::enable(bool on) {
    if (m_waiting) {
        if (!on && m_waiting->animation().movementCount() > kWaitingMovement)
            m_waiting->animation().playByIndex(kWaitingMovement);
        m_waiting->setVisible(!on);
    }
    if (m_transparentFull) m_transparentFull->setVisible(!on);
    setTouchable("btnBack", on);
    setTouchable("btnChangeName", on);
}

void StateHighScore::showDialog(int mode) {
    showDialog(mode, "", SUB_CHECK_CONNECTION);
}

void StateHighScore::showDialog(int mode, const char* text, int subMode) {
    m_messageSubMode = subMode;
    m_dialogMode = mode;
    if (m_editBox) m_editBox->setVisible(false);
    if (m_lbContent) m_lbContent->setVisible(false);
    if (m_lbError) m_lbError->setVisible(false);
    if (mode == MODE_NAME) {
        if (m_editBox && m_editBox->getEditBox())
            m_editBox->getEditBox()->setText(cUserProfiles::getInstance()->getUserName());
        if (m_editBox && m_dlgChangeName) m_editBox->setPositionY(m_dlgChangeName->positionY() - EDIT_BOX_BELOW_PANEL);
        if (m_editBox) m_editBox->setVisible(true);
        setText(m_lbError, "");
        if (m_lbError) m_lbError->setVisible(true);
    } else if (mode == MODE_MESSAGE) {
        setText(m_lbContent, text ? text : "");
        if (m_lbContent) m_lbContent->setVisible(true);
    }
    if (m_root) engine::TimelineManager::instance().play(m_root, LAYOUT, SHOW_DIALOG);
    m_isDialogOpen = true;
    enable(true);
}

void StateHighScore::closeDialog() {
    if (m_root) engine::TimelineManager::instance().play(m_root, LAYOUT, HIDE_DIALOG);
    m_dialogMode = MODE_NONE;
    m_isDialogOpen = false;
}

void StateHighScore::runAfterDelay(void (StateHighScore::*step)()) {
    run(engine::Sequence::create(engine::DelayTime::create(DELAY_SECONDS),
                                 engine::CallFunc::create([this, step] { (this->*step)(); })));
}

void StateHighScore::doneDelayChangeNameCall() {
    const std::string name = cleanName(m_editBox ? m_editBox->getText() : "", cEditBox::DEFAULT_MAX_LENGTH);
    if (m_editBox && m_editBox->getEditBox()) m_editBox->getEditBox()->setText(name);
    cLeaderBoardEx::getInstance()->changeName(name, awaiting(&StateHighScore::onChangeNameCallBack));
}

void StateHighScore::doneDelayReconnectCheck() {
    showDialog(MODE_MESSAGE, cUtils::getText("TXT_HIGH_SCORE_INTERNET_PROBLEM"), SUB_CHECK_CONNECTION);
}

void StateHighScore::showResetInfo() {
    cDialogConfirm* notice = cDialogConfirm::create();
    if (!notice) return;
    notice->setTypeDialog(kResetInfoPreset);
    notice->setHandle([this](int code) { showResetInfoHandle(code); });
    addChild(notice, 10000);
    m_dialogMode = MODE_RESET_INFO;
}

void StateHighScore::showResetInfoHandle(int) {
    playClickSound();
}

// --- the score server ------------------------------------------------------------------------------

std::function<void(int)> StateHighScore::awaiting(Handler handler) {
    static uint64_t s_lastRequest = 0;
    const uint64_t request = ++s_lastRequest;
    m_request = request;
    m_awaitedHandler = handler;
    m_waitedFrames = 0;
    LifetimeToken::Watch watch = m_lifetime.watch();
    return [this, watch, request, handler](int code) {
        if (!watch.alive() || currentState != STATE_HIGH_SCORE || request != m_request) {
            engine::Log::debug(kTag, "an answer (%d) for a screen that no longer waits for it is dropped", code);
            return;
        }
        m_request = 0;
        m_awaitedHandler = nullptr;
        (this->*handler)(code);
    };
}

void StateHighScore::sendScores() {
    cLeaderBoardEx::getInstance()->updateScore(awaiting(&StateHighScore::onSubmittingScoreCallBack));
}

void StateHighScore::fetchList() {
    cLeaderBoardEx::getInstance()->getListHighScore(awaiting(&StateHighScore::onGettingListCallBack));
}

void StateHighScore::onChangeNameCallBack(int code) {
    enable(true);
    switch (cLeaderBoardEx::resultOf(cLeaderBoardEx::Operation::ChangeName, code)) {
        case cLeaderBoardEx::Result::NoConnection:
            m_isDialogOpen = true;
            if (m_editBox && m_dlgChangeName)
                m_editBox->setPositionY(m_dlgChangeName->positionY() - EDIT_BOX_BELOW_PANEL_OFFLINE);
            setText(m_lbError, cUtils::getText("TXT_HIGH_SCORE_INTERNET_PROBLEM"));
            break;
        case cLeaderBoardEx::Result::Success:
            closeDialog();
            RMS_Save(RMS_USER);
            enable(false);
            sendScores();
            break;
        case cLeaderBoardEx::Result::Error:
            setText(m_lbError, TextFormat::format(cUtils::getText("TXT_IAP_ERROR"), {code}));
            break;
    }
}

void StateHighScore::onSubmittingScoreCallBack(int code) {
    enable(true);
    switch (cLeaderBoardEx::resultOf(cLeaderBoardEx::Operation::UpdateScore, code)) {
        case cLeaderBoardEx::Result::NoConnection:
            showDialog(MODE_MESSAGE, cUtils::getText("TXT_HIGH_SCORE_INTERNET_PROBLEM"), SUB_SEND_SCORES);
            break;
        case cLeaderBoardEx::Result::Success:
            saveHighScore(0, m_currentCoin);
            RMS_Save(RMS_COIN);
            RMS_Save(RMS_USER);
            enable(false);
            fetchList();
            break;
        case cLeaderBoardEx::Result::Error:
            showDialog(MODE_MESSAGE, TextFormat::format(cUtils::getText("TXT_IAP_ERROR"), {code}).c_str(),
                       SUB_SEND_SCORES);
            break;
    }
}

void StateHighScore::onGettingListCallBack(int code) {
    enable(true);
    const cLeaderBoardEx::Result result = cLeaderBoardEx::resultOf(cLeaderBoardEx::Operation::GetList, code);
    if (result != cLeaderBoardEx::Result::Success) {
        if (m_root && engine::TimelineManager::instance().isPlaying(m_root, LAYOUT, HIDE_DIALOG))
            engine::TimelineManager::instance().stop(m_root, LAYOUT, HIDE_DIALOG);
        if (result == cLeaderBoardEx::Result::NoConnection)
            showDialog(MODE_MESSAGE, cUtils::getText("TXT_HIGH_SCORE_INTERNET_PROBLEM"), SUB_CHECK_CONNECTION);
        else
            showDialog(MODE_MESSAGE, TextFormat::format(cUtils::getText("TXT_IAP_ERROR"), {code}).c_str(),
                       SUB_SEND_SCORES);
        return;
    }
    cLeaderBoardEx* client = cLeaderBoardEx::getInstance();
    const int rank = cUserProfiles::getInstance()->getRank();
    for (int i = 0; i < static_cast<int>(m_rows.size()); ++i) {
        std::string name = NO_NAME;
        int score = 0;
        if (cUserProfiles* row = client->getUserIndex(i)) {
            name = row->getUserName();
            score = row->getScore();
        }
        auto& labels = m_rows[static_cast<std::size_t>(i)];
        if (labels[1]) labels[1]->setString(name);
        if (labels[2]) labels[2]->setString(TextFormat::format(cUtils::getText("TXT_HIGH_SCORE_USER_LEVEL"), {score}));
        for (auto& label : labels)
            if (label) label->setColor(i + 1 == rank ? kYellow : kWhite);
    }
    updateUserInfoUI();
}

void StateHighScore::updateUserInfoUI() {
    cUserProfiles* profile = cUserProfiles::getInstance();
    const std::string name = profile->getUserName();
    setText(m_lbUserName, name.empty() ? NO_NAME : name);
    const int kind = cLeaderBoardEx::getInstance()->getTypeScore();
    setText(m_lbUserScore,
            TextFormat::format(cUtils::getText(kind != 0 ? "TXT_HIGH_COINS_CURRENT_USER_LEVEL"
                                                         : "TXT_HIGH_SCORE_CURRENT_USER_LEVEL"),
                               {profile->getScore(kind)}));
    const int rank = profile->getRank();
    setText(m_lbUserRank, rank != 0 ? std::to_string(rank) : "?");
}

// --- widgets -----------------------------------------------------------------------------------------

engine::Widget* StateHighScore::widget(const char* name) const {
    return m_root ? engine::findWidgetByName(m_root, name) : nullptr;
}

void StateHighScore::setTouchable(const char* name, bool on) {
    if (engine::Widget* w = widget(name)) w->setTouchEnabled(on);
}

void StateHighScore::setText(engine::Widget* label, const std::string& text) {
    if (auto* bitmap = dynamic_cast<engine::TextBitmap*>(label)) bitmap->setString(text);
}
