#include "script_feed.h"

#include <cstdio>

#include "script_record.h"

ScriptFeed::ScriptFeed(const GameLibrary& game, const Script& script, ScriptRecorder* recorder)
    : game_(game), script_(script), recorder_(recorder) {}

void ScriptFeed::beforeFrame() {
    gameFramesBefore_ = game_.frameCount ? game_.frameCount() : 0;
    while (next_ < script_.events.size() && script_.events[next_].frame <= framesRun_ + 1)
        feed(script_.events[next_++]);
}

void ScriptFeed::afterFrame() {
    ++framesRun_;
    // In the background the game's count stands still by design.
    if (!background_ && game_.frameCount && game_.frameCount() == gameFramesBefore_) gameEnded_ = true;
}

void ScriptFeed::feed(ScriptEvent event) {
    event.frame = framesRun_ + 1;
    switch (event.action) {
        case ScriptAction::Touch:
            game_.touchDesign(event.phase, event.touchId, event.x, event.y);
            break;
        case ScriptAction::Tap:
            // Fed and recorded as the touches it becomes.
            tap(event);
            return;
        case ScriptAction::Back:
            game_.key(LAWN_KEY_BACK, event.phase);
            break;
        case ScriptAction::Background:
            background_ = true;
            game_.enterBackground();
            break;
        case ScriptAction::Foreground:
            background_ = false;
            game_.enterForeground();
            break;
    }
    if (recorder_) recorder_->record(event);
}

void ScriptFeed::tap(const ScriptEvent& event) {
    const auto* locator = game_.gameInterface
                              ? static_cast<const lawn_widget_locator*>(
                                    game_.gameInterface(LAWN_WIDGET_LOCATOR_NAME, LAWN_WIDGET_LOCATOR_VERSION))
                              : nullptr;
    float x = 0.f, y = 0.f;
    const int found = locator ? locator->locate(event.widget.c_str(), &x, &y) : 0;
    if (found != 1) {
        // The rest of the script still plays: a tap that finds nothing presses nothing.
        std::fprintf(stderr, "lawn: script line %llu: frame %llu: no tap on \"%s\": %s\n",
                     static_cast<unsigned long long>(event.line), static_cast<unsigned long long>(event.frame),
                     event.widget.c_str(),
                     found == 0 ? "no widget of that name can be touched now"
                                : (std::to_string(found) + " widgets of that name can be touched now").c_str());
        return;
    }
    // What the game is given, and so what a recording keeps, is the touch itself.
    for (int phase : {LAWN_TOUCH_BEGAN, LAWN_TOUCH_ENDED}) {
        ScriptEvent touch;
        touch.action = ScriptAction::Touch;
        touch.phase = phase;
        touch.x = x;
        touch.y = y;
        feed(touch);
    }
}

void reportGameEnd(const ScriptFeed& input) {
    if (input.gameEnded())
        std::fprintf(stderr, "lawn: the game has ended; the run stopped at frame %llu\n",
                     static_cast<unsigned long long>(input.framesRun()));
}
