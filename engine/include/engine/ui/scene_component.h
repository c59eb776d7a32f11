#pragma once
// A named part attached to a node of a scene file. The one kind there is,
// "GUIComponent", holds a layout: its root widget is the component's node and
// is added as a child of the scene node that carries it.

#include <string>

#include "engine/ref.h"
#include "engine/ui/loaded_layout.h"

namespace engine {

class Node;
class Widget;

class SceneComponent : public Ref {
  public:
    SceneComponent(std::string type, std::string name, LoadedLayout layout);
    static SceneComponent* create(std::string type, std::string name, LoadedLayout layout);

    const std::string& type() const { return type_; }
    const std::string& name() const { return name_; }
    // The node the component renders: the layout's root widget.
    Node* node() const;
    Widget* widget() const { return layout_.root(); }
    const LoadedLayout& layout() const { return layout_; }

  private:
    std::string type_;
    std::string name_;
    LoadedLayout layout_;
};

}  // namespace engine
