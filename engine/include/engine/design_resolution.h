#pragma once
// How the game's fixed design size maps onto the platform's display: the
// frame size in pixels, the design size screens lay out against, the policy
// that scales one onto the other, and the conversions between their points.
// It also carries the name the platform shows for the game (the desktop
// window's title).

#include <memory>
#include <string>

#include "engine/geometry.h"

namespace engine {

enum class ResolutionPolicy {
    ShowAll,   // the whole design area is visible; bars fill the rest (letterbox)
    NoBorder,  // the design area fills the frame; the overflow is cropped
    ExactFit,  // stretched to the frame on both axes
};

class DesignResolution {
  public:
    // The design size starts equal to the frame.
    DesignResolution(std::string title, Size frameSize);
    // For the platform's display, of the size the host gave the running runtime.
    static std::unique_ptr<DesignResolution> createForPlatform(std::string title);

    const std::string& title() const { return title_; }
    Size frameSize() const { return frame_; }
    void setFrameSize(Size frame);

    // A design size with a side of 0 or less is ignored.
    void setDesignSize(Size design, ResolutionPolicy policy);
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
