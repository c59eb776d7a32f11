#include "game/states/cTutorial.h"

namespace {
constexpr int kFirstStepTicks = 180;
constexpr int kSunStepTicks = 120;
constexpr int kStepTicks = 300;
}  // namespace

cTutorial* cTutorial::m_instance = nullptr;

cTutorial* cTutorial::getInstance() {
    if (!m_instance) m_instance = new cTutorial();
    return m_instance;
}

void cTutorial::DestroyInstance() {
    delete m_instance;
    m_instance = nullptr;
}

void cTutorial::setStep(int step) {
    if (step == m_step) return;
    m_step = step;
    if (step == STEP_CLOSED) return;
    m_stepTimer = step == 0 ? kFirstStepTicks : step == 2 ? kSunStepTicks : kStepTicks;
}

void cTutorial::update() {
    const bool timed = m_step == 0 || m_step == 2 || m_step == 6 || m_step == 13;
    if (!timed) return;
    if (m_stepTimer > 0) {
        m_stepTimer -= 1;
        return;
    }
    setStep(m_step == 13 ? STEP_CLOSED : m_step + 1);
}
