/*
 * Resets the managers first, then the ads and the host bridge; manager pointers fetched earlier
 * must not be used afterwards, only fresh ones from getInstance().
 */
#include "social/SocialServices.h"

#include "platform/AdWrapper.h"
#include "platform/AdmobChartboost.h"
#include "platform/AndroidHostCalls.h"
#include "platform/HostMethodLog.h"
#include "social/FacebookManager.h"
#include "social/LivesManager.h"
#include "social/ScoreManager.h"

void resetSocialServices() {
    FacebookManager::destroyInstance();
    LivesManager::destroyInstance();
    ScoreManager::destroyInstance();
    AdmobChartboost::resetShared();
    AdWrapper::reset();
    resetHostActivityClassPath();
    resetMissingMethodNotes();
}
