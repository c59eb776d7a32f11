/*
 * Ties a loaded widget tree to its timelines: playback calls go to the shared TimelineManager,
 * addressed by the root, a key made from the file name, and the timeline's name. The name queries
 * read the local list alone.
 */
#include "engine/ui/loaded_layout.h"

#include "engine/ui/timeline_manager.h"

namespace engine {

LoadedLayout::LoadedLayout(Widget* root, std::string fileName, TimelineList timelines)
    : root_(root), file_(TimelineManager::keyFor(fileName)), timelines_(std::move(timelines)) {}

bool LoadedLayout::hasTimeline(const std::string& name) const {
    for (const auto& t : timelines_)
        if (t->name() == name) return true;
    return false;
}

std::vector<std::string> LoadedLayout::timelineNames() const {
    std::vector<std::string> out;
    for (const auto& t : timelines_) out.push_back(t->name());
    return out;
}

// Without a root this returns false before reaching the manager, and done is dropped uncalled.
bool LoadedLayout::play(const std::string& timeline, TimelineCompletion done) const {
    return root_ && TimelineManager::instance().play(root_.get(), file_, timeline, std::move(done));
}

void LoadedLayout::stop(const std::string& timeline) const {
    if (root_) TimelineManager::instance().stop(root_.get(), file_, timeline);
}

bool LoadedLayout::isPlaying(const std::string& timeline) const {
    return root_ && TimelineManager::instance().isPlaying(root_.get(), file_, timeline);
}

}  // namespace engine
