#include "game/actors/LevelTimeline.h"

#include "engine/ui/timeline_manager.h"

void LevelTimeline::play(engine::TimelineCompletion done) const {
    if (isSet()) engine::TimelineManager::instance().play(layout_, name_, std::move(done));
}

void LevelTimeline::stop() const {
    if (isSet()) engine::TimelineManager::instance().stop(layout_, name_);
}

bool LevelTimeline::isPlaying() const {
    return isSet() && engine::TimelineManager::instance().isPlaying(layout_, name_);
}
