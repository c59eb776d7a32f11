// The classic level's entry and exit, and the set-up of its battle screen.

#include "game/states/StateGamePlay.h"

#include <cstdio>

#include "core/AnimationTable.h"
#include "core/GameStates.h"
#include "core/SaveStore.h"
#include "core/ScreenTouchListener.h"
#include "core/SoundTables.h"
#include "core/TextFormat.h"
#include "core/TrackingManager.h"
#include "core/cDialogConfirm.h"
#include "core/cDialogFanpage.h"
#include "core/cDialogRating.h"
#include "core/cDialogText.h"
#include "core/cSoundManagement.h"
#include "core/cUtils.h"
#include "engine/anim/armature.h"
#include "engine/anim/armature_data_manager.h"
#include "engine/bitmap_label.h"
#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "engine/ui/button.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/scene_component.h"
#include "engine/ui/scene_node.h"
#include "engine/ui/scene_reader.h"
#include "engine/ui/text.h"
#include "engine/ui/timeline_manager.h"
#include "engine/ui/widget_search.h"
#include "game/actors/BulletPool.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/LawnGlobals.h"
#include "game/actors/ZombieArea.h"
#include "game/actors/ZombieGlobals.h"
#include "game/actors/cRowBatchNode.h"
#include "game/actors/cWaveManagement.h"
#include "game/states/LevelEnd.h"
#include "game/states/cDialogEquip.h"
#include "game/states/cDialogTutorialEndless.h"
#include "game/states/cTutorial.h"
#include "social/LivesManager.h"
#include "social/ScoreCounter.h"
#include "social/ScoreManager.h"

namespace {

constexpr const char* kTag = "StateGamePlay";
constexpr const char* kComponent = "GUIComponent";
constexpr const char* kFont = "publish/fonts/victoria_normal.fnt";
constexpr const char* kTutorialTexture = "publish/uiTutorial0.png";
constexpr int kHammerAnim = 11;
constexpr float kHammerX = 518.f, kHammerY = 221.f;
constexpr int kOnTop = 10000;  // the preview crowd, the hammer and the warning
constexpr int kZConfirm = 100001;
constexpr float kWarningX = 420.f, kWarningY = 340.f;
constexpr float kStripRise = 512.f;  // the lawn picture's height: strips are placed from its top
constexpr float kScoreLabelScale = 0.8f;
constexpr float kTutorialLineWidth = 700.f;
// The progress bar runs right to left: its start at x 227, its end 205 to the left.
constexpr float kProgressStartX = 227.f, kProgressSpan = 205.f;
constexpr int kFlagMarks = 3;
// The item cards stand in a column of 50-pixel steps, the panel 54 a card.
constexpr float kItemX = 23.f, kItemTop = 235.f, kItemStep = 50.f, kItemPanelStep = 54.f;
constexpr float kItemPanelWidth = 48.f;
constexpr int kShovelFromLevel = 5;

// The skeletal data files the level's exit drops, besides those of the ids below.
constexpr const char* kLevelSkeletons[] = {
    "publish/animBullet.ExportJson",
    "publish/animBulletSlow.ExportJson",
    "publish/animFlower.ExportJson",
    "publish/animCannon.ExportJson",
    "publish/animStone.ExportJson",
    "publish/animFlowerSlow.ExportJson",
    "publish/animPlantBoom.ExportJson",
    "publish/animSun.ExportJson",
    "publish/animZombie.ExportJson",
    "publish/animZombie2.ExportJson",
    "publish/animZombie3.ExportJson",
    "publish/animZombie4.ExportJson",
    "publish/animZombieFly.ExportJson",
    "publish/animCar.ExportJson",
    "publish/animCarTransformCoin.ExportJson",
};
// Ids in the animation table. 11 is kHammerAnim, so this list also drops the hammer data that
// initBackground registers.
constexpr int kLevelSkeletonIds[] = {31, 23, 24, 18, 7, 25, 26, 27, 11, 30, 10, 22};

// Gives null when the scene, the tagged child, its type or its component is missing, so callers
// have a single pointer to test.
engine::Widget* layoutOf(engine::Node* scene, int tag) {
    auto* node = scene ? dynamic_cast<engine::SceneNode*>(scene->childByTag(tag)) : nullptr;
    engine::SceneComponent* component = node ? node->component(kComponent) : nullptr;
    return component ? component->widget() : nullptr;
}

// Finds a widget by name and type. A missing one is logged and returned as null instead of
// stopping the entry, so the result has to be tested before use.
template <class T = engine::Widget>
T* find(engine::Node* root, const char* name) {
    T* w = engine::findWidgetAs<T>(root, name);
    if (!w) engine::Log::error(kTag, "the battle screen has no %s", name);
    return w;
}

}  // namespace

StateGamePlay* StateGamePlay::s_instance = nullptr;

// When another level has already entered, s_instance names that one, and the comparison keeps this
// destructor from clearing it.
StateGamePlay::~StateGamePlay() {
    // Never left pointing at a level that is gone.
    if (s_instance == this) s_instance = nullptr;
}

// --- entry -------------------------------------------------------------------------------

void StateGamePlay::onEnter() {
    // The steps run in the order of the EntryStep values, and onEntryStep is told of each one
    // before it runs, the failing one included. After a failure the remaining steps are skipped,
    // so pointers they would have set stay null.
    for (int i = 0; i < ENTRY_STEPS; ++i) {
        const EntryStep step = static_cast<EntryStep>(i);
        onEntryStep(step);
        if (!runEntryStep(step)) {
            engine::Log::error(kTag, "level %d cannot be built; back to the main menu", m_level);
            setGameStateWithLoading(STATE_MAIN_MENU);
            return;
        }
    }
}

bool StateGamePlay::runEntryStep(EntryStep step) {
    switch (step) {
        case EntryStep::TrackScreen:
            TrackingManager::logScreen("Classic Mode");
            break;
        case EntryStep::SpendLife:
            LivesManager::getInstance()->takeLife();
            break;
        case EntryStep::EnterLayer:
            engine::Layer::onEnter();
            becomeInstance();
            break;
        case EntryStep::TrackPlayed:
            TrackingManager::logEvent("", "Played", TextFormat::format("Level %d", {m_level}), 0);
            break;
        case EntryStep::LoadScene:
            m_sceneRoot = engine::SceneReader::load(SCENE_FILE);
            if (!m_sceneRoot) return false;
            _nodeGP = m_sceneRoot.get();
            addChild(_nodeGP, 0);
            break;
        case EntryStep::MakeGameNode:
            m_gameNode = engine::Node::create();
            _nodeGP->addChild(m_gameNode);
            break;
        case EntryStep::StartValues:
            m_isWaveEnabled = m_level != 1;
            m_delayAutoSun = m_fogPushed = m_countBeforeWave = m_numberPlanted = 0;
            m_countHideLab = m_countFogReturn = 0;
            m_currentIDZombie = 0;
            m_isWinShown = m_isCarUsed = m_isGlobalActive = m_isBattleStarted = m_isLoadoutDone = false;
            m_isUsingBombUp = m_isIGM = m_isTouchBeginSun = isInterrupt = false;
            m_typePlantSelected = m_typePlantSelectedPress = -1;
            m_typeItemSelected = m_typeItemSelectedPress = -1;
            m_sprHighlightItem = nullptr;
            m_buttonBuy.clear();
            m_loadingBuy.clear();
            m_costBuy.clear();
            m_buttonBuyItem.clear();
            m_loadingBuyItem.clear();
            m_sprFog.reset();
            break;
        case EntryStep::FindBattleLayout:
            m_uiGamePlay = layoutOf(_nodeGP, TAG_BATTLE_LAYOUT);
            if (!m_uiGamePlay) {
                engine::Log::error(kTag, "%s has no battle layout on node %d", SCENE_FILE, TAG_BATTLE_LAYOUT);
                return false;
            }
            m_uiGamePlay->setTouchEnabled(true);
            break;
        case EntryStep::WireBattleLayout:
            cUtils::replaceNumberText(m_uiGamePlay);
            cUtils::registerTouchHandle(
                m_uiGamePlay,
                [this](engine::Widget* sender, engine::TouchEventType type) { touchEvent(sender, type); });
            cUtils::localizeScene(m_uiGamePlay);
            break;
        case EntryStep::InitParts:
            initTutorial(m_uiGamePlay);
            initInterface(m_uiGamePlay);
            initVariables(m_uiGamePlay);
            initBackground(m_uiGamePlay);
            initAction(m_uiGamePlay);
            break;
        case EntryStep::AddPreviewCrowd:
            if (m_demo_zombie)
                addChild(m_demo_zombie.get(), kOnTop);
            else
                engine::Log::debug(kTag, "no preview crowd: the level was entered without the loading state");
            break;
        case EntryStep::ResetBoard:
            resetVariableGame();
            break;
        case EntryStep::AddSunLayer:
            // The loading state makes it; a level entered without it still needs one.
            if (!m_batchNodeAnimSun) m_batchNodeAnimSun = engine::Layer::create();
            _nodeGP->addChild(m_batchNodeAnimSun.get(), Z_SUN);
            break;
        case EntryStep::AddWarning:
            sprTextWarning = engine::Sprite::create(cUtils::getCurrentLanguage() == 0
                                                        ? "gfx/localize/imgIGWarning_en.png"
                                                        : "gfx/localize/imgIGWarning_vi.png");
            sprTextWarning->setAnchor(engine::Vec2(0.5f, 0.5f));
            sprTextWarning->setPosition(kWarningX, kWarningY);
            sprTextWarning->setVisible(false);
            m_gameNode->addChild(sprTextWarning.get(), kOnTop);
            break;
        case EntryStep::MakeLanes:
            createLaneNodes(m_gameNode);
            break;
        case EntryStep::DragImage:
            initDragImage();
            break;
        case EntryStep::DialogsAndTouch:
            initDialogs();
            initTouch(m_uiGamePlay);
            break;
        case EntryStep::LevelMusic:
            cSoundManagement::GetInstance()->playMusic(MUSIC_LEVEL);
            break;
        case EntryStep::BackKey:
            m_keyListener =
                cUtils::registerKeyboardListener(this, &engine::Director::instance().eventDispatcher(),
                                                 [this](int keyCode) { onKeyReleased(keyCode); });
            break;
        case EntryStep::TouchPriority:
            initTouch(m_uiGamePlay);
            break;
        case EntryStep::ScheduleFrame:
            enableFrameUpdate();
            break;
        case EntryStep::SpeedLook:
            if (m_game_speed == 1) {
                m_gp_deletePlant.stop();
                m_gp_deletePlantNormal.play();
            } else {
                m_gp_deletePlantNormal.stop();
                m_gp_deletePlant.play();
            }
            break;
        case EntryStep::CoinCounterToResults:
            if (m_dialogLose) m_dialogLose->m_lbLevelCoin = m_lbCurrentCoin;
            if (m_dialogWin) m_dialogWin->m_lbLevelCoin = m_lbCurrentCoin;
            break;
        case EntryStep::Count:
            break;
    }
    return true;
}

void StateGamePlay::initTutorial(engine::Widget*) {
    m_panelTutorial = layoutOf(_nodeGP, TAG_TUTORIAL_LAYOUT);
    // Without the panel the function returns before naming the tutorial timelines. They stay
    // unset, so playing them later does nothing.
    if (!m_panelTutorial) {
        engine::Log::error(kTag, "%s has no tutorial panel on node %d", SCENE_FILE, TAG_TUTORIAL_LAYOUT);
        return;
    }
    cUtils::registerTouchHandle(m_panelTutorial, [this](engine::Widget* sender, engine::TouchEventType type) {
        touchEvent(sender, type);
    });
    // Hidden for now; levelRequirement shows the panel on level 1 and removes it on other levels.
    m_panelTutorial->setVisible(false);
    m_lbTutorial = find<engine::Text>(m_panelTutorial, "lbTextTutorial");
    if (m_lbTutorial)
        setDialogTextLayout(m_lbTutorial, kTutorialLineWidth, engine::TextHAlign::Center,
                            engine::TextVAlign::Center);
    cUtils::localizeScene(m_panelTutorial);
    // These lines only store names. The timeline itself is looked up when it is played, so a
    // misspelt name goes unnoticed here.
    m_gp_showTutorial = LevelTimeline(TUTORIAL_LAYOUT, "showTutorial");
    m_gp_showTutorialArrow = LevelTimeline(TUTORIAL_LAYOUT, "showArrow");
    m_gp_showTutorialArrow2 = LevelTimeline(TUTORIAL_LAYOUT, "showArrow_2");
    m_gp_closeTutorial = LevelTimeline(TUTORIAL_LAYOUT, "closeTutorial");
    m_gp_showTutorialTextIn = LevelTimeline(TUTORIAL_LAYOUT, "showTutorialTextIn");
    m_gp_showTutorialTextOut = LevelTimeline(TUTORIAL_LAYOUT, "showTutorialTextOut");
}

void StateGamePlay::initInterface(engine::Widget* ui) {
    m_imgPanelItem = find(ui, "imgPanelItem");
    m_btnItem = find<engine::Button>(ui, "btnItem");
    if (m_btnItem)
        m_btnItem->setTouchCallback(
            [this](engine::Widget* sender, engine::TouchEventType type) { touchBtnItem(sender, type); });

    m_lbScores = find(ui, "[r]lbScores");
    if (m_lbScores) {
        m_lbScores->setAnchor(engine::Vec2(0.5f, 0.f));
        m_lbScores->setColor(engine::Color3::white());
        cUtils::setNumberText(m_lbScores, "");
        cUtils::setNumberColor(m_lbScores, engine::Color3::white());
    }

    m_lbCurrentCoin = find(ui, "lbCurrentCoinGP");
    // The order counts: updateNumberRawItem pairs label i with m_raw_items_number[i]. The list
    // must also be filled before the call below, which would otherwise find no labels to write.
    m_lbRawItems = {find(ui, "lbNumEyes"), find(ui, "lbNumBrain"), find(ui, "lbNumHeart")};
    updateNumberRawItem();
    setTextCoin();

    if (engine::Widget* level = find(ui, "lbLevel")) level->setVisible(false);
    m_pbTimeLine = find<engine::LoadingBar>(ui, "pbTimeLine");
    if (m_pbTimeLine) m_pbTimeLine->setPercent(0.f);

    // The score is put back to zero before its counter is created, so the new counter starts on a
    // fresh level score.
    ScoreManager::getInstance()->reset();
    ScoreManager::getInstance()->setReverseMode(false);
    // The score counter hangs beside the coin panel, two parents above the coin label. If the
    // label or either parent is missing, m_scoreCounter stays null and the set-up below is
    // skipped.
    engine::Node* coinPanel = m_lbCurrentCoin ? m_lbCurrentCoin->parent() : nullptr;
    engine::Node* counterParent = coinPanel ? coinPanel->parent() : nullptr;
    m_scoreCounter = counterParent ? ScoreCounter::create("Panel_coins.png") : nullptr;
    if (m_scoreCounter) {
        // World x 800 is converted into the parent's own space, since the parent may be shifted or
        // scaled. With the anchor at (1, 0) the counter's right edge lies on that x and it grows
        // to the left.
        const float x = counterParent->toNodeSpace(engine::Vec2(800.f, 0.f)).x;
        m_scoreCounter->setPosition(x, coinPanel->positionY() - coinPanel->contentSize().height / 2);
        m_scoreCounter->setAnchor(engine::Vec2(1.f, 0.f));
        counterParent->addChild(m_scoreCounter);
        const std::string text = TextFormat::format(cUtils::getText("TXT_LEVEL"), {m_level});
        engine::BitmapLabel* label = engine::BitmapLabel::create(text, kFont);
        const engine::Size size = m_scoreCounter->contentSize();
        // The level text stands centred on the counter's upper edge: its anchor is the middle of
        // its own bottom.
        label->setPosition(size.width / 2, size.height);
        label->setScale(kScoreLabelScale);
        label->setAnchor(engine::Vec2(0.5f, 0.f));
        label->setAlignment(engine::TextHAlign::Center);
        m_scoreCounter->addChild(label);
    }

    m_btnShovel = find<engine::Button>(ui, "btnShovel");
    m_imgBuySelect = find(ui, "imgBuySelect");
    m_imgBuySelectItem = find(ui, "imgBuySelectItem");
    for (engine::Widget* frame : {m_imgBuySelect, m_imgBuySelectItem})
        if (frame) frame->setVisible(false);
    m_imgHead = find(ui, "imgHead");
    m_slotHighLightCol = find(ui, "slotHighLightCol");
    m_slotHighLightRow = find(ui, "slotHighLightRow");
    m_imgBackGround = find(ui, "imgBackGround");

    // The flag rows' marks on the progress bar, at their start times. A level
    // whose rows all start together has no span: its marks stand at the end.
    const cWaveManagement* waves = cWaveManagement::getInstance();
    // The longest start time of the wave rows, which is the full length of the bar.
    const int span = waves->getMaxTimeLine();
    for (int i = 1; i <= kFlagMarks; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "flag%d", i);
        engine::Widget* flag = find(ui, name);
        if (!flag) continue;
        // A level with one flag hides marks 2 and 3; the test also keeps unused entries of
        // m_flagTime from being read.
        if (waves->getNumberFlag() < i) {
            flag->setVisible(false);
            continue;
        }
        flag->setVisible(true);
        const float t = static_cast<float>(waves->m_flagTime[i - 1]);
        // Both values are floats, as whole-number division would give 0 for anything short of the
        // end. With a span of 2000 and a flag at 500 the share is 0.25 and x is 227 - 51.25 =
        // 175.75; a flag at 2000 stands at x 22.
        const float share = span > 0 ? t / static_cast<float>(span) : 1.f;
        flag->setPositionX(share * -kProgressSpan + kProgressStartX);
    }
}

void StateGamePlay::initVariables(engine::Widget*) {
    // A level starts with every list empty; a level before this one emptied them.
    releaseLawnActors();
    m_list_suns.clear();
}

void StateGamePlay::initBackground(engine::Widget*) {
    m_sprBackground = engine::Sprite::create("bg_gp.png");
    m_sprBackground->setAnchor(engine::Vec2(0.f, 1.f));
    // The skeleton data has to be registered before an armature can be created from it by name.
    engine::ArmatureDataManager::instance().addArmatureFile(
        getImageFromAnim(kHammerAnim), getPlistFromAnim(kHammerAnim), getExportFromAnim(kHammerAnim));
    m_armHammer = engine::Armature::create(getAnim(kHammerAnim));
    // When the named armature cannot be made, an empty one takes its place, so the set-up below
    // needs no null tests.
    if (!m_armHammer) m_armHammer = engine::Armature::create();
    m_armHammer->setVisible(false);
    m_armHammer->setPosition(kHammerX, kHammerY);
    m_armHammer->animation().setMovementListener(
        [this](engine::Armature* armature, engine::MovementEventType type, const std::string& movement) {
            onMovementEvent(armature, type, movement);
        });
    setScaleAnim(m_armHammer);
    m_gameNode->addChild(m_armHammer, kOnTop);
    // Added after the hammer but still drawn beneath it, because the hammer carries the order
    // kOnTop and the picture has none.
    m_gameNode->addChild(m_sprBackground);
}

void StateGamePlay::initAction(engine::Widget*) {
    m_gp_showBarTime = LevelTimeline(BATTLE_LAYOUT, "showBarTime");
    m_gp_deletePlant = LevelTimeline(BATTLE_LAYOUT, "deletePlantSel");
    m_gp_deletePlantNormal = LevelTimeline(BATTLE_LAYOUT, "deletePlantNormal");
    m_gp_showReady = LevelTimeline(BATTLE_LAYOUT, "showReady");
    // A timeline's position here is its index for the ACTION_ constants, so reordering the list
    // without changing them would play the wrong one.
    m_gp_actions = {
        LevelTimeline(BATTLE_LAYOUT, "showZombieBG"), LevelTimeline(BATTLE_LAYOUT, "closeZombieBG"),
        LevelTimeline(BATTLE_LAYOUT, "reShowZombieBG"), LevelTimeline(BATTLE_LAYOUT, "showLayout")};
    // Below LOADOUT_LEVEL nothing is chosen: the default loadout is filled in first, then
    // initIngame runs, and the end of the opening timeline starts the game directly. From
    // LOADOUT_LEVEL on, the same timeline leads to callbackActionShowZombie and m_isLoadoutDone
    // stays false.
    if (m_levelSave < LOADOUT_LEVEL) {
        m_isLoadoutDone = true;
        cDialogEquip::initDefaultWithLevel();
        initIngame();
        m_gp_actions[ACTION_SHOW_ZOMBIE_BG].play([this] { callbackActionStartGameDirect(); });
    } else {
        m_gp_actions[ACTION_SHOW_ZOMBIE_BG].play([this] { callbackActionShowZombie(); });
    }
}

void StateGamePlay::initDialogs() {
    m_dialogIGM = nullptr;
    m_shopManager = cShopManager::create();
    if (m_shopManager)
        m_shopManager->m_buySuccessCallback = [this](cShopManager* shop) { onShopConfirmedBuySuccess(shop); };

    m_dialogConfirm = cDialogConfirm::create();
    if (m_dialogConfirm) {
        m_dialogConfirm->setVisible(false);
        m_dialogConfirm->setTypeDialog(2);
        m_dialogConfirm->setHandle([this](int code) { handleInfoUnlock(code); });
        addChild(m_dialogConfirm, kZConfirm);
    }

    const int newItem = findNewItemID(m_level);
    m_hasNewItem = newItem != -1;
    m_dialogNewItem = cDialogNewItem::create();
    if (m_dialogNewItem) {
        m_dialogNewItem->setHandle([this](int code) { handleDialogNewItem(code); });
        m_dialogNewItem->setNewItem(newItem);
    }
    m_dialogNewInfo = cDialogNewInfo::create();
    if (m_dialogNewInfo) m_dialogNewInfo->setHandle([this](int code) { handleDialogNewInfo(code); });
    m_dialogRating = cDialogRating::create();
    if (m_dialogRating) m_dialogRating->setHandle([this](int code) { handleDialogRating(code); });
    // Without its layout a result dialog is missing: the level still plays and
    // ends, without that dialog's answers.
    m_dialogWin = cDialogWin::create();
    if (m_dialogWin)
        m_dialogWin->setHandle([this](int code) { handleDialogWin(code); });
    else
        engine::Log::error(kTag, "level %d has no win dialog: it ends without one", m_level);
    m_dialogLose = cDialogLose::create();
    if (m_dialogLose)
        m_dialogLose->setHandle([this](int code) { handleDialogLose(code); });
    else
        engine::Log::error(kTag, "level %d has no lose dialog: it ends without one", m_level);
    initItemPopups();
}

void StateGamePlay::initTouch(engine::Widget*) {
    engine::EventDispatcher& dispatcher = engine::Director::instance().eventDispatcher();
    if (m_touchListener) dispatcher.removeListener(m_touchListener.get());
    m_touchListener = addScreenTouchListener(this);
}

void StateGamePlay::levelRequirement(engine::Widget* ui) {
    m_scoreSun = m_level == 1 ? 150 : 50;
    engine::Widget* strip1 = find(ui, "bg1Land");
    engine::Widget* strip2 = find(ui, "bg2Land");
    if (m_level != 1 && m_panelTutorial) {
        m_panelTutorial->removeFromParent();
        m_panelTutorial = nullptr;
        engine::TextureCache::instance().remove(kTutorialTexture);
    }
    auto setVisible = [](engine::Widget* w, bool visible) {
        if (w) w->setVisible(visible);
    };
    auto addStrip = [this](const char* picture, engine::Widget* place) {
        engine::Sprite* strip = engine::Sprite::create(picture);
        if (place) strip->setPosition(place->positionX(), place->positionY() + kStripRise);
        m_sprBackground->addChild(strip);
        return strip;
    };
    if (m_level == 1) {
        setVisible(strip1, true);
        setVisible(strip2, false);
        m_sprLand1 = addStrip("bg_gp_1land.png", strip1);
        if (m_panelTutorial) m_panelTutorial->setVisible(true);
    } else if (m_level == 2 || m_level == 3) {
        setVisible(strip1, false);
        setVisible(strip2, true);
        m_sprLand3 = addStrip("bg_gp_3land.png", strip2);
    } else {
        setVisible(strip1, false);
        setVisible(strip2, false);
    }
    if (m_btnShovel) m_btnShovel->setVisible(m_level >= kShovelFromLevel);

    stackItemCards();
    const int n = cDialogEquip::getNumberItemChosen();
    if (m_btnItem) {
        if (n == 0) {
            m_btnItem->setVisible(false);
            m_isShowingBtnItem = false;
        } else {
            m_btnItem->setVisible(m_level != 1);
        }
    }
    if (m_level == 1) m_isShowingBtnItem = true;
}

void StateGamePlay::stackItemCards() {
    const int n = cDialogEquip::getNumberItemChosen();
    int k = 0;
    for (int i = 0; i < n && i < static_cast<int>(m_buttonBuyItem.size()); ++i) {
        engine::Button* card = m_buttonBuyItem[static_cast<std::size_t>(i)];
        if (!card || !card->isVisible()) continue;
        const engine::Vec2 place(kItemX,
                                 kItemTop - kItemStep * static_cast<float>(k) -
                                     kItemPanelStep * static_cast<float>(cDialogEquip::ITEM_SLOTS - n));
        card->setPosition(place);
        if (engine::LoadingBar* bar = getLoadingBuyItem(i)) bar->setPosition(place);
        ++k;
    }
    if (m_imgPanelItem)
        m_imgPanelItem->setSize(engine::Size(kItemPanelWidth, kItemPanelStep * static_cast<float>(n)));
}

void StateGamePlay::updateNumberRawItem() {
    // Bounded by the labels as well as by NUM_RAW_ITEMS, so the call does nothing once the exit
    // has emptied the label list.
    for (std::size_t i = 0; i < m_lbRawItems.size() && i < static_cast<std::size_t>(NUM_RAW_ITEMS); ++i)
        if (m_lbRawItems[i])
            setDialogText(m_lbRawItems[i], TextFormat::format("x%d", {m_raw_items_number[i]}));
}

void StateGamePlay::setTextCoin() {
    // The cast gives null for a missing label, so that case is skipped without a test of its own.
    if (auto* coins = dynamic_cast<engine::Widget*>(m_lbCurrentCoin)) setDialogNumber(coins, m_currentCoin);
}

// --- exit ----------------------------------------------------------------------------------

void StateGamePlay::onExit() {
    // The exit runs all its steps in order and has no way to stop early. It may follow an entry
    // that broke off, which is why steps test pointers before they use them.
    for (int i = 0; i < EXIT_STEPS; ++i) {
        const ExitStep step = static_cast<ExitStep>(i);
        onExitStep(step);
        runExitStep(step);
    }
}

// Used by both entry and exit, so the two empty the same lists. Suns and coins are not included;
// their lists are cleared separately.
void StateGamePlay::releaseLawnActors() {
    m_list_graves.clear();
    m_list_holes.clear();
    m_list_plants.clear();
    releasePooledBullets();
    m_list_zombies.clear();
    m_list_cars.clear();
}

void StateGamePlay::runExitStep(ExitStep step) {
    switch (step) {
        case ExitStep::LeaveLayer:
            engine::Layer::onExit();
            engine::TimelineManager::instance().stopAll();
            break;
        case ExitStep::DropLoadout:
            cDialogEquip::destroyInstance();
            cDialogTutorialEndless::destroyInstance();
            break;
        case ExitStep::FreeActions:
            m_gp_actions.clear();
            forgetLevelTimelines();
            break;
        case ExitStep::DropDragImage:
            releaseDragImage();
            break;
        case ExitStep::DropTutorial:
            cTutorial::DestroyInstance();
            break;
        case ExitStep::DropPreviewCrowd:
            if (m_demo_zombie) m_demo_zombie->removeFromParent();
            m_demo_zombie.reset();
            break;
        case ExitStep::DropSuns:
            m_list_suns.clear();
            if (m_batchNodeAnimSun) m_batchNodeAnimSun->removeFromParent();
            m_batchNodeAnimSun.reset();
            break;
        case ExitStep::DropFog:
            // Only a fog that was made: leaving before the fight finds none.
            if (m_sprFog) m_sprFog->removeFromParent();
            m_sprFog.reset();
            break;
        case ExitStep::DropLawnActors:
            releaseLawnActors();
            break;
        case ExitStep::DropLanes:
            releaseLaneNodes();
            break;
        case ExitStep::DropCoins:
            m_list_coins.clear();
            break;
        case ExitStep::DropScene:
            if (m_gameNode) m_gameNode->removeFromParent();
            m_gameNode = nullptr;
            m_sprBackground = m_sprLand1 = m_sprLand3 = nullptr;
            m_armHammer = nullptr;
            if (m_sceneRoot) m_sceneRoot->removeFromParent();
            m_sceneRoot.reset();
            _nodeGP = nullptr;
            m_uiGamePlay = m_panelTutorial = nullptr;
            sprTextWarning.reset();
            break;
        case ExitStep::ClearWaves:
            cWaveManagement::getInstance()->clearWave();
            break;
        case ExitStep::FreeCards:
            m_loadingBuy.clear();
            m_buttonBuy.clear();
            m_costBuy.clear();
            m_loadingBuyItem.clear();
            m_buttonBuyItem.clear();
            m_lbRawItems.clear();
            m_list_raw_items.clear();
            break;
        case ExitStep::DropSkeletons: {
            engine::ArmatureDataManager& skeletons = engine::ArmatureDataManager::instance();
            for (const char* file : kLevelSkeletons) skeletons.removeArmatureFile(file);
            for (int id : kLevelSkeletonIds) skeletons.removeArmatureFile(getExportFromAnim(id));
            break;
        }
        case ExitStep::EmptyCaches:
            engine::TextureCache::instance().clear();
            engine::SpriteFrameCache::instance().clear();
            break;
        case ExitStep::ReleaseDialogs:
            if (m_touchListener)
                engine::Director::instance().eventDispatcher().removeListener(m_touchListener.get());
            m_touchListener.reset();
            m_keyListener = nullptr;
            releaseDialogs();
            removeAllChildren();
            m_dialogConfirm = nullptr;
            m_dialogIGM = nullptr;
            m_scoreCounter = nullptr;
            break;
        case ExitStep::Count:
            break;
    }
}

void StateGamePlay::releaseDialogs() {
    releaseItemPopups();
    if (m_shopManager) {
        // Its callbacks reach this level; the shop must not call them once the level is gone.
        m_shopManager->setOnHiddenEvent(nullptr);
        m_shopManager->m_buySuccessCallback = nullptr;
    }
    m_shopManager.reset();
    if (m_dialogNewItem) m_dialogNewItem->removeFromParent();
    m_dialogNewItem.reset();
    if (m_dialogNewInfo) m_dialogNewInfo->removeFromParent();
    m_dialogNewInfo.reset();
    m_dialogRating.reset();
    cDialogFanpage::destroyInstance();
    m_dialogWin.reset();
    m_dialogLose.reset();
}

// Resets what the battle counts and draws on but not the player's selections, which StartValues
// handles. The sky sun starts counting from 0 again and the shovel is put away.
void resetVariableGame() {
    m_frameAutoSun = 0;
    m_isDeletePlant = false;
    resetBoardCells();
    resetLaneDraw();
}
