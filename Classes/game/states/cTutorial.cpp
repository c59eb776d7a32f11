#include "game/states/cTutorial.h"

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
}
