/*
 * Keeps one shared dialog, created on first use, moves it onto a given node and turns a finished
 * button touch into an answer followed by the close.
 */
#include "core/cDialogFanpage.h"

engine::RefPtr<cDialogFanpage> cDialogFanpage::s_instance;

cDialogFanpage* cDialogFanpage::create() {
    return createWithInit<cDialogFanpage>();
}

cDialogFanpage* cDialogFanpage::getInstance() {
    if (!s_instance) s_instance = create();
    return s_instance.get();
}

void cDialogFanpage::destroyInstance() {
    // Emptied before the detach, so a getInstance call during removal creates a new dialog.
    engine::RefPtr<cDialogFanpage> dialog = std::move(s_instance);
    s_instance.reset();
    if (dialog && dialog->parent()) dialog->removeFromParent(true);
}

void cDialogFanpage::show(engine::Node* parent) {
    if (!parent) return;
    if (this->parent()) {
        // Offered again before the last showing ended: move it rather than add it twice.
        engine::RefPtr<cDialogFanpage> keep(this);
        removeFromParent(true);
    }
    parent->addChild(this);
}

void cDialogFanpage::touchEvent(engine::Widget* sender, engine::TouchEventType type) {
    if (!CanStart() || type != engine::TouchEventType::Ended || !sender) return;
    engine::RefPtr<cDialogFanpage> keep(this);
    if (m_handle) {
        // A copy runs, so a handler that calls setHandle does not destroy itself midway.
        Handle handle = m_handle;
        if (sender->name() == "btnRating") handle(ANSWER_RATING);
        if (sender->name() == "btnLater") handle(ANSWER_LATER);
    }
    close();
}
