#pragma once
#include <string>

namespace engine {
class Node;
}

// Sets the text a text node shows, whatever its kind: a bitmap-font or TTF
// text widget, or a plain bitmap-font or TTF label. False (and nothing set)
// for a null node or one that shows no text.
bool setNodeText(engine::Node* node, const std::string& text);
