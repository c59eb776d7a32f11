#pragma once

// The tutorial of classic level 1: a step machine the level and the lawn's
// actors ask for its step. -1 not started, 0..13 a running step, 14 closed.
// The step texts, arrows and timed steps come with level play; what is here
// is the step itself and the questions the actors ask.
class cTutorial {
  public:
    static constexpr int STEP_NOT_STARTED = -1;
    static constexpr int STEP_CLOSED = 14;

    // The tutorial of the running level, made at step -1 on first use.
    static cTutorial* getInstance();
    static void DestroyInstance();

    // Enters a step; the current step again does nothing.
    void setStep(int step);
    int getStep() const { return m_step; }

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
};
