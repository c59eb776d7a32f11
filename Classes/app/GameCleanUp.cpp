#include "app/GameCleanUp.h"

#include "core/LevelFiles.h"
#include "core/cDialogFanpage.h"
#include "core/cSoundManagement.h"
#include "core/cUserProfiles.h"
#include "core/cUtils.h"
#include "game/actors/LawnGlobals.h"
#include "game/actors/cWaveManagement.h"
#include "game/actors/cZombieManager.h"
#include "game/meta/cLeaderBoardEx.h"
#include "game/meta/cMailBox.h"
#include "game/states/cDialogEquip.h"
#include "game/states/cDialogTutorialEndless.h"
#include "social/SocialServices.h"
#include "social/cAutoUpdate.h"

void cleanGameApplication() {
    cAutoUpdate::destroyInstance();
    cSoundManagement::destroyInstance();
    cWaveManagement::destroyInstance();
    // A puzzle left for the menu may still hold its zombie pool.
    if (cZombieManager* pool = cZombieManager::GetInstance()) pool->RemoveAllZombie();
    cZombieManager::DestroyInstance();
    cUtils::clearUtilsData();
    cMailBox::destroyInstance();
    cLeaderBoardEx::destroyInstance();
    cUserProfiles::destroyInstance();
    cDialogEquip::destroyInstance();
    cDialogTutorialEndless::destroyInstance();
    cDialogFanpage::destroyInstance();
    freeLevelDocuments();
    releaseLevelPreloads();
    // The social bridge, lives, scores and ads: a later run in this process
    // numbers its host calls afresh and hears no answer meant for this one.
    resetSocialServices();
}
