/*
 * Evaluates keyframe tracks at a given frame and writes the results to their target widgets.
 * Timeline::apply goes through the tracks and asks numberAt or heldAt for each property; both use
 * bracket to find the keys around the frame. A property with no key at or before the frame stays
 * as the widget has it. No playback position is kept here, so the caller supplies the frame on
 * each call.
 */
#include "engine/ui/timeline.h"

#include <cmath>

#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/widget.h"

namespace engine {
namespace {

template <class T>
using Field = std::optional<T> TimelineKey::*;

// The last key at or before `frame` that sets the field, and the next one after it.
template <class T>
void bracket(const std::vector<TimelineKey>& keys, Field<T> field, double frame, const TimelineKey*& before,
             const TimelineKey*& after) {
    before = after = nullptr;
    // The keys must be sorted by frame, since the scan stops at the first later key. Of several
    // keys on one frame, the last in the list wins.
    for (const TimelineKey& k : keys) {
        if (!(k.*field)) continue;
        if (k.frame <= frame) {
            before = &k;
        } else {
            after = &k;
            break;
        }
    }
}

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
Vec2 interpolate(Vec2 a, Vec2 b, float t) {
    return Vec2(lerp(a.x, b.x, t), lerp(a.y, b.y, t));
}
float interpolate(float a, float b, float t) {
    return lerp(a, b, t);
}
int interpolate(int a, int b, float t) {
    // Rounds to the nearest integer: from 0 to 255 at t = 0.5 gives 127.5, which becomes 128.
    return static_cast<int>(std::lround(lerp(float(a), float(b), t)));
}

template <class T>
bool numberAt(const std::vector<TimelineKey>& keys, Field<T> field, double frame, T& out) {
    const TimelineKey *before, *after;
    bracket(keys, field, frame, before, after);
    if (!before) return false;
    out = *(before->*field);
    // The earlier key's tween flag decides whether the value moves towards the next key. With keys
    // at 10 and 20, frame 15 gives t = 0.5. Past the last key its value holds.
    if (after && before->tween && after->frame > before->frame) {
        float t = static_cast<float>((frame - before->frame) / (after->frame - before->frame));
        out = interpolate(out, *(after->*field), t);
    }
    return true;
}

template <class T>
bool heldAt(const std::vector<TimelineKey>& keys, Field<T> field, double frame, T& out) {
    const TimelineKey *before, *after;
    bracket(keys, field, frame, before, after);
    if (!before) return false;
    out = *(before->*field);
    return true;
}

void applyImage(Widget* w, const ImageSource& src) {
    if (auto* image = dynamic_cast<ImageView*>(w)) {
        // Playback applies the same image key on many ticks, so it is loaded only when the source
        // differs.
        if (image->imageSource() != src) image->loadTexture(src.name, src.fromFrame);
    } else if (auto* button = dynamic_cast<Button*>(w)) {
        if (button->normalImage() != src) button->loadNormalImage(src.name, src.fromFrame);
    }
}

}  // namespace

Timeline::Timeline(std::string name, float frameRate, int frameCount, std::vector<TimelineTrack> tracks)
    : name_(std::move(name)),
      frameRate_(frameRate > 0.f ? frameRate : 60.f),
      frameCount_(frameCount > 0 ? frameCount : 0),
      tracks_(std::move(tracks)) {}

void Timeline::apply(double frame) const {
    for (const TimelineTrack& track : tracks_) {
        Widget* w = track.target ? *track.target : nullptr;
        if (!w) continue;
        const auto& keys = track.keys;
        Vec2 v;
        float f;
        int i;
        bool b;
        ImageSource img;
        if (numberAt(keys, &TimelineKey::position, frame, v)) w->setPosition(v);
        if (numberAt(keys, &TimelineKey::scale, frame, v)) w->setScale(v.x, v.y);
        if (numberAt(keys, &TimelineKey::rotation, frame, f)) w->setRotation(f);
        // Clamped before the cast, because uint8_t would wrap 256 round to 0.
        if (numberAt(keys, &TimelineKey::opacity, frame, i))
            w->setOpacity(static_cast<uint8_t>(i < 0 ? 0 : i > 255 ? 255 : i));
        if (heldAt(keys, &TimelineKey::visible, frame, b)) w->setVisible(b);
        if (heldAt(keys, &TimelineKey::image, frame, img)) applyImage(w, img);
    }
}

}  // namespace engine
