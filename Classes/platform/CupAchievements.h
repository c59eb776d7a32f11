#pragma once
// What the host's game services hear of the player's cups: an achievement at
// each milestone (up to 2 cups, then every 5 up to 45) and the count as the
// cups leaderboard's score. The win dialog and the high-score screen report
// the same way. The identifiers are deployment settings.

#include <string>

// Achievement number 1..10 for that many cups (1 up to 2 cups, 2 at 5, ...,
// 10 at 45); 0 when the count is no milestone.
int cupAchievementFor(int cups);
// The setting ACHIEVEMENT_CUPS_<n>.
std::string cupAchievementId(int achievement);
// The setting LEADERBOARD_CUPS.
std::string cupLeaderboardId();
// Submits the milestone's achievement, if the count is one, then sends the
// count to the cups leaderboard.
void reportCupsToGameServices(int cups);
