#pragma once
#include <string>

#include "engine/ui/timeline_completion.h"

// A timeline of one of the level's layouts ("uiGamePlay_1.ExportJson",
// "uiTutorial_1.ExportJson"), kept by the level once it has looked it up. It
// names the layout file and the timeline and acts on the instance of that
// layout loaded last, which while a level runs is the level's own. One that
// was never looked up (or was let go at the level's exit) does nothing, and
// so does a name the layout lacks: it never plays and never completes.
class LevelTimeline {
  public:
    LevelTimeline() = default;
    LevelTimeline(std::string layout, std::string name)
        : layout_(std::move(layout)), name_(std::move(name)) {}

    // Plays from the start; done runs at its end.
    void play(engine::TimelineCompletion done = nullptr) const;
    // Harmless when it is not playing.
    void stop() const;
    bool isPlaying() const;

    bool isSet() const { return !name_.empty(); }
    const std::string& layout() const { return layout_; }
    const std::string& name() const { return name_; }

  private:
    std::string layout_;
    std::string name_;
};
