#pragma once
// Classic level 1 in the running game, entered through the loading state on a
// fresh save (the level suite's fixture), with what the tutorial's tests ask
// of it: the tutorial's step, the timelines of its panel, its text, and the
// frames until the fight has begun.

#include <string>

#include "../level/level_test_env.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

class TutorialTest : public LevelTest {
  protected:
    // Level 1 on a fresh save in its fight: the tutorial at step 0.
    StateGamePlay* tutorialLevel() {
        StateGamePlay* level = enterLevel(1, 1);
        if (level) startBattle(level);
        return level;
    }
    static cTutorial* tutorial() { return cTutorial::getInstance(); }
    static int step() { return tutorial()->getStep(); }
    static bool panelPlaying(const char* timeline) {
        return isPlaying(StateGamePlay::TUTORIAL_LAYOUT, timeline);
    }
    // The text the panel shows.
    static std::string panelText(StateGamePlay* level) {
        return level->m_lbTutorial ? level->m_lbTutorial->string() : std::string("(no text)");
    }
    static std::string stepText(int step) { return cUtils::getText("TXT_TUTORIAL_%d", step + 1); }
    // Frames until the step changes from the one running now.
    int framesUntilStepChanges(int most) {
        const int from = step();
        return tickUntil([from] { return step() != from; }, most);
    }
};
