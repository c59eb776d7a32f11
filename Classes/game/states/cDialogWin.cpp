#include "game/states/cDialogWin.h"

#include <cstdio>

#include "core/DeploymentSettings.h"
#include "core/SaveStore.h"
#include "engine/log.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/states/cDialogText.h"
#include "platform/AppManager.h"

namespace {
constexpr const char* kTag = "cDialogWin";
// A level this far above the replay offset moves the offset on.
constexpr int kLevelLoopSpan = 31;
constexpr int kLevelLoopStep = 11;
// Cup milestones past the first: every kCupStep cups, up to the last achievement.
constexpr int kFirstAchievementCups = 2;
constexpr int kCupStep = 5;
}  // namespace

cDialogWin* cDialogWin::create() {
    return createWithInit<cDialogWin>();
}

int cDialogWin::achievementForCups(int cups) {
    if (cups <= kFirstAchievementCups) return 1;
    if (cups % kCupStep != 0) return 0;
    const int achievement = 1 + cups / kCupStep;
    return achievement <= ACHIEVEMENT_COUNT ? achievement : 0;
}

std::string cDialogWin::achievementId(int achievement) {
    char name[64];
    std::snprintf(name, sizeof name, ACHIEVEMENT_SETTING, achievement);
    return DeploymentSettings::get(name);
}

std::string cDialogWin::leaderboardId() {
    return DeploymentSettings::get(LEADERBOARD_SETTING);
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
    if (const int achievement = achievementForCups(cups))
        AppManager::shared()->submitAchievement(achievementId(achievement).c_str());
    engine::Log::debug(kTag, "hackyhack: numberCup -> %d", cups);
    engine::Log::debug(kTag, "hackyhack: m_level -> %d", m_level);
    engine::Log::debug(kTag, "hackyhack: m_levelSave -> %d", m_levelSave);
    AppManager::shared()->sendScore(cups, leaderboardId().c_str());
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
    m_isShown = true;
    recordWin();
    addOver(parent);
}

void cDialogWin::updateInfo(int coins, int bonus) {
    m_coins = coins;
    m_bonus = bonus;
    setDialogNumber(getWidgetFromLayoutRoot("lbCoinCurrentWin"), coins);
    setDialogNumber(getWidgetFromLayoutRoot("lbBonus"), bonus);
    setDialogNumber(getWidgetFromLayoutRoot("lbTotal"), static_cast<long long>(coins) + bonus);
}

void cDialogWin::touchEvent(engine::Widget* sender, engine::TouchEventType type) {
    if (!isStartedRelease(sender, type)) return;
    answerAndClose(
        sender,
        {{"btnRetry", ANSWER_RETRY}, {"btnNextLevel", ANSWER_NEXT_LEVEL}, {"btnEndGame", ANSWER_END_GAME}});
}
