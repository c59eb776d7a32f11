#pragma once
// A finger for the tests: touches sent through the engine's dispatcher, as the
// host sends a person's, and the point to put the finger on a node.

#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/touch.h"

inline void touch(engine::TouchPhase phase, engine::Vec2 p, int id = 0) {
    engine::Director::instance().eventDispatcher().dispatchTouch(phase, id, p);
}

// Down and up at one point.
inline void tap(engine::Vec2 p, int id = 0) {
    touch(engine::TouchPhase::Began, p, id);
    touch(engine::TouchPhase::Ended, p, id);
}

// The world point at the middle of a node, wherever its parents put it now.
inline engine::Vec2 centreOf(const engine::Node* n) {
    return n->toWorldSpace(engine::Vec2(n->contentSize().width / 2, n->contentSize().height / 2));
}
