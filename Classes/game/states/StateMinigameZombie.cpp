// The zombie puzzle's set-up, entry, exit and displays.

#include "game/states/StateMinigameZombie.h"

#include <string>

#include "core/GameStates.h"
#include "core/LevelFiles.h"
#include "core/MinigameGlobals.h"
#include "core/NodeText.h"
#include "core/SaveStore.h"
#include "core/SoundTables.h"
#include "core/TextFormat.h"
#include "core/TrackingManager.h"
#include "core/cDialogConfirm.h"
#include "core/cSoundManagement.h"
#include "core/cUtils.h"
#include "engine/anim/armature.h"
#include "engine/anim/armature_data_manager.h"
#include "engine/bitmap_label.h"
#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "engine/ui/widget_search.h"
#include "game/actors/ActorFactories.h"
#include "game/actors/BulletPool.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/cButtonConfirm.h"
#include "game/actors/cRowBatchNode.h"
#include "game/actors/cZombieDrop.h"
#include "game/actors/cZombieManager.h"
#include "game/meta/cShopManager.h"
#include "game/states/StateResult.h"
#include "game/states/cDialogIGM.h"
#include "game/states/cItemTutorial.h"
#include "social/LivesManager.h"
#include "social/ScoreCounter.h"
#include "social/ScoreManager.h"

const int* const ZOMBIE_SPAWN_BRAIN = ScoreManager::ZOMBIE_SPAWN_BRAIN;
engine::RefPtr<engine::Layer> m_list_batch_plant[8];

StateMinigameZombie* StateMinigameZombie::s_instance = nullptr;

namespace {

constexpr const char* kTag = "StateMinigameZombie";
constexpr const char* kFont = "publish/fonts/victoria_normal.fnt";
constexpr float kScoreLabelScale = 0.8f;

const engine::Color3 kPriceAffordable(255, 255, 255);
const engine::Color3 kPriceShort(255, 246, 0);
const engine::Color3 kButtonEnabled(255, 255, 255);
const engine::Color3 kButtonDisabled(128, 128, 128);

// The skeletons the puzzle's board loads; its clean-up lets them go.
constexpr const char* kPuzzleSkeletons[] = {
    "publish/animBullet.ExportJson",     "publish/animBulletSlow.ExportJson",
    "publish/animFlower.ExportJson",     "publish/animCannon.ExportJson",
    "publish/animStone.ExportJson",      "publish/animFlowerSlow.ExportJson",
    "publish/animPlantBoom.ExportJson",  "publish/animZombie.ExportJson",
    "publish/animZombie2.ExportJson",    "publish/animZombie3.ExportJson",
    "publish/animZombie4.ExportJson",    "publish/animZombieFly.ExportJson",
    "publish/animBrain.ExportJson",      "publish/animBrainTransformCoin.ExportJson",
    "publish/animCarTransformCoin.ExportJson",
};

std::string spawnButtonName(int kind) {
    return "btn_spawn" + std::to_string(kind);
}

engine::Widget* childNamed(engine::Widget* parent, const char* name) {
    return parent ? engine::findWidgetByName(parent, name) : nullptr;
}

}  // namespace

StateMinigameZombie::~StateMinigameZombie() {
    // A screen made but never entered (its scene was still pending when the
    // engine stopped) gets no clean-up; what it put in the globals goes here.
    if (m_ownsBoard) releaseBoard();
    if (s_instance == this) s_instance = nullptr;
}

StateMinigameZombie* StateMinigameZombie::create() {
    return createWithInit<StateMinigameZombie>();
}

bool StateMinigameZombie::AnyDialogShowing() {
    const StateMinigameZombie* puzzle = s_instance;
    if (!puzzle) return false;
    return puzzle->m_igm != nullptr || (puzzle->m_result && puzzle->m_result->parent() != nullptr);
}

// --- set-up ---------------------------------------------------------------------------------

bool StateMinigameZombie::init() {
    ScoreManager::getInstance()->reset();
    ScoreManager::getInstance()->setReverseMode(true);
    m_slot_plant.clear();
    m_lost_health_plant.clear();
    // A big brain of this level takes only this level's bites.
    m_lost_health_brain.clear();
    becomeInstance();

    m_background = engine::Sprite::create("minigame_bg.png");
    m_background->setAnchor(engine::Vec2(0.f, 0.f));
    addChild(m_background.get());

    // Entering a puzzle level spends a life, restarts included.
    LivesManager::getInstance()->takeLife();

    if (!cState::init(LAYOUT)) return false;
    engine::ArmatureDataManager::instance().addArmatureFile(BRAIN_ANIM_FILE);
    const auto route = [this](engine::Widget* sender, engine::TouchEventType type) { touchEvent(sender, type); };
    if (auto* root = dynamic_cast<engine::Panel*>(m_rootWidget)) {
        root->setTouchCallback(route);
        root->setBackgroundColorEnabled(false);
    }
    if (engine::Widget* progress = getWidgetFromLayoutRoot("panel_progress")) progress->setTouchCallback(route);
    enableFrameUpdate();

    LoadMiniGameLevel(s_level_minigame_zombie);
    m_btnSpeedUp = getWidgetFromLayoutRoot("btnSpeedUp");

    for (engine::RefPtr<engine::Layer>& layer : m_list_batch_plant) {
        layer = engine::Layer::create();
        addChild(layer.get(), Z_PLANT_LAYER);
    }
    placePlants();
    createLaneNodes(this);
    m_ownsBoard = true;

    for (int kind = 0; kind < PUZZLE_ZOMBIE_KINDS; ++kind) {
        engine::Widget* spawn = getWidgetFromLayoutRoot(spawnButtonName(kind));
        m_btnSpawn[kind] = dynamic_cast<engine::Button*>(spawn);
        m_lblPrice[kind] = childNamed(spawn, "lbl_money");
        setNodeText(m_lblPrice[kind], std::to_string(ZOMBIE_SPAWN_BRAIN[kind]));
    }
    findWidgets();

    m_zombieDrop = cZombieDrop::create();
    m_zombieDrop->setVisible(false);
    addChild(m_zombieDrop.get(), Z_DRAG);

    // The plants' bullets start from an empty pool.
    releasePooledBullets();
    m_result = StateResult::create();
    m_igm = nullptr;

    m_confirmButton = cButtonConfirm::create();
    if (m_confirmButton) {
        m_confirmButton->setHandle([this](int answer) { HandleItemUseConfirm(answer); });
        m_confirmButton->setOrient(cButtonConfirm::ORIENT_TOP);
    }
    m_tutorial = cItemTutorial::create();
    m_shop = cShopManager::create();
    if (m_shop) {
        m_shop->m_buySuccessCallback = [this](cShopManager* shop) { onShopConfirmedBuySuccess(shop); };
        m_shop->setOnHiddenEvent([this](cState* shop) { onClose(shop); });
    }
    m_dialogConfirm = cDialogConfirm::create();
    if (m_dialogConfirm) {
        m_dialogConfirm->setVisible(false);
        addChild(m_dialogConfirm.get(), Z_OVERLAY + 1);
    }

    m_brainLayer = engine::Layer::create();
    addChild(m_brainLayer.get());

    // Bound to the layout, not to the screen: the key must reach a screen its
    // pause menu, shop or result overlay has paused.
    m_keyListener =
        cUtils::registerKeyboardListener(m_rootWidget, &engine::Director::instance().eventDispatcher(),
                                         [this](int keyCode) { onKeyReleased(keyCode); });
    s_last_minigame_level_play = -1;

    // The score panel's picture is the battle screen's.
    engine::SpriteFrameCache::instance().addFramesFromFile("publish/uiGamePlay0.plist");
    m_scoreCounter = ScoreCounter::create("Panel_coins.png");
    if (m_scoreCounter) {
        m_scoreCounter->setPosition(800.f, 5.f);
        m_scoreCounter->setAnchor(engine::Vec2(1.f, 0.f));
        addChild(m_scoreCounter, Z_SCORE);
        // The puzzle's number as the level selection shows it.
        const std::string text =
            TextFormat::format(cUtils::getText("TXT_LEVEL"), {s_level_minigame_zombie + 1});
        engine::BitmapLabel* label = engine::BitmapLabel::create(text, kFont);
        const engine::Size size = m_scoreCounter->contentSize();
        label->setPosition(size.width / 2, size.height);
        label->setScale(kScoreLabelScale);
        label->setAnchor(engine::Vec2(0.5f, 0.f));
        m_scoreCounter->addChild(label);
    }
    return true;
}

void StateMinigameZombie::placePlants() {
    const std::vector<CellInfo>& cells = s_level_info.m_cells;
    const int count = static_cast<int>(cells.size());
    generateRandomList(count);
    std::size_t nextMoney = 0;
    for (int i = 0; i < count; ++i) {
        const CellInfo& cell = cells[static_cast<std::size_t>(i)];
        cPlant* plant = createMinigamePlant(cell.m_type, cell.m_row, cell.m_col);
        if (!plant) continue;
        m_plants.add(plant);
        const int layer = plant->m_type >= 0 && plant->m_type < PLANT_TYPE_LAYERS ? plant->m_type : 0;
        m_list_batch_plant[layer]->addChild(plant);
        m_slot_plant.set(cell.m_row, cell.m_col, true);
        if (nextMoney < m_random_zombie_money.size() && m_random_zombie_money[nextMoney] == i) {
            plant->m_hasMoney = true;
            ++nextMoney;
        }
    }
}

void StateMinigameZombie::findWidgets() {
    m_colHighlight = getWidgetFromLayoutRoot("img_col_hl");
    m_rowHighlight = getWidgetFromLayoutRoot("img_row_hl");
    ShowHighLight(false);
    if (engine::Widget* marker = getWidgetFromLayoutRoot("marker_brain_pos"))
        m_brainTargetPos = marker->toWorldSpace(engine::Vec2());
    m_lblNumBrains = childNamed(getWidgetFromLayoutRoot("panel_brain"), "lbl_num_brains");
    if (m_lblNumBrains) m_lblNumBrains->setVisible(true);
    m_imgBrain = childNamed(getWidgetFromLayoutRoot("panel_brain"), "img_brain");
    m_imgLine = getWidgetFromLayoutRoot("img_line");
    engine::Widget* brainButton = getWidgetFromLayoutRoot("btn_brain");
    m_lblMaterialBrain = childNamed(brainButton, "lbl_material_brain");
    m_lblCoins = childNamed(getWidgetFromLayoutRoot("coins"), "m_lbl_coins");
    m_lblProgress = childNamed(getWidgetFromLayoutRoot("panel_progress"), "lbl_progress");
    if (engine::Widget* marker = getWidgetFromLayoutRoot("marker_item_brain"))
        m_brainItemPos = marker->toWorldSpace(engine::Vec2());
    m_brainPlusIcon = childNamed(brainButton, "icon_plug");
    m_dragComponent = getWidgetFromLayoutRoot("drag_component");
    if (m_dragComponent) {
        m_dragComponent->setTouchCallback(
            [this](engine::Widget* sender, engine::TouchEventType type) { touchEvent(sender, type); });
        m_dragComponent->setVisible(false);
        const engine::Vec2 origin = m_dragComponent->toWorldSpace(engine::Vec2());
        m_dragArea = engine::Rect(origin, m_dragComponent->size());
    } else {
        engine::Log::error(kTag, "%s has no drag_component: no zombie can be dropped", LAYOUT);
    }
    m_imgFocus = getWidgetFromLayoutRoot("img_focus");
    if (m_imgFocus) m_imgFocus->setVisible(false);
    m_lblLevel = getWidgetFromLayoutRoot("lbl_level");
}

// --- entry and exit -----------------------------------------------------------------------

void StateMinigameZombie::onEnter() {
    TrackingManager::logScreen("Puzzle Mode");
    cState::onEnter();
    m_isDragging = false;
    isInterrupt = false;
    if (m_imgLine) {
        const float columnWidth = static_cast<float>(static_cast<int>(m_dragArea.size.width / NUM_COLUMNS));
        m_imgLine->setPositionX(m_imgLine->parent()->toNodeSpace(engine::Vec2(
                                    m_dragArea.minX() + columnWidth * static_cast<float>(s_level_info.m_line), 0.f))
                                    .x);
    }
    for (bool& done : s_lane_done) done = false;

    // Five new big brains each time the screen enters (it enters once).
    if (m_bigBrains.empty()) {
        engine::Vec2 coinIcon;
        if (engine::Widget* marker = getWidgetFromLayoutRoot("marker_coin_icon"))
            coinIcon = marker->toWorldSpace(engine::Vec2());
        for (int lane = 0; lane < NUM_LANES; ++lane) {
            cBigBrain* brain = cBigBrain::create(lane);
            brain->SetHandle_DoneAnimTransform([this](int l, bool withCoin) { PlayAnimCoinReturn(l, withCoin); });
            brain->SetHandle_ZombieGoOut([this](int l) { SetZombieGoOut(l); });
            brain->SetLabelPos(coinIcon);
            m_bigBrains.add(brain);
            addChild(brain, Z_BIG_BRAIN);
            addChild(brain->getCoinAnim(), Z_BIG_BRAIN_COINS);
        }
    }
    for (int kind = 0; kind < PUZZLE_ZOMBIE_KINDS; ++kind)
        EnableBtnSpawn(kind, s_level_info.m_zombieEnabled[kind]);
    SetMaterialBrain(m_items_number[BRAIN_ITEM]);
    SetCoin(m_currentCoin);
    SetProgress(NUM_LANES);
    CheckShowPlus();
    s_num_brains = START_BRAINS;
    SetNumBrain(START_BRAINS);
    ShowTutorial(true, cItemTutorial::TYPE_LEVEL_HELP);
    m_dragKind = -1;
    if (m_lblLevel) m_lblLevel->setVisible(false);
    if (m_brainPool.empty()) CreatePoolBrain();
    cSoundManagement::GetInstance()->playMusic(MUSIC_LEVEL);
    m_game_speed = 1;
}

void StateMinigameZombie::onExit() {
    cState::onExit();
    m_coins.clear();
    if (m_keyListener) engine::Director::instance().eventDispatcher().removeListener(m_keyListener.get());
    m_keyListener.reset();
}

void StateMinigameZombie::releaseOverlays() {
    if (m_shop) {
        // Its callbacks reach this screen; the shop must not call them once it is gone.
        m_shop->setOnHiddenEvent(nullptr);
        m_shop->m_buySuccessCallback = nullptr;
    }
    if (m_confirmButton) m_confirmButton->setHandle(nullptr);
    m_result.reset();
    m_tutorial.reset();
    m_confirmButton.reset();
    m_shop.reset();
    m_dialogConfirm.reset();
    m_igm = nullptr;
}

void StateMinigameZombie::cleanup() {
    cState::cleanup();
    if (m_ownsBoard) releaseBoard();
    releaseOverlays();
    engine::ArmatureDataManager& skeletons = engine::ArmatureDataManager::instance();
    for (const char* file : kPuzzleSkeletons) skeletons.removeArmatureFile(file);
    engine::TextureCache::instance().clear();
    engine::SpriteFrameCache::instance().clear();
}

void StateMinigameZombie::releaseBoard() {
    m_ownsBoard = false;
    if (s_instance == this) s_instance = nullptr;
    leaveBoard();
    cZombieManager::GetInstance()->RemoveAllZombie();
    cZombieManager::DestroyInstance();
    for (engine::RefPtr<engine::Layer>& layer : m_list_batch_plant) layer.reset();
    releaseLaneNodes();
    m_plants.clear();
    m_zombies.clear();
    // The global bullet list is left empty, never pointing at this board's bullets.
    releasePooledBullets();
    m_brainPool.clear();
    m_bigBrains.clear();
}

// --- the displays -------------------------------------------------------------------------

void StateMinigameZombie::EnableBtnSpawn(int kind, bool enabled) {
    engine::Button* button = kind >= 0 && kind < PUZZLE_ZOMBIE_KINDS ? m_btnSpawn[kind] : nullptr;
    if (!button) return;
    button->setEnabled(enabled);
    if (engine::Widget* lock = childNamed(button, "lock")) lock->setVisible(!enabled);
    button->setColor(enabled ? kButtonEnabled : kButtonDisabled);
}

void StateMinigameZombie::UpdateZombiePrice() {
    for (int kind = 0; kind < PUZZLE_ZOMBIE_KINDS; ++kind) {
        engine::Button* button = m_btnSpawn[kind];
        const bool offered = s_level_info.m_zombieEnabled[kind];
        const bool affordable = s_num_brains >= ZOMBIE_SPAWN_BRAIN[kind];
        if (m_lblPrice[kind]) m_lblPrice[kind]->setColor(affordable ? kPriceAffordable : kPriceShort);
        if (offered) EnableBtnSpawn(kind, affordable);
        if (button) button->setColor(button->isEnabled() ? kButtonEnabled : kButtonDisabled);
    }
}

void StateMinigameZombie::SetNumBrain(int n) {
    setNodeText(m_lblNumBrains, std::to_string(n));
    UpdateZombiePrice();
}

void StateMinigameZombie::SetMaterialBrain(int n) {
    setNodeText(m_lblMaterialBrain, std::to_string(n));
    CheckShowPlus();
}

void StateMinigameZombie::CheckShowPlus() {
    ShowBrainPlus(m_items_number[BRAIN_ITEM] <= 0);
}

void StateMinigameZombie::ShowBrainPlus(bool show) {
    if (m_brainPlusIcon) m_brainPlusIcon->setVisible(show);
    if (m_lblMaterialBrain) m_lblMaterialBrain->setVisible(!show);
}

bool StateMinigameZombie::IsBrainPlusShow() const {
    return m_brainPlusIcon && m_brainPlusIcon->isVisible();
}

void StateMinigameZombie::SetCoin(int n) {
    setNodeText(m_lblCoins, std::to_string(n));
}

void StateMinigameZombie::SetProgress(int lanesLeft) {
    setNodeText(m_lblProgress,
                TextFormat::format("%s %d/5", {cUtils::getText("TXT_PROGRESS"), NUM_LANES - lanesLeft}));
}

void StateMinigameZombie::CreatePoolBrain() {
    for (int i = 0; i < POOLED_PICKUPS; ++i) {
        cBrain* brain = cBrain::create(engine::Vec2());
        brain->SetLabelPos(m_brainTargetPos);
        brain->SetArrivalHandler([this](int brains) { UpdateNumBrainAnim(brains); });
        m_brainPool.add(brain);
        addChild(brain, Z_PICKUP);
        brain->setVisible(false);
    }
}
