#pragma once

// The tutorial of classic level 1: a step machine the level and the lawn's
// actors ask for its step. -1 not started, 0..13 a running step, 14 closed.
// What is here is the step, the questions the actors ask and the timers of
// the timed steps (0, 2, 6 and 13), which the battle frame counts in plain
// frames; the step texts, arrows and panel come with the tutorial itself.
class cTutorial {
  public:
    static constexpr int STEP_NOT_STARTED = -1;
    static constexpr int STEP_CLOSED = 14;

    // The tutorial of the running level, made at step -1 on first use.
    static cTutorial* getInstance();
    static void DestroyInstance();

    // Enters a step and starts its timer; the current step again does nothing.
    void setStep(int step);
    int getStep() const { return m_step; }
    // One frame of a timed step: when its timer has run out, the next step.
    void update();

    bool isInTutorial() const { return m_step >= 0 && m_step < STEP_CLOSED; }
    bool isStepNoSun() const { return m_step >= 0 && m_step <= 3; }
    bool isStepPlant() const { return m_step == 1; }
    bool isStepPlant2() const { return m_step == 5; }
    bool isStepTouchSun() const { return m_step == 3; }
    bool isStepTouchSun2() const { return m_step == 4; }

  private:
    cTutorial() = default;

    static cTutorial* m_instance;
    int m_step = STEP_NOT_STARTED;
    int m_stepTimer = 0;
};
