/*
 * Passes script and live input to the game through one function, which also records it.
 */
#include "script_feed.h"

#include "script_record.h"

ScriptFeed::ScriptFeed(const GameLibrary& game, const Script& script, ScriptRecorder* recorder)
    : game_(game), script_(script), recorder_(recorder) {}

void ScriptFeed::beforeFrame() {
    // With 4 frames run, events for frame 5 or earlier go out now; next_ keeps each from being fed
    // twice.
    while (next_ < script_.events.size() && script_.events[next_].frame <= framesRun_ + 1)
        feed(script_.events[next_++]);
}

void ScriptFeed::feed(ScriptEvent event) {
    // Live events arrive without a usable number, so each is stamped with the coming frame.
    event.frame = framesRun_ + 1;
    switch (event.action) {
        case ScriptAction::Touch:
            game_.touchDesign(event.phase, event.touchId, event.x, event.y);
            break;
        case ScriptAction::Back:
            game_.key(LAWN_KEY_BACK, event.phase);
            break;
        case ScriptAction::Background:
            game_.enterBackground();
            break;
        case ScriptAction::Foreground:
            game_.enterForeground();
            break;
    }
    if (recorder_) recorder_->record(event);
}
