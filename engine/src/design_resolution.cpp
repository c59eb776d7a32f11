/*
 * Maps a fixed design area onto a frame of another size. Each change of frame, design size or
 * policy runs recompute(), which sets the scales and viewport that the query methods use.
 */
#include "engine/design_resolution.h"

#include <algorithm>

#include "engine/runtime.h"

namespace engine {

std::unique_ptr<DesignResolution> DesignResolution::createForPlatform(std::string title) {
    return std::make_unique<DesignResolution>(std::move(title), Runtime::get("DesignResolution").frameSize());
}

DesignResolution::DesignResolution(std::string title, Size frameSize)
    : title_(std::move(title)), frame_(frameSize), design_(frameSize) {
    recompute();
}

void DesignResolution::setFrameSize(Size frame) {
    frame_ = frame;
    recompute();
}

void DesignResolution::setDesignSize(Size design, ResolutionPolicy policy) {
    // An unusable size is ignored, and the previous design and policy stay in force.
    if (design.width <= 0 || design.height <= 0) return;
    design_ = design;
    policy_ = policy;
    recompute();
}

void DesignResolution::recompute() {
    if (design_.width <= 0 || design_.height <= 0 || frame_.width <= 0 || frame_.height <= 0) {
        // A scale of 1 keeps the later divisions by the scales defined.
        scaleX_ = scaleY_ = 1.f;
        viewport_ = Rect(0, 0, design_.width, design_.height);
        return;
    }
    float sx = frame_.width / design_.width;
    float sy = frame_.height / design_.height;
    // With design 480x320 and frame 1200x640 the ratios are 2.5 and 2: ShowAll takes 2 and leaves
    // side bars of 120, NoBorder takes 2.5 and overflows 80 at top and bottom.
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

Size DesignResolution::visibleSize() const {
    if (policy_ != ResolutionPolicy::NoBorder) return design_;
    // In that NoBorder case the visible height is 640 / 2.5 = 256, so visibleOrigin() gives y =
    // 32.
    return Size(std::min(design_.width, frame_.width / scaleX_),
                std::min(design_.height, frame_.height / scaleY_));
}

Vec2 DesignResolution::visibleOrigin() const {
    Size v = visibleSize();
    return Vec2((design_.width - v.width) * 0.5f, (design_.height - v.height) * 0.5f);
}

Vec2 DesignResolution::frameToDesign(Vec2 p) const {
    // Frame y grows downwards and design y upwards, so the viewport's top edge maps to the design
    // height.
    return Vec2((p.x - viewport_.origin.x) / scaleX_, design_.height - (p.y - viewport_.origin.y) / scaleY_);
}

}  // namespace engine
