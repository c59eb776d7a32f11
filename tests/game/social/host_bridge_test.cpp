// The host-services facade: what each operation asks of the host manager.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/AppManager.h"
#include "platform/GameConfig.h"
#include "social_test_env.h"

namespace {

// One AppManager operation and its expected traces. The operation is a function taking the
// manager, so the table needs no manager when it is built. hostCalls is the full list of host
// calls with their arguments written out as text.
struct OperationCase {
    const char* why;
    std::function<void(AppManager*)> run;
    const char* debugLine;  // "" for none
    std::vector<std::string> hostCalls;
};

// Lets GoogleTest show the description of a failing row; the std::function inside has no readable
// form.
void PrintTo(const OperationCase& c, std::ostream* out) {
    *out << c.why;
}

// The table is built once, on the first call, and then shared by reference. The score rows pin two
// conversions: sendScore(321, "board_cups") reaches the host with the board first and the score
// second, and a null board arrives as "" instead of being dereferenced.
const std::vector<OperationCase>& operations() {
    static const std::vector<OperationCase> cases = {
        {"rating", [](AppManager* a) { a->rateMe(); }, "hackyhack: rateMe()", {"AndroidManager.rateApp()"}},
        {"the leaderboards",
         [](AppManager* a) { a->showLeaderBoard(); },
         "hackyhack: showLeaderboard()",
         {"AndroidManager.showLeaderboards()"}},
        {"a score goes as (board, score)",
         [](AppManager* a) { a->sendScore(321, "board_cups"); },
         "hackyhack: sendScore()",
         {"AndroidManager.updateTopScoreLeaderboard(\"board_cups\", 321)"}},
        {"an achievement",
         [](AppManager* a) { a->submitAchievement("ach_1"); },
         "hackyhack: submitAchievement()",
         {"AndroidManager.submitAchievement(\"ach_1\")"}},
        {"a link",
         [](AppManager* a) { a->openUrl("https://example.com/x"); },
         "hackyhack: openUrl()",
         {"AndroidManager.openUrl(\"https://example.com/x\")"}},
        {"liking the page opens an empty link",
         [](AppManager* a) { a->likeFacebookPage(); },
         "hackyhack: likeFacebookPage()",
         {"AndroidManager.openUrl(\"\")"}},
        {"the community page too",
         [](AppManager* a) { a->likeCommunityPage(); },
         "hackyhack: likeCommunityPage()",
         {"AndroidManager.openUrl(\"\")"}},
        {"more games opens the deployment's store link",
         [](AppManager* a) { a->moreGames(); },
         "hackyhack: moreGames()",
         {"AndroidManager.openUrl(\"market://search?q=pub:Example\")"}},
        {"sharing passes the share texts",
         [](AppManager* a) { a->shareTheGame(3); },
         "",
         {std::string("AndroidManager.shareTheGame(\"") + MCONSTANTS_TEXT_SHARE_GAME + "\", \"" +
          MCONSTANTS_TEXT_SUBJECT + "\", 3)"}},
        {"quitting",
         [](AppManager* a) { a->handleQuitFromMenu(); },
         "",
         {"AndroidManager.handleQuitFromMenu()"}},
        {"game services sign-in",
         [](AppManager* a) { a->loginGameCenter(); },
         "",
         {"AndroidManager.gameServicesSignIn()"}},
        {"vibration asks nothing", [](AppManager* a) { a->vibration(); }, "", {}},
        {"a missing board id is an empty string",
         [](AppManager* a) { a->sendScore(5, nullptr); },
         "hackyhack: sendScore()",
         {"AndroidManager.updateTopScoreLeaderboard(\"\", 5)"}},
    };
    return cases;
}

}  // namespace

// Joins the social fixture, which supplies the host and the logs, with a table row as the
// parameter.
class HostServices : public SocialTest, public ::testing::WithParamInterface<OperationCase> {};

TEST_P(HostServices, AskTheHostManager) {
    const OperationCase& c = GetParam();
    // Installed without exclusions, so the operations find their host methods and the calls are
    // recorded.
    host.install();
    c.run(AppManager::shared());
    // The whole list is compared, so an extra or repeated host call fails too. For vibration the
    // expected list is empty, which proves that it asks the host for nothing.
    EXPECT_EQ(host.calls, c.hostCalls);
    // An empty debugLine only skips this check; it does not prove that the operation logs nothing.
    if (*c.debugLine) {
        EXPECT_TRUE(logs.contains(c.debugLine, "AppManager"));
    }
}

INSTANTIATE_TEST_SUITE_P(Host, HostServices, ::testing::ValuesIn(operations()));

class HostServicesMissing : public SocialTest {};

// A missing host method must not stop the game: both calls return, nothing reaches the host, and
// only the first call leaves a line. This differs from Platform::unixTime(), which logs on each
// failed call.
TEST_F(HostServicesMissing, AreSkippedWithOneLineTheFirstTime) {
    host.install({"AndroidManager.rateApp"});
    AppManager::shared()->rateMe();
    AppManager::shared()->rateMe();
    // Checks that neither attempt was turned into some other host call.
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(logs.count("the host has no com.app.manager.AndroidManager.rateApp()"), 1u);
    // The skipped service is reported below error level.
    EXPECT_EQ(logs.errors(), 0u);
}

// Until a token is set, the getter returns the four-letter text "null", not an empty string, so
// callers cannot test for a missing token with empty().
TEST_F(HostServicesMissing, TheDeviceTokenIsNullUntilSet) {
    EXPECT_EQ(AppManager::shared()->getIOSDeviceToken(), "null");
    AppManager::shared()->setIOSDeviceToken("tok");
    EXPECT_EQ(AppManager::shared()->getIOSDeviceToken(), "tok");
}
