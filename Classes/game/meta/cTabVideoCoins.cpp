#include "game/meta/cTabVideoCoins.h"

#include "engine/ui/widget.h"

cTabVideoCoins* cTabVideoCoins::create() {
    return createWithInit<cTabVideoCoins>();
}

bool cTabVideoCoins::init() {
    return cState::init(LAYOUT);
}

void cTabVideoCoins::touchEvent(engine::Widget* sender, engine::TouchEventType type) {
    if (!CanStart() || type != engine::TouchEventType::Ended || !sender || !m_handler) return;
    int code = -1;
    if (sender->name() == "btnClose") code = CODE_CLOSE;
    if (sender->name() == "btnPackage_video_1") code = CODE_VIDEO_1;
    if (sender->name() == "btnPackage_video_2") code = CODE_VIDEO_2;
    if (code < 0) return;
    // The panel stays on the shop's frame: the shop shows or hides it with its
    // tab, so the tab never comes back empty.
    Handler handler = m_handler;
    handler(this, code);
}
