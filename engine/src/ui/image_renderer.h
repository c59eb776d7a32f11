#pragma once
// The node that shows a widget's image: a sprite, or a nine-slice sprite when
// the widget stretches its image by cap insets.

#include "engine/geometry.h"
#include "engine/ui/image_source.h"

namespace engine {

class Node;

namespace image_renderer {

// Autoreleased; null for an empty source.
Node* create(const ImageSource& source, bool scale9, Rect capInsets);
// The image's own size (a missing image gives the sprite placeholder's size).
Size naturalSize(Node* renderer);
// Centres the renderer in a widget of `size` and stretches it to fill it (a
// zero size leaves the image at its own size).
void fit(Node* renderer, Size size);

}  // namespace image_renderer
}  // namespace engine
