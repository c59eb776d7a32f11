#pragma once

// The tutorial of classic level 1: a step machine that teaches planting,
// collecting suns, the first waves and the BOOST and WATER items. The level
// and the lawn's actors raise its events (a plant set, a sun collected, the
// bucket zombie on the lawn, an item card selected or an item used) and ask
// it for its step; it shows each step on the level's tutorial panel: the
// step's text and its arrows.
//
// Steps: -1 not started (every level other than 1 stays there), 0..13 a
// running step, 14 closed, which is final for the level. Steps 0, 2, 6 and 13
// end on timers the battle frame counts in plain frames, so the game's speed
// does not shorten them; the others wait for their events.
class cTutorial {
  public:
    static constexpr int STEP_NOT_STARTED = -1;
    static constexpr int STEP_CLOSED = 14;
    // The events' steps, named where other files raise them.
    static constexpr int STEP_PLANT = 1;         // set a plant (a sun falls for the next steps)
    static constexpr int STEP_SUN_FALLS = 2;     // the sun falls; touching it does nothing yet
    static constexpr int STEP_TOUCH_SUN = 3;     // collect it
    static constexpr int STEP_TOUCH_SUN2 = 4;    // collect a sky sun
    static constexpr int STEP_PLANT2 = 5;        // set a second plant: the waves start
    static constexpr int STEP_WAVES_COME = 6;    // the first zombies come, for a while
    static constexpr int STEP_WAIT_BUCKET = 7;   // until the bucket-helmet zombie is on the lawn
    static constexpr int STEP_SELECT_BOOST = 8;  // select the BOOST card
    static constexpr int STEP_USE_BOOST = 9;
    static constexpr int STEP_SELECT_WATER = 10;
    static constexpr int STEP_USE_WATER = 11;
    static constexpr int STEP_USE_BOOST2 = 12;
    static constexpr int STEP_LAST = 13;  // the last text, for a while

    // The tutorial of the running level, made at step -1 on first use.
    static cTutorial* getInstance();
    // The level's exit: the next level starts with a fresh tutorial.
    static void DestroyInstance();

    // Enters a step: its timer, its text and its arrows. The current step
    // again does nothing; 14 only records the close (close() plays it).
    void setStep(int step);
    int getStep() const { return m_step; }
    // One frame of a timed step: when its timer has run out, the next step
    // (after step 13: the tutorial closes).
    void update();
    // The panel goes (its arrows stop, it plays its closing) and the step is
    // 14; the stop button and the win call it. Nothing while no step runs.
    void close();

    bool isInTutorial() const { return m_step >= 0 && m_step < STEP_CLOSED; }
    bool isStepNoSun() const { return m_step >= 0 && m_step <= STEP_TOUCH_SUN; }
    bool isStepPlant() const { return m_step == STEP_PLANT; }
    bool isStepPlant2() const { return m_step == STEP_PLANT2; }
    bool isStepTouchSun() const { return m_step == STEP_TOUCH_SUN; }
    bool isStepTouchSun2() const { return m_step == STEP_TOUCH_SUN2; }

    // The events of the item cards and the item uses; each moves on only
    // from the step that waits for it.
    void onItemCardSelected(int item);
    void onItemUsed(int item);

    // Ticks left of the running timed step.
    int stepTimer() const { return m_stepTimer; }

  private:
    cTutorial() = default;
    // The step's text and arrows on the level's panel.
    void showStep(int step) const;

    static cTutorial* m_instance;
    int m_step = STEP_NOT_STARTED;
    int m_stepTimer = 0;
};
