// Between entering a level and its fight: the view pans to the preview
// crowd ("showZombieBG"), the loadout is settled (at once below level 15, in
// the loadout dialog from then on), the view pans back ("closeZombieBG")
// while the battle layout comes in ("showLayout"), and at the end of the pan
// the cars, grave stones and fog are placed and the fight begins.

#include "core/GameStates.h"
#include "core/SoundTables.h"
#include "core/cSoundManagement.h"
#include "engine/anim/armature.h"
#include "engine/anim/armature_animation.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/LawnGlobals.h"
#include "game/actors/cRowBatchNode.h"
#include "game/states/StateGamePlay.h"
#include "game/states/cDialogEquip.h"
#include "game/states/cDialogTutorialEndless.h"
#include "game/states/cTutorial.h"

namespace {

constexpr int kCarButtonZ = 800;
constexpr int kCarItem = 1;
constexpr const char* kHammerStrike = "Animation2";

bool isClassicLevelOne() {
    return m_level == 1 && currentState == STATE_GAME_PLAY;
}

}  // namespace

void StateGamePlay::callbackActionShowZombie() {
    cDialogEquip::getInstance()->show(this, [this](int code) { handleDialogEquip(code); });
}

void StateGamePlay::callbackActionStartGameDirect() {
    m_gp_actions[ACTION_CLOSE_ZOMBIE_BG].play([this] { callbackActionStartGame(); });
    m_gp_actions[ACTION_SHOW_LAYOUT].play([this] { callbackActionEndShowLayout(); });
}

void StateGamePlay::handleDialogEquip(int code) {
    cSoundManagement* sound = cSoundManagement::GetInstance();
    switch (code) {
        case cDialogEquip::ANSWER_SHOP_COIN:
            showCoinShop();
            sound->playSound(SOUND_CLICK);
            break;
        case cDialogEquip::ANSWER_SHOP:
            showShopItem(-1);
            sound->playSound(SOUND_CLICK);
            break;
        case cDialogEquip::ANSWER_FIGHTING:
            sound->playSound(SOUND_CLICK);
            if (!cDialogEquip::isLoadoutComplete()) {
                // Too few choices: the placeholder prompt gets its handler and shows nothing.
                cDialogTutorialEndless::getInstance()->show(
                    this, 1, [this](int answer) { handleDialogTouchContinueClose(answer); });
                break;
            }
            m_isLoadoutDone = true;
            cDialogEquip::getInstance()->Hide(nullptr);
            m_gp_actions[ACTION_SHOW_LAYOUT].play([this] { callbackActionEndShowLayout(); });
            m_gp_actions[ACTION_CLOSE_ZOMBIE_BG].play([this] { callbackActionStartGame(); });
            initIngame();
            break;
        case cDialogEquip::ANSWER_PAUSE:
            // The pause menu opens only over a fight; the loadout counts as one here.
            m_isBattleStarted = true;
            showIGM(true);
            m_isBattleStarted = false;
            break;
        default:
            break;
    }
}

void StateGamePlay::handleDialogTouchContinueClose(int) {
    cDialogTutorialEndless::getInstance()->Hide(nullptr);
}

void StateGamePlay::callbackActionStartGame() {
    // The timeline's last frame moved the background after this frame's pan
    // step ran; the lawn follows it once more so the fight starts where it ends.
    panIntro();
    m_isBattleStarted = true;
    if (m_demo_zombie) m_demo_zombie->removeFromParent();
    LevelTimeline(BATTLE_LAYOUT, "showCar").play();
    if (!isClassicLevelOne()) {
        if (m_isShowingBtnItem)
            LevelTimeline(BATTLE_LAYOUT, "showItem").play();
        else if (m_btnItem)
            m_btnItem->setRotation(0.f);
    }
    const bool carItem = cDialogEquip::getItemIndexByType(kCarItem) != -1;
    for (int lane = 0; lane < NUM_LANES; ++lane) {
        cCar* car = cCar::create(lane);
        if (!car) continue;
        if (cRowBatchNode* node = laneNode(car->getLane())) node->addChild(car, Z_CAR);
        if (!carItem) {
            car->getAddButton()->setVisible(false);
        } else if (m_gameNode) {
            m_gameNode->addChild(car->getHighlight(), kCarButtonZ);
            m_gameNode->addChild(car->getAddButton(), kCarButtonZ);
        }
        m_list_cars.add(car);
    }
    if (m_level != 1) m_gp_showReady.play();
    if (isClassicLevelOne()) cTutorial::getInstance()->setStep(0);
    createGraveStone();
    createFog();
}

void StateGamePlay::callbackActionEndShowLayout() {
    if (currentState != STATE_GAME_PLAY || !m_dialogNewInfo) return;
    m_infoIndex = cDialogNewInfo::findShowInfo(m_level);
    if (m_infoIndex != -1) LevelTimeline(BATTLE_LAYOUT, "showBtnInfo").play();
}

void StateGamePlay::onMovementEvent(engine::Armature*, engine::MovementEventType type,
                                    const std::string& movement) {
    if (type == engine::MovementEventType::Complete && movement == kHammerStrike && m_armHammer)
        m_armHammer->setVisible(false);
}
