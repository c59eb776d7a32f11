#pragma once
// The host-facing configuration of the game: titles, texts for sharing and
// local notifications, reward values. Almost nothing native reads them; they
// belong to the host contract and can be handed to the host side.
//
// The ad account identifiers (AdMob ad units, the Chartboost application id
// and signature) are account settings of a deployment: they are not compiled
// in. The host build supplies them to its ad SDKs; the native globals stay
// empty, so no credential lives in this library.

#include <string>

extern const char* const GAME_TITLE;
extern const int LIKE_FACEBOOK_REWARD_COIN;
extern const int SHARE_FACEBOOK_REWARD_COIN;
extern const int BONUS_LEVEL_UP;
extern const char* const MCONSTANTS_TEXT_SHARE_GAME;
extern const char* const MCONSTANTS_TEXT_SUBJECT;
extern const char* const MCONSTANTS_TEXT_RATEME;
// Read by nothing; kept so no build turns it on by accident.
extern const bool TESTING_MODE;

extern const std::string admobBannerID;
extern const std::string admobInterstitialID;
extern const std::string admobRewardedVideoID;
extern const std::string chartboostAppID;
extern const std::string chartboostAppSignature;

extern const std::string NOTIFICATION_ALERT1;
extern const std::string NOTIFICATION_ALERT2;
extern const std::string NOTIFICATION_ALERT3;
extern const std::string NOTIFICATION_ALERT4;
extern const std::string NOTIFICATION_ALERT5;
extern const std::string comingSoonMessage;
