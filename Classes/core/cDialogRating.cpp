/*
 * Puts the dialog over a given node and turns a finished button touch into an answer, then starts
 * the hide timeline.
 */
#include "core/cDialogRating.h"

cDialogRating* cDialogRating::create() {
    return createWithInit<cDialogRating>();
}

void cDialogRating::show(engine::Node* parent) {
    if (!parent) return;
    if (this->parent()) {
        // Offered again before the last showing ended: move it rather than add it twice.
        engine::RefPtr<cDialogRating> keep(this);
        removeFromParent(true);
    }
    parent->addChild(this);
}

void cDialogRating::touchEvent(engine::Widget* sender, engine::TouchEventType type) {
    if (!CanStart() || type != engine::TouchEventType::Ended || !sender) return;
    engine::RefPtr<cDialogRating> keep(this);
    if (m_handle) {
        // A copy runs, so the handler can call setHandle without destroying itself midway.
        Handle handle = m_handle;
        if (sender->name() == "btnRating") handle(ANSWER_RATING);
        if (sender->name() == "btnLater") handle(ANSWER_LATER);
    }
    close();
}
