#include "game/states/cDialogResult.h"

#include "core/GameApplication.h"
#include "core/cDialogText.h"

void cDialogResult::onEnter() {
    cState::onEnter();
    if (GameApplication* app = GameApplication::getInstance()) app->showAds();
    setDialogWidgetVisible(this, "btnFreeCoin", false);
}

void cDialogResult::onExit() {
    cState::onExit();
    if (GameApplication* app = GameApplication::getInstance()) app->hideAds();
}
