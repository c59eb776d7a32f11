#pragma once
#include "core/cState.h"

// The hint overlay of the zombie puzzle, in three types that share one layout:
//   0 the level help: shown on entering a level and again from the progress
//     panel; closes after 10 s or on a tap on its panel;
//   1 the group notice, after a zombie group was sent: closes after 2 s, and
//     a tap does not close it;
//   2 the arrow to the brain item, while the brains in hand cannot buy the
//     cheapest zombie but brain items are in stock: it never closes by itself
//     and lets every touch through to the board.
// The puzzle screen keeps one and attaches it over itself; changing the type
// while it is attached keeps its timer and arrow and changes only how it hides.
class cItemTutorial : public cState {
  public:
    static constexpr const char* LAYOUT = "uiTutorial_Minigames_1.ExportJson";
    enum Type { TYPE_LEVEL_HELP = 0, TYPE_GROUP_NOTICE = 1, TYPE_BRAIN_ITEM = 2 };
    static constexpr int TYPE_COUNT = 3;

    static cItemTutorial* create();
    bool init() override;

    // A type outside 0..2 is taken as the level help, with a log line.
    void SetTutorialType(int type);
    int getTutorialType() const { return m_tutorialType; }
    void onEnter() override;
    // Hides the overlay; it leaves the screen at the end of its hide timeline.
    void EndTutorial();
    void touchEvent(engine::Widget* sender, engine::TouchEventType type) override;

  private:
    using cState::init;
    int m_tutorialType = TYPE_LEVEL_HELP;
    bool m_isEnding = false;
};

// Seconds each type stays before it closes itself; -1: it never does.
extern const float TUTORIAL_DURATION[cItemTutorial::TYPE_COUNT];
// What follows "show" and "hide" in each type's timeline names.
extern const char* const TUTORIAL_ANIM_SUFFIX[cItemTutorial::TYPE_COUNT];
