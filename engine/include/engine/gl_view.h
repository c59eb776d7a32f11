#pragma once
// The drawing surface: its frame size in pixels and how the fixed design
// resolution maps onto it.

#include <memory>
#include <string>

#include "engine/geometry.h"

namespace engine {

enum class ResolutionPolicy {
    ShowAll,   // the whole design area is visible; bars fill the rest (letterbox)
    NoBorder,  // the design area fills the frame; the overflow is cropped
    ExactFit,  // stretched to the frame on both axes
};

struct ContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

class GLView {
  public:
    GLView(std::string title, Size frameSize);
    // A view of the platform's display, as the host reported it.
    static std::unique_ptr<GLView> createForPlatform(std::string title);
    static void setPlatformFrameSize(Size frame);
    static Size platformFrameSize();

    const std::string& title() const { return title_; }
    Size frameSize() const { return frame_; }
    void setFrameSize(Size frame);

    void setDesignResolution(Size design, ResolutionPolicy policy);
    Size designSize() const { return design_; }
    ResolutionPolicy policy() const { return policy_; }

    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // Where the design area lands in the frame, in pixels (origin top-left).
    Rect viewport() const { return viewport_; }
    // The part of the design area that is visible, in design units.
    Size visibleSize() const;
    Vec2 visibleOrigin() const;

    // A frame pixel (origin top-left, y down) to a design point (origin bottom-left, y up).
    Vec2 frameToDesign(Vec2 pixel) const;
    Vec2 designToFrame(Vec2 design) const;

    static void setContextAttributes(const ContextAttributes& attrs);
    static ContextAttributes contextAttributes();

  private:
    void recompute();

    std::string title_;
    Size frame_;
    Size design_;
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    Rect viewport_;
};

}  // namespace engine
