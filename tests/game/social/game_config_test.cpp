// The host-facing configuration: fixed values, and no ad account compiled in.

#include <string>

#include "platform/GameConfig.h"
#include "social_test_env.h"

// Pins the configuration constants, so that a changed reward, text or ad id shows up as a failing
// test; no host or fixture is needed.
TEST(GameConfig, HoldsTheHostFacingValues) {
    EXPECT_STREQ(GAME_TITLE, "Skitterfen");
    EXPECT_EQ(LIKE_FACEBOOK_REWARD_COIN, 10000);
    EXPECT_EQ(SHARE_FACEBOOK_REWARD_COIN, 10000);
    EXPECT_EQ(BONUS_LEVEL_UP, 250);
    EXPECT_STREQ(MCONSTANTS_TEXT_RATEME, "");
    EXPECT_TRUE(TESTING_MODE);
    EXPECT_EQ(comingSoonMessage, "Not Available for Now, it would be for upcoming update!");
    // Converted to std::string so that the characters are compared, not the pointers.
    EXPECT_NE(std::string(MCONSTANTS_TEXT_SHARE_GAME), "");
    EXPECT_NE(std::string(MCONSTANTS_TEXT_SUBJECT), "");
}

TEST(GameConfig, RemindersAreTextsAndThreeNameTheGame) {
    int naming = 0;
    for (const std::string* text : {&NOTIFICATION_ALERT1, &NOTIFICATION_ALERT2, &NOTIFICATION_ALERT3,
                                    &NOTIFICATION_ALERT4, &NOTIFICATION_ALERT5}) {
        EXPECT_FALSE(text->empty());
        // The comparison adds 1 when the title occurs in the text and 0 otherwise, so a text
        // naming it twice still counts once.
        naming += text->find(GAME_TITLE) != std::string::npos;
    }
    EXPECT_EQ(naming, 3);
}

TEST(GameConfig, NoAdAccountIsCompiledIn) {
    // Any id filled in here fails the test, which keeps account values out of the compiled
    // defaults.
    for (const std::string* id : {&admobBannerID, &admobInterstitialID, &admobRewardedVideoID,
                                  &chartboostAppID, &chartboostAppSignature})
        EXPECT_EQ(*id, "");
}
