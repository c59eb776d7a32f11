/*
 * Switches a node's visibility on or off in a single update, doing nothing without a target; each
 * action has the other as its reverse.
 */
#include "engine/actions/visibility.h"

#include "engine/node.h"

namespace engine {

Show* Show::create() {
    return makeAutoreleased<Show>();
}
Show* Show::clone() const {
    return create();
}
InstantAction* Show::reverse() const {
    return Hide::create();
}
void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() {
    return makeAutoreleased<Hide>();
}
Hide* Hide::clone() const {
    return create();
}
InstantAction* Hide::reverse() const {
    return Show::create();
}
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

}  // namespace engine
