#include "game/states/cDialogEndlessEnd.h"

#include "core/cDialogText.h"
#include "engine/ui/text_bitmap.h"

cDialogEndlessEnd* cDialogEndlessEnd::create() {
    return createWithInit<cDialogEndlessEnd>();
}

bool cDialogEndlessEnd::init() {
    if (!cState::init(LAYOUT)) return false;
    m_lbInfo = getWidgetAs<engine::TextBitmap>("[s]ENDLESS_INFO_1");
    return true;
}

void cDialogEndlessEnd::onEnter() {
    cState::onEnter();
    // Their texts come from the layout's own localisation.
    setDialogTextLayout(m_lbInfo, INFO_LINE_WIDTH, engine::TextHAlign::Center);
    setDialogTextLayout(getWidgetFromLayoutRoot("[s]ENDLESS_INFO_2"), INFO_LINE_WIDTH,
                        engine::TextHAlign::Center);
}

void cDialogEndlessEnd::touchEvent(engine::Widget* sender, engine::TouchEventType type) {
    if (!isStartedRelease(sender, type)) return;
    answerAndClose(sender, {{"btnRetry", ANSWER_RETRY}, {"btnEndGame", ANSWER_END_GAME}});
}
