// cUtils: the walks that hook touch handlers onto a widget tree, the back-key
// listener and small widget-tree queries.

#include <cstdarg>

#include "core/cUtils.h"
#include "engine/event_dispatcher.h"
#include "engine/log.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_search.h"

// Visits root and everything below it, passing through nodes that are not buttons. The result is
// false only for a null root.
bool cUtils::registerTouchHandle(engine::Node* root, const TouchCallback& callback) {
    if (!root) return false;
    auto* widget = dynamic_cast<engine::Widget*>(root);
    if (widget && widget->isKind(engine::WidgetKind::Button)) widget->setTouchCallback(callback);
    // A copy: a callback may add or remove widgets.
    const std::vector<engine::Node*> children = root->children();
    for (engine::Node* child : children) registerTouchHandle(child, callback);
    return true;
}

// The counterpart of registerTouchHandle: it skips buttons and takes the other touch-enabled
// widgets, so both walks can run on one tree without replacing each other's callbacks. A widget
// must be touch-enabled before this call to be hooked.
bool cUtils::registerAnyTouchHandle(engine::Node* root, const TouchCallback& callback) {
    if (!root) return false;
    auto* widget = dynamic_cast<engine::Widget*>(root);
    if (widget && widget->isTouchEnabled() && !widget->isKind(engine::WidgetKind::Button)) {
        widget->setTouchCallback(callback);
    }
    const std::vector<engine::Node*> children = root->children();
    for (engine::Node* child : children) registerAnyTouchHandle(child, callback);
    return true;
}

bool cUtils::registerBatchNode(engine::Node* root, engine::Node* batch) {
    (void)root;
    (void)batch;
    return false;
}

engine::KeyListener* cUtils::registerKeyboardListener(engine::Node* node, engine::EventDispatcher* dispatcher,
                                                      KeyCallback callback) {
    if (!node || !dispatcher) {
        ENGINE_CHECK(node && dispatcher);
        return nullptr;
    }
    engine::KeyListener* listener = engine::KeyListener::create();
    listener->onKeyReleased = std::move(callback);
    dispatcher->addKeyListener(listener, node);
    return listener;
}

bool cUtils::isNodeVisible(engine::Node* node) {
    if (!node) {
        ENGINE_CHECK(node);
        return false;
    }
    return node->isVisibleInTree();
}

// Climbs the parent links from child, so any depth counts, and a node counts as a child of itself.
bool cUtils::isChildOf(engine::Node* parent, engine::Node* child) {
    if (!parent || !child) {
        ENGINE_CHECK(parent && child);
        return false;
    }
    for (engine::Node* n = child; n; n = n->parent()) {
        if (n == parent) return true;
    }
    return false;
}

// Follows a path of names, each searched below the widget found before it. With count 2, "panel"
// and "btnOk" find the btnOk under panel even if another branch has one too. Exactly count
// arguments of type const char* must follow, as va_arg cannot check them.
engine::Widget* cUtils::seekWidget(engine::Node* root, int count, ...) {
    if (!root || count <= 0) return nullptr;
    va_list names;
    va_start(names, count);
    engine::Widget* found = nullptr;
    for (int i = 0; i < count; ++i) {
        const char* name = va_arg(names, const char*);
        // A null name voids the whole path, even when earlier names were found.
        if (!name) {
            found = nullptr;
            break;
        }
        found = i == 0 ? engine::findWidgetByName(root, name) : engine::findChildWidgetByName(found, name);
        // Leaves by break, not return, so that va_end is still reached.
        if (!found) break;
    }
    va_end(names);
    return found;
}

void cUtils::setAlignmentText(engine::Text* text, engine::TextHAlign horizontal,
                              engine::TextVAlign vertical) {
    if (!text) return;
    text->setTextHorizontalAlignment(horizontal);
    text->setTextVerticalAlignment(vertical);
}
