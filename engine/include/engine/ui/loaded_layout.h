#pragma once
// One loaded instance of a layout file: its root widget and its timelines.
// The timelines are registered with the TimelineManager under (file name,
// root), so the methods here and the manager's calls with this root are the
// same thing. Keeping a LoadedLayout keeps the root alive.

#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/ui/timeline.h"
#include "engine/ui/timeline_completion.h"
#include "engine/ui/widget.h"

namespace engine {

class LoadedLayout {
  public:
    LoadedLayout() = default;
    LoadedLayout(Widget* root, std::string fileName, TimelineList timelines);

    explicit operator bool() const { return static_cast<bool>(root_); }
    Widget* root() const { return root_.get(); }
    // The registry key: the file's name without its folder.
    const std::string& fileName() const { return file_; }

    const TimelineList& timelines() const { return timelines_; }
    bool hasTimeline(const std::string& name) const;
    std::vector<std::string> timelineNames() const;

    bool play(const std::string& timeline, TimelineCompletion done = nullptr) const;
    void stop(const std::string& timeline) const;
    bool isPlaying(const std::string& timeline) const;

  private:
    RefPtr<Widget> root_;
    std::string file_;
    TimelineList timelines_;
};

}  // namespace engine
