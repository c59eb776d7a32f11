#include "game/states/cDialogWin.h"

#include "core/SaveStore.h"
#include "core/cDialogText.h"
#include "engine/log.h"
#include "game/actors/GamePlayGlobals.h"
#include "platform/CupAchievements.h"

namespace {
constexpr const char* kTag = "cDialogWin";
// A level this far above the replay offset moves the offset on.
constexpr int kLevelLoopSpan = 31;
constexpr int kLevelLoopStep = 11;
}  // namespace

cDialogWin* cDialogWin::create() {
    return createWithInit<cDialogWin>();
}

void cDialogWin::recordWin() {
    if (m_isWinRecorded) return;
    m_isWinRecorded = true;
    const bool newest = m_level == m_levelSave;
    if (newest) m_levelSave += 1;
    // A replay wins no cup.
    setDialogWidgetVisible(this, "imgCup", newest);
    setDialogWidgetVisible(this, "imgPanelCup", newest);
    if (m_level - m_levelLoop == kLevelLoopSpan) m_levelLoop += kLevelLoopStep;
    RMS_Save(RMS_LEVEL);

    const int cups = getHighScore(0);
    engine::Log::debug(kTag, "hackyhack: numberCup -> %d", cups);
    engine::Log::debug(kTag, "hackyhack: m_level -> %d", m_level);
    engine::Log::debug(kTag, "hackyhack: m_levelSave -> %d", m_levelSave);
    reportCupsToGameServices(cups);
}

void cDialogWin::show(engine::Node* parent) {
    if (m_isShown) {
        engine::Log::debug(kTag, "show: the win dialog was shown already; a win shows it once");
        return;
    }
    if (!parent) {
        engine::Log::error(kTag, "show: no screen to show the win dialog over");
        return;
    }
    // Set only past the null check, so a call without a parent can be repeated with one.
    m_isShown = true;
    recordWin();
    addOver(parent);
}

void cDialogWin::updateInfo(int coins, int bonus) {
    m_coins = coins;
    m_bonus = bonus;
    setDialogNumber(getWidgetFromLayoutRoot("lbCoinCurrentWin"), coins);
    setDialogNumber(getWidgetFromLayoutRoot("lbBonus"), bonus);
    // Widened before the addition, since two ints can add up to more than an int holds.
    setDialogNumber(getWidgetFromLayoutRoot("lbTotal"), static_cast<long long>(coins) + bonus);
}

void cDialogWin::touchEvent(engine::Widget* sender, engine::TouchEventType type) {
    if (!isStartedRelease(sender, type)) return;
    answerAndClose(
        sender,
        {{"btnRetry", ANSWER_RETRY}, {"btnNextLevel", ANSWER_NEXT_LEVEL}, {"btnEndGame", ANSWER_END_GAME}});
}
