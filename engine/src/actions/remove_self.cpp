#include "engine/actions/remove_self.h"

#include "engine/node.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return makeAutoreleased<RemoveSelf>(cleanup);
}

RemoveSelf::RemoveSelf(bool cleanup) : cleanup_(cleanup) {}

RemoveSelf* RemoveSelf::clone() const {
    return create(cleanup_);
}

void RemoveSelf::update(float) {
    // Clean-up stops this action and clears target_, so take the node first.
    Node* t = target_;
    if (t && t->parent()) t->removeFromParent(cleanup_);
}

}  // namespace engine
