/*
 * Builds, measures and places the node that draws a widget's image, so that widgets treat plain
 * and nine-slice sprites alike. fit() falls back on naturalSize() when the widget has no size of
 * its own. Both accept a null renderer, so widgets can pass an empty slot unchecked.
 */
#include "image_renderer.h"

#include "engine/scale9_sprite.h"
#include "engine/sprite.h"

namespace engine {
namespace image_renderer {

Node* create(const ImageSource& source, bool scale9, Rect capInsets) {
    if (source.empty()) return nullptr;
    if (scale9) {
        return source.fromFrame ? Scale9Sprite::createWithFrameName(source.name, capInsets)
                                : Scale9Sprite::create(source.name, capInsets);
    }
    return source.fromFrame ? Sprite::createWithFrameName(source.name) : Sprite::create(source.name);
}

Size naturalSize(Node* renderer) {
    if (!renderer) return Size();
    if (auto* s = dynamic_cast<Sprite*>(renderer)) {
        // The frame's original size is asked first because contentSize() may already hold a
        // stretch from fit().
        const SpriteFrame& f = s->displayFrame();
        Size own = f.originalSize();
        if (own.width > 0.f && own.height > 0.f) return own;
        return s->isPlaceholder() ? Sprite::kPlaceholderSize : s->contentSize();
    }
    if (auto* s9 = dynamic_cast<Scale9Sprite*>(renderer)) {
        Size own = s9->displayFrame().originalSize();
        if (own.width > 0.f && own.height > 0.f) return own;
        return s9->isPlaceholder() ? Sprite::kPlaceholderSize : s9->contentSize();
    }
    return renderer->contentSize();
}

void fit(Node* renderer, Size size) {
    if (!renderer) return;
    renderer->setAnchor(Vec2(0.5f, 0.5f));
    renderer->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
    // One zero side is enough to use the natural size: 100 by 0 does not stretch the image.
    if (size.width > 0.f && size.height > 0.f)
        renderer->setContentSize(size);
    else
        renderer->setContentSize(naturalSize(renderer));
}

}  // namespace image_renderer
}  // namespace engine
