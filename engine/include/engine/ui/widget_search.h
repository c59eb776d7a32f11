#pragma once
// Finding widgets by name in a node tree.

#include <string>
#include <vector>

namespace engine {

class Node;
class Widget;

// The first widget named `name` in `root`'s tree, depth first in child order,
// `root` itself included; plain nodes are searched through. Null when none.
Widget* findWidgetByName(Node* root, const std::string& name);
// The first direct child of `parent` that is a widget named `name`.
Widget* findChildWidgetByName(Node* parent, const std::string& name);

// Every widget named `name` in `root`'s tree that a finger could press now:
// visible (with every ancestor), touch-enabled and enabled. Depth first.
std::vector<Widget*> findTouchableWidgets(Node* root, const std::string& name);

// The same, cast to a widget class; null when the widget found is of another class.
template <class T>
T* findWidgetAs(Node* root, const std::string& name) {
    return dynamic_cast<T*>(findWidgetByName(root, name));
}

}  // namespace engine
