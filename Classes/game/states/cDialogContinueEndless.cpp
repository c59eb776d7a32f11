#include "game/states/cDialogContinueEndless.h"

#include "core/SaveStore.h"
#include "core/TextFormat.h"
#include "core/cDialogConfirm.h"
#include "core/cDialogText.h"
#include "core/cUtils.h"
#include "engine/ui/text_bitmap.h"

cDialogContinueEndless* cDialogContinueEndless::create() {
    return createWithInit<cDialogContinueEndless>();
}

bool cDialogContinueEndless::init() {
    if (!cState::init(LAYOUT)) return false;
    m_lbInfo = getWidgetAs<engine::TextBitmap>("[s]ENDLESS_CONTINUE");
    m_lbContinue = getWidgetAs<engine::TextBitmap>("lbContinue");
    return true;
}

bool cDialogContinueEndless::isContinueFree() {
    // Strictly before now: at the exact millisecond of the deadline continuing still has its
    // price.
    return m_lastTimeEndless < cUtils::currentTimeMillis();
}

void cDialogContinueEndless::onEnter() {
    cState::onEnter();
    setDialogTextLayout(m_lbInfo, INFO_LINE_WIDTH, engine::TextHAlign::Center);
    setDialogText(m_lbInfo,
                  TextFormat::format(cUtils::getText("TXT_ENDLESS_CONTINUE"), {m_levelEndlessSave}));
    setDialogTextKey(getWidgetFromLayoutRoot("lbNew"), "TXT_NEW_GAME");

    // A deadline further off than the window (a clock set back) or none stored:
    // a fresh window from now, kept for the next opening.
    const int64_t now = cUtils::currentTimeMillis();
    // With now at 1000000, a stored deadline of 1100000 stands, while 1300000 lies past 1240000
    // and is replaced by 1240000. A deadline that has already passed is kept, so the run stays
    // free to continue.
    if (!m_isSavedTimeEndless || m_lastTimeEndless > now + CONTINUE_WINDOW_MS) {
        m_lastTimeEndless = now + CONTINUE_WINDOW_MS;
        m_isSavedTimeEndless = true;
        RMS_Save(RMS_ENDLESS);
    }
    // Asked after the deadline is settled, since a fresh window makes the continue paid again.
    if (!isContinueFree() && m_lbContinue) m_lbContinue->setScale(COUNTDOWN_SCALE);
    showContinueCaption();
    enableFrameUpdate();
}

void cDialogContinueEndless::update(float dt) {
    (void)dt;
    showContinueCaption();
}

void cDialogContinueEndless::showContinueCaption() {
    if (isContinueFree()) {
        setDialogTextKey(m_lbContinue, "TXT_CONTINUE");
        return;
    }
    const long long seconds = cDialogConfirm::getContinueEndlessSeconds();
    setDialogText(m_lbContinue, TextFormat::format(cUtils::getText("TXT_CONTINUE_TIME"), {seconds}));
}

void cDialogContinueEndless::touchEvent(engine::Widget* sender, engine::TouchEventType type) {
    if (!isStartedRelease(sender, type)) return;
    answerAndClose(sender, {{"btnClose", ANSWER_CLOSE},
                            {"btnRating", isContinueFree() ? ANSWER_CONTINUE_FREE : ANSWER_CONTINUE_PAID},
                            {"btnLater", ANSWER_NEW_GAME}});
}
