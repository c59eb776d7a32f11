#include "game/actors/GamePlayGlobals.h"

#include "core/GameStates.h"
#include "engine/log.h"
#include "game/actors/LawnBoard.h"

int m_level = 1;
int m_state_endgame = 0;
bool m_isGameEnd = false;
bool m_isIGM = false;
int m_typeItemSelected = -1;
int m_numberCarStand = 0;
int m_moreCoin = 0;
bool m_slot_have_car_endless[NUM_LANES] = {true, true, true, true, true};
int m_index_choose_plant[6] = {-1, -1, -1, -1, -1, -1};
int m_index_choose_item[5] = {-1, -1, -1, -1, -1};
bool m_isOpenRating = false;
bool m_isOpenLike = false;
int m_itemShowConfirm = 0;

int m_game_speed = 1;
int m_scoreSun = 0;
bool m_isSubmitScore = false;
engine::Node* _nodeGP = nullptr;

int m_typePlantSelected = -1;
int m_typePlantSelectedPress = -1;
int m_typeItemSelectedPress = -1;
bool m_isUsingBombUp = false;
bool m_isTouchBeginSun = false;
bool m_isDeletePlant = false;
bool m_isInShop = false;
bool m_isShowingBtnItem = false;
int m_frameAutoSun = 0;
int m_scoreInScrease = 0;
int m_time_buy_plant_countdown[CARD_COUNTDOWN_SLOTS] = {};
int m_time_buy_item_countdown[CARD_COUNTDOWN_SLOTS] = {};
engine::RefPtr<engine::Sprite> sprTextWarning;
LevelTimeline m_gp_showBarTime;
LevelTimeline m_gp_deletePlant;
LevelTimeline m_gp_deletePlantNormal;
LevelTimeline m_gp_showReady;
LevelTimeline m_gp_showTutorial;
LevelTimeline m_gp_showTutorialArrow;
LevelTimeline m_gp_showTutorialArrow2;
LevelTimeline m_gp_closeTutorial;
LevelTimeline m_gp_showTutorialTextIn;
LevelTimeline m_gp_showTutorialTextOut;

namespace {

constexpr const char* kTag = "GamePlayGlobals";

}  // namespace

void setGamePause(bool paused) {
    m_isIGM = paused;
}

bool isBuyItemState() {
    return m_typeItemSelected >= 0;
}

void setSlotCar(int lane, bool present) {
    if (!isLaneOnBoard(lane)) {
        engine::Log::error(kTag, "setSlotCar: lane %d is outside 0..4", lane);
        return;
    }
    (currentState == STATE_ENDLESS ? m_slot_have_car_endless : m_slot_have_car)[lane] = present;
}

bool getSlotCar(int lane) {
    if (!isLaneOnBoard(lane)) return false;
    return (currentState == STATE_ENDLESS ? m_slot_have_car_endless : m_slot_have_car)[lane];
}

void forgetLevelTimelines() {
    for (LevelTimeline* t : {&m_gp_showBarTime, &m_gp_deletePlant, &m_gp_deletePlantNormal, &m_gp_showReady,
                             &m_gp_showTutorial, &m_gp_showTutorialArrow, &m_gp_showTutorialArrow2,
                             &m_gp_closeTutorial, &m_gp_showTutorialTextIn, &m_gp_showTutorialTextOut})
        *t = LevelTimeline();
}

void resetGamePlayGlobals() {
    m_level = 1;
    m_state_endgame = 0;
    m_isGameEnd = false;
    m_isIGM = false;
    m_typeItemSelected = -1;
    m_numberCarStand = 0;
    m_moreCoin = 0;
    for (bool& car : m_slot_have_car_endless) car = true;
    for (int& slot : m_index_choose_plant) slot = -1;
    for (int& slot : m_index_choose_item) slot = -1;
    m_isOpenRating = false;
    m_isOpenLike = false;
    m_itemShowConfirm = 0;
    m_game_speed = 1;
    m_scoreSun = 0;
    m_isSubmitScore = false;
    _nodeGP = nullptr;
    m_typePlantSelected = m_typePlantSelectedPress = m_typeItemSelectedPress = -1;
    m_isUsingBombUp = m_isTouchBeginSun = m_isDeletePlant = m_isInShop = m_isShowingBtnItem = false;
    m_frameAutoSun = 0;
    m_scoreInScrease = 0;
    for (int& t : m_time_buy_plant_countdown) t = 0;
    for (int& t : m_time_buy_item_countdown) t = 0;
    sprTextWarning.reset();
    forgetLevelTimelines();
    resetLawnBoard();
}
