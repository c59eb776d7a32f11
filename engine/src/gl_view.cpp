/*
 * Maps between the design space that scenes use and the pixels of the host's frame. Changing
 * either size or the policy runs recompute(), which derives the scale and viewport that the
 * conversions and visible-area methods read. The platform frame size is shared by the whole
 * process and is read when createForPlatform() builds a view, so it must be set before that.
 */
#include "engine/gl_view.h"

#include <algorithm>

namespace engine {
namespace {
ContextAttributes g_attrs;
Size g_platformFrame(800, 480);
}  // namespace

std::unique_ptr<GLView> GLView::createForPlatform(std::string title) {
    return std::make_unique<GLView>(std::move(title), g_platformFrame);
}
void GLView::setPlatformFrameSize(Size frame) {
    if (frame.width > 0 && frame.height > 0) g_platformFrame = frame;
}
Size GLView::platformFrameSize() {
    return g_platformFrame;
}

GLView::GLView(std::string title, Size frameSize)
    : title_(std::move(title)), frame_(frameSize), design_(frameSize) {
    recompute();
}

void GLView::setFrameSize(Size frame) {
    frame_ = frame;
    recompute();
}

void GLView::setDesignResolution(Size design, ResolutionPolicy policy) {
    if (design.width <= 0 || design.height <= 0) return;
    design_ = design;
    policy_ = policy;
    recompute();
}

void GLView::recompute() {
    if (design_.width <= 0 || design_.height <= 0 || frame_.width <= 0 || frame_.height <= 0) {
        // A scale of 1 for unusable sizes keeps the conversions from dividing by zero.
        scaleX_ = scaleY_ = 1.f;
        viewport_ = Rect(0, 0, design_.width, design_.height);
        return;
    }
    float sx = frame_.width / design_.width;
    float sy = frame_.height / design_.height;
    // For design 800x480 in a 1600x1200 frame the ratios are 2 and 2.5. ShowAll takes 2, giving a
    // 1600x960 viewport with bars of 120 above and below. NoBorder takes 2.5, giving 2000x1200
    // with 200 cut off at each side.
    switch (policy_) {
        case ResolutionPolicy::ShowAll:
            scaleX_ = scaleY_ = std::min(sx, sy);
            break;
        case ResolutionPolicy::NoBorder:
            scaleX_ = scaleY_ = std::max(sx, sy);
            break;
        case ResolutionPolicy::ExactFit:
            scaleX_ = sx;
            scaleY_ = sy;
            break;
    }
    float w = design_.width * scaleX_, h = design_.height * scaleY_;
    viewport_ = Rect((frame_.width - w) * 0.5f, (frame_.height - h) * 0.5f, w, h);
}

Size GLView::visibleSize() const {
    // NoBorder alone crops: in that example 1600 / 2.5 leaves 640 of 800 units visible, so
    // visibleOrigin() is (80, 0).
    if (policy_ != ResolutionPolicy::NoBorder) return design_;
    return Size(std::min(design_.width, frame_.width / scaleX_),
                std::min(design_.height, frame_.height / scaleY_));
}

Vec2 GLView::visibleOrigin() const {
    Size v = visibleSize();
    return Vec2((design_.width - v.width) * 0.5f, (design_.height - v.height) * 0.5f);
}

Vec2 GLView::frameToDesign(Vec2 p) const {
    // Frame y grows downward and design y upward, hence the flip; designToFrame() is the exact
    // reverse.
    return Vec2((p.x - viewport_.origin.x) / scaleX_, design_.height - (p.y - viewport_.origin.y) / scaleY_);
}

Vec2 GLView::designToFrame(Vec2 d) const {
    return Vec2(viewport_.origin.x + d.x * scaleX_, viewport_.origin.y + (design_.height - d.y) * scaleY_);
}

void GLView::setContextAttributes(const ContextAttributes& attrs) {
    g_attrs = attrs;
}
ContextAttributes GLView::contextAttributes() {
    return g_attrs;
}

}  // namespace engine
