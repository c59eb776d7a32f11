#include "engine/ui/widget_search.h"

#include <vector>

#include "engine/ui/widget.h"

namespace engine {

Widget* findWidgetByName(Node* root, const std::string& name) {
    if (!root) return nullptr;
    // An explicit stack: layout trees come from data files and may be deep.
    std::vector<Node*> stack{root};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (n->name() == name)
            if (auto* w = dynamic_cast<Widget*>(n)) return w;
        const auto& kids = n->children();
        // Pushed in reverse so that the first child is popped next. Parents are thus checked
        // before their children, and the first match in tree order wins.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}

std::vector<Widget*> findTouchableWidgets(Node* root, const std::string& name) {
    std::vector<Widget*> found;
    if (!root) return found;
    std::vector<Node*> stack{root};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        // An invisible node hides its whole tree from a finger.
        if (!n->isVisible()) continue;
        if (n->name() == name)
            if (auto* w = dynamic_cast<Widget*>(n); w && w->isTouchEnabled() && w->isEnabled()) found.push_back(w);
        const auto& kids = n->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
    }
    return found;
}

Widget* findChildWidgetByName(Node* parent, const std::string& name) {
    if (!parent) return nullptr;
    for (Node* c : parent->children())
        if (c->name() == name)
            if (auto* w = dynamic_cast<Widget*>(c)) return w;
    return nullptr;
}

}  // namespace engine
