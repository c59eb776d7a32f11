#include "platform/CupAchievements.h"

#include <cstdio>

#include "core/DeploymentSettings.h"
#include "platform/AppManager.h"

namespace {
constexpr const char* kAchievementSetting = "ACHIEVEMENT_CUPS_%d";
constexpr const char* kLeaderboardSetting = "LEADERBOARD_CUPS";
constexpr int kAchievementCount = 10;
// Cup milestones past the first: every kCupStep cups, up to the last achievement.
constexpr int kFirstAchievementCups = 2;
constexpr int kCupStep = 5;
}  // namespace

int cupAchievementFor(int cups) {
    if (cups <= kFirstAchievementCups) return 1;
    if (cups % kCupStep != 0) return 0;
    const int achievement = 1 + cups / kCupStep;
    return achievement <= kAchievementCount ? achievement : 0;
}

std::string cupAchievementId(int achievement) {
    char name[64];
    std::snprintf(name, sizeof name, kAchievementSetting, achievement);
    return DeploymentSettings::get(name);
}

std::string cupLeaderboardId() {
    return DeploymentSettings::get(kLeaderboardSetting);
}

void reportCupsToGameServices(int cups) {
    if (const int achievement = cupAchievementFor(cups))
        AppManager::shared()->submitAchievement(cupAchievementId(achievement).c_str());
    AppManager::shared()->sendScore(cups, cupLeaderboardId().c_str());
}
