#include "game/states/cDialogLose.h"

#include "core/SaveStore.h"
#include "core/cDialogText.h"

cDialogLose* cDialogLose::create() {
    return createWithInit<cDialogLose>();
}

void cDialogLose::show(engine::Node* parent, int coins) {
    m_coins = coins;
    setDialogNumber(getWidgetFromLayoutRoot("lbCoinCurrent"), coins);
    // Runs on every call, also when the dialog is already up and only the balance changes.
    RMS_Save();
    addOver(parent);
}

void cDialogLose::setVisibleSubmit(bool visible) {
    setDialogWidgetVisible(this, "btnSubmit", visible);
}

bool cDialogLose::isSubmitVisible() {
    engine::Widget* submit = getWidgetFromLayoutRoot("btnSubmit");
    return submit && submit->isVisible();
}

void cDialogLose::touchEvent(engine::Widget* sender, engine::TouchEventType type) {
    if (!isStartedRelease(sender, type)) return;
    answerAndClose(
        sender, {{"btnRetry", ANSWER_RETRY}, {"btnSubmit", ANSWER_SUBMIT}, {"btnEndGame", ANSWER_END_GAME}});
}
