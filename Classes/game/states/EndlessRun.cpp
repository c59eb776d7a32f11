#include "game/states/EndlessRun.h"

#include "core/SaveStore.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "game/states/StateEndless.h"

bool m_isResetEndless = false;

void resetEndlessRun() {
    m_isResetEndless = false;
    m_isSavedTimeEndless = false;
    m_lastTimeEndless = 0;
    // The endless level's own wipe of its board, which also saves the run's section.
    engine::makeAutoreleased<StateEndless>()->resetPlant();
}
