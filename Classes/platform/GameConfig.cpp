/*
 * Defines the title, reward amounts, player-facing texts and ad identifiers that other code reads
 * as constants.
 */
#include "platform/GameConfig.h"

// A namespace-scope const is private to its file in C++ unless declared extern, so the header's
// declarations must stay visible here for other files to link.
const char* const GAME_TITLE = "Skitterfen";
const int LIKE_FACEBOOK_REWARD_COIN = 10000;
const int SHARE_FACEBOOK_REWARD_COIN = 10000;
const int BONUS_LEVEL_UP = 250;
// AppManager::shareTheGame sends this as the message, with the text below as its subject.
const char* const MCONSTANTS_TEXT_SHARE_GAME =
    "I'm holding back the zombies in Skitterfen. Can you beat my lawn? Play it free!";
const char* const MCONSTANTS_TEXT_SUBJECT = "Come and play Skitterfen with me";
const char* const MCONSTANTS_TEXT_RATEME = "";
const bool TESTING_MODE = true;

// Unlike the plain pointers above, std::string constants may be built at load time, so another
// file's global initialiser must not count on them being ready.
const std::string admobBannerID = "";
const std::string admobInterstitialID = "";
const std::string admobRewardedVideoID = "";
const std::string chartboostAppID = "";
const std::string chartboostAppSignature = "";

const std::string NOTIFICATION_ALERT1 = "Your lives are full again. The lawn is waiting for you!";
const std::string NOTIFICATION_ALERT2 = "The zombies are back in Skitterfen. Come and plant!";
const std::string NOTIFICATION_ALERT3 = "Your plants miss you. Come back and defend the lawn!";
const std::string NOTIFICATION_ALERT4 = "A new wave is coming to Skitterfen. Are you ready?";
const std::string NOTIFICATION_ALERT5 = "Skitterfen needs its gardener. Come back and play!";
const std::string comingSoonMessage = "Not Available for Now, it would be for upcoming update!";
