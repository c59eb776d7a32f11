#pragma once
// A named animation of a loaded layout: keyframes per widget of position,
// scale, rotation, opacity, visibility and image, at a frame rate.
//
// Each property moves on its own: between two keys that both set it, a number
// goes linearly from one to the next when the first key tweens (the default)
// and holds otherwise; visibility and image always hold. Before the first key
// that sets a property the timeline leaves it alone; after the last it holds.
// Tracks point at the widgets of one loaded instance, weakly: a widget that is
// gone is skipped.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/ui/image_source.h"

namespace engine {

class Widget;

struct TimelineKey {
    int frame = 0;
    bool tween = true;
    std::optional<Vec2> position;
    std::optional<Vec2> scale;
    std::optional<float> rotation;
    std::optional<int> opacity;  // 0..255
    std::optional<bool> visible;
    std::optional<ImageSource> image;
};

struct TimelineTrack {
    std::string widgetName;
    std::shared_ptr<Widget* const> target;
    std::vector<TimelineKey> keys;  // by frame, ascending
};

class Timeline {
  public:
    // `frameCount` is the last frame; the timeline lasts frameCount / frameRate seconds.
    Timeline(std::string name, float frameRate, int frameCount, std::vector<TimelineTrack> tracks);

    const std::string& name() const { return name_; }
    float frameRate() const { return frameRate_; }
    int frameCount() const { return frameCount_; }
    double duration() const { return frameCount_ / static_cast<double>(frameRate_); }
    const std::vector<TimelineTrack>& tracks() const { return tracks_; }

    // Puts every animated widget in its state at `frame` (fractional frames interpolate).
    void apply(double frame) const;

  private:
    std::string name_;
    float frameRate_;
    int frameCount_;
    std::vector<TimelineTrack> tracks_;
};

using TimelineList = std::vector<std::shared_ptr<const Timeline>>;

}  // namespace engine
