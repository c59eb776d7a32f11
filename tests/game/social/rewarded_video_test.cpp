// Rewarded videos: one pending request, paid once with the game's amount
// when the host's result is a positive number; a result for a shop that is
// gone still pays but touches no view. The ad wrapper's own video slots.

#include <ostream>
#include <string>
#include <vector>

#include "core/GameHelpers.h"
#include "core/cDialogNotice.h"
#include "core/cSoundManagement.h"
#include "engine/ref.h"
#include "game/meta/cShopManager.h"
#include "platform/AdWrapper.h"
#include "platform/AdmobChartboost.h"
#include "social_test_env.h"

namespace {

// The two native entry points through which a video result can arrive. Both settle the same
// pending request, so every result runs through each.
enum class Entry { HostManager, HostActivity };

// The amount asked for is 1000 in every case, so heard is either 1000 or the failure value -1.
struct ResultCase {
    const char* why;
    std::string result;  // "" is what a missing (null) string arrives as
    int heard;           // what the pending callback hears
    bool logged;         // the result is reported as malformed
};

void PrintTo(const ResultCase& c, std::ostream* out) {
    *out << c.why;
}

// The whole string must be a number that fits an int. Zero and -5 parse correctly and are plain
// failures without a log, while "1x" and " 1" are reported because part of the text is not the
// number. The result "7" still pays 1000: the host's number decides success and not the sum.
const ResultCase kResults[] = {
    {"a finished video", "1", 1000, false},
    {"the host's number is not the amount", "7", 1000, false},
    {"zero is a failure", "0", -1, false},
    {"a negative number is a failure", "-5", -1, false},
    {"text is a failure", "abc", -1, true},
    {"a number too large for an int is a failure", "99999999999999999999", -1, true},
    {"a missing result is a failure", "", -1, true},
    {"a number with text after it is a failure", "1x", -1, true},
    {"a number with a space before it is a failure", " 1", -1, true},
    {"a lone minus is a failure", "-", -1, true},
};

}  // namespace

// Each parameter pairs a result with an entry point: ten results by two entries make twenty runs.
class VideoResult : public SocialTest, public ::testing::WithParamInterface<std::tuple<ResultCase, Entry>> {};

TEST_P(VideoResult, PaysTheStoredAmountOnceForAPositiveNumber) {
    const auto& [c, entry] = GetParam();
    host.install();
    std::vector<int> heard;
    AdmobChartboost::shared()->playRewardedVideo(1000, [&](int v) { heard.push_back(v); });
    // Takes the class name after the last slash of the activity's path as the prefix to search
    // for. The expected call has no arguments, so the amount stays in the game and the host does
    // not receive it.
    EXPECT_EQ(host.callsTo(std::string(kActivity).substr(std::string(kActivity).rfind('/') + 1)),
              (std::vector<std::string>{"GameActivity.playRewardedVideo()"}));
    for (int i = 0; i < 2; ++i) {  // the second result finds nothing pending
        if (entry == Entry::HostManager)
            AndroidManagerNatives::giveVideoReward(c.result);
        else
            HostActivityNatives::videoReward(c.result);
    }
    // Comparing the whole list also checks the count: a second callback from the loop would add
    // another element.
    EXPECT_EQ(heard, std::vector<int>{c.heard});
    EXPECT_EQ(logs.contains("is not a number; taken as a failure"), c.logged);
}

INSTANTIATE_TEST_SUITE_P(Ads, VideoResult,
                         ::testing::Combine(::testing::ValuesIn(kResults),
                                            ::testing::Values(Entry::HostManager, Entry::HostActivity)));

class Videos : public SocialTest {};

TEST_F(Videos, ASecondRequestReplacesTheFirstWhichIsNeverCalled) {
    host.install();
    std::vector<std::string> heard;
    AdmobChartboost::shared()->playRewardedVideo(
        1000, [&](int v) { heard.push_back("first " + std::to_string(v)); });
    // There is one pending slot, so this overwrites the first callback and its amount. The first
    // caller is not told of a failure.
    AdmobChartboost::shared()->playRewardedVideo(
        250, [&](int v) { heard.push_back("second " + std::to_string(v)); });
    AndroidManagerNatives::giveVideoReward("1");
    // The slot was emptied by the first result, so this one must not pay 250 again.
    AndroidManagerNatives::giveVideoReward("1");
    EXPECT_EQ(heard, (std::vector<std::string>{"second 250"}));
}

TEST_F(Videos, WithoutTheActivityMethodTheRequestFailsAtOnce) {
    host.install({"GameActivity.playRewardedVideo"});
    std::vector<int> heard;
    AdmobChartboost::shared()->playRewardedVideo(1000, [&](int v) { heard.push_back(v); });
    EXPECT_FALSE(AdmobChartboost::shared()->hasPendingReward());
    EXPECT_EQ(logs.count("has no com.vantrelix.lawn.GameActivity.playRewardedVideo()"), 1u);
    AdmobChartboost::shared()->playRewardedVideo(1000, [&](int v) { heard.push_back(v); });
    EXPECT_EQ(logs.count("has no com.vantrelix.lawn.GameActivity.playRewardedVideo()"), 1u);  // once per run
    HostActivityNatives::videoReward("1");  // nothing is pending for a late result
    EXPECT_EQ(heard, (std::vector<int>{-1, -1}));
    EXPECT_EQ(logs.errors(), 0u);
}

TEST_F(Videos, TheActivityIsTheOneTheDeploymentNames) {
    host.install();
    AdmobChartboost::shared()->showInterstitialAdmob();
    AdmobChartboost::shared()->showInterstitialChartboost();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"GameActivity.showInterstitialAdmob()",
                                                    "GameActivity.showInterstitialChartboost()"}));
}

// --- a result that comes after the shop is gone -------------------------------------------

class ShopVideo : public SocialTest {
  protected:
    // The sound singleton goes before the base fixture is torn down. The base call must stay,
    // since this override would otherwise skip the cleanup of SocialTest.
    void TearDown() override {
        cSoundManagement::destroyInstance();
        SocialTest::TearDown();
    }
};

TEST_F(ShopVideo, ALateResultStillPaysAndSavesButTouchesNoFreedShop) {
    host.install();
    m_currentCoin = 500;
    {
        // The block limits the test's own reference to the shop. Leaving it is not enough to free
        // the object; that takes the tick below, so the result has to be sent after the tick for
        // the shop to be gone.
        engine::RefPtr<cShopManager> shop = cShopManager::create();
        ASSERT_TRUE(shop);
        shop->handleVideoTab(nullptr, cShopManager::CODE_VIDEO_1);
    }
    tick();  // the shop is freed
    AndroidManagerNatives::giveVideoReward("1");
    // 500 + 1000 = 1500: the payment does not depend on the shop that asked for it.
    EXPECT_EQ(m_currentCoin, 1500);
    // The coin balance is saved under the key "highscore", so this checks the saved coins and not
    // a score.
    EXPECT_EQ(store().getInt("highscore", 0), 1500);
}

TEST_F(ShopVideo, AFailedVideoShowsTheNoticeOverTheShopStillOpen) {
    host.install();
    m_currentCoin = 500;
    cShopManager* shop = cShopManager::create();
    ASSERT_NE(shop, nullptr);
    scene->addChild(shop);
    shop->handleVideoTab(nullptr, cShopManager::CODE_VIDEO_2);
    AndroidManagerNatives::giveVideoReward("0");
    EXPECT_EQ(m_currentCoin, 500);
    ASSERT_NE(shop->notice(), nullptr);
    EXPECT_EQ(shop->notice()->parent(), shop);
}

TEST_F(ShopVideo, AFailedVideoForAShopThatIsGoneShowsNothing) {
    host.install();
    {
        engine::RefPtr<cShopManager> shop = cShopManager::create();
        shop->handleVideoTab(nullptr, cShopManager::CODE_VIDEO_1);
    }
    tick();
    // The baseline is taken after the shop has been freed. A notice created for the failure would
    // raise the count of live objects, even if it were attached to nothing.
    const std::size_t live = engine::Ref::liveObjects();
    const int coins = m_currentCoin;
    AndroidManagerNatives::giveVideoReward("-5");
    EXPECT_EQ(engine::Ref::liveObjects(), live);  // no notice was made for it
    EXPECT_EQ(m_currentCoin, coins);
}

// --- the ad wrapper ---------------------------------------------------------------------

class AdWrapperVideos : public SocialTest {};

TEST_F(AdWrapperVideos, AResultWithNothingPendingDoesNothing) {
    host.install();
    // A positive result with no waiting callback must leave no trace, neither a request for
    // another video nor a log record.
    AdWrapperNatives::onCompleteRewardedVideo(1);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(logs.records().size(), 0u);
}

TEST_F(AdWrapperVideos, EachNetworkHasItsSlotAndAskesForTheNextVideo) {
    host.install();
    std::vector<std::string> heard;
    AdWrapper::ShowRewardedVideo([&](int v) { heard.push_back("chartboost " + std::to_string(v)); });
    AdWrapper::ShowAdMobRewardedVideo([&](int v) { heard.push_back("admob " + std::to_string(v)); });
    // Drops the two show calls, so what remains at the end is just the follow-up requests.
    host.calls.clear();
    // A result does not say which network it belongs to. With both slots filled, the Chartboost
    // slot takes the first, 5, and the AdMob slot the second, 6; the third finds both empty. Here
    // the host's number itself reaches the callback, unlike the fixed amount paid by
    // AdmobChartboost.
    AdWrapperNatives::onCompleteRewardedVideo(5);
    AdWrapperNatives::onCompleteRewardedVideo(6);
    AdWrapperNatives::onCompleteRewardedVideo(7);
    EXPECT_EQ(heard, (std::vector<std::string>{"chartboost 5", "admob 6"}));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"AdWrapper.RequestRewardedVideo()",
                                                    "AdWrapper.RequestAdMobRewardedVideo()"}));
    EXPECT_TRUE(
        logs.contains("hackyahack: onCompleteRewardedVideo() - Chartboost Rewarded Callback", "Brambleton"));
    EXPECT_TRUE(
        logs.contains("hackyahack: onCompleteRewardedVideo() - Admob Rewarded Callback", "Brambleton"));
}

TEST_F(AdWrapperVideos, AVideoTheHostCannotShowFailsAtOnce) {
    host.install();
    // The methods exist but answer false, which differs from an absent method: the failure is
    // known at once and the callback runs inside the show call.
    host.boolAnswers["AdWrapper.ShowRewardedVideo"] = false;
    host.boolAnswers["AdWrapper.ShowAdMobRewardedVideo"] = false;
    std::vector<int> heard;
    AdWrapper::ShowRewardedVideo([&](int v) { heard.push_back(v); });
    // Multiplying by ten tells the two callbacks apart in the shared list: -1 came from Chartboost
    // and -10 from AdMob.
    AdWrapper::ShowAdMobRewardedVideo([&](int v) { heard.push_back(v * 10); });
    EXPECT_EQ(heard, (std::vector<int>{-1, -10}));
    // The slots must be empty after the failure, or a later result would run the same callbacks
    // again.
    EXPECT_FALSE(AdWrapper::hasPendingChartboostVideo());
    EXPECT_FALSE(AdWrapper::hasPendingAdMobVideo());
    // Only the Chartboost failure asks for another video.
    EXPECT_EQ(host.callsTo("AdWrapper.Request"),
              (std::vector<std::string>{"AdWrapper.RequestRewardedVideo()"}));
}

TEST_F(AdWrapperVideos, WithoutTheMethodTheCallbackWaitsAndNoFollowUpIsMade) {
    // An absent method gives no answer at all, so the video is not counted as failed: its callback
    // stays in the slot until a result arrives.
    host.install(
        {"AdWrapper.ShowRewardedVideo", "AdWrapper.InitChartboost", "AdWrapper.ShowAdMobInterstitial"});
    int heard = 0;
    AdWrapper::ShowRewardedVideo([&](int v) { heard = v; });
    EXPECT_TRUE(AdWrapper::hasPendingChartboostVideo());
    AdWrapper::InitChartboost(true, true, true);
    EXPECT_FALSE(AdWrapper::ShowAdMobInterstitial());
    // InitChartboost was called with all its flags set, yet no request follows, because the
    // initialisation itself could not be made. The failed interstitial asks for no replacement
    // either.
    EXPECT_TRUE(host.calls.empty());
    for (const char* method : {"ShowRewardedVideo", "InitChartboost", "ShowAdMobInterstitial"})
        EXPECT_TRUE(logs.contains(
            std::string("Failed to find static method id of com.vantrelix.tools.AdWrapper.") + method + "()",
            "Brambleton"))
            << method;
    // The waiting callback is still usable and hears the host's number.
    AdWrapperNatives::onCompleteRewardedVideo(1);
    EXPECT_EQ(heard, 1);
}

TEST_F(AdWrapperVideos, InitialisingAsksForWhatEachFlagWants) {
    host.install();
    // The expected list fixes the order as well: Chartboost is initialised before anything is
    // requested from it, and the AdMob requests come last. The rewarded video request appears
    // twice in a row, and the test expects both.
    AdWrapper::Initialize(true, true);
    EXPECT_EQ(host.calls, (std::vector<std::string>{
                              "AdWrapper.InitChartboost()", "AdWrapper.CacheMoreApps()",
                              "AdWrapper.RequestChartboostInterstitial()", "AdWrapper.RequestRewardedVideo()",
                              "AdWrapper.RequestRewardedVideo()", "AdWrapper.RequestAdMobInterstitial()",
                              "AdWrapper.RequestAdMobRewardedVideo()"}));
    host.calls.clear();
    // A shown interstitial is used up, so the next one is requested right after the show call.
    EXPECT_TRUE(AdWrapper::ShowChartboostInterstitial());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"AdWrapper.ShowChartboostInterstitial()",
                                                    "AdWrapper.RequestChartboostInterstitial()"}));
}
