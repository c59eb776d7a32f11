// What the lawn's actors ask of the level as their board (BoardServices.h),
// beyond what the battle's own operations already are.

#include "game/actors/GamePlayGlobals.h"
#include "game/actors/LawnBoard.h"
#include "game/states/LevelEnd.h"
#include "game/states/StateGamePlay.h"
#include "game/states/cTutorial.h"

void StateGamePlay::endLevel(int result) {
    setEndGame(result);
}

void StateGamePlay::showWinIfEveryCarStands() {
    // The level's new item (found at its entry: the win has moved the reached level on since).
    if (m_isWinShown || m_hasNewItem) return;
    if (getNumberCarStanding() != NUM_LANES) return;
    cDialogWin* win = m_dialogWin.get();
    // Shown at the win already, with no car to wait for.
    if (!win || win->parent()) return;
    // Not through the win panel: the back key stays without effect on this dialog.
    win->show(this);
}

void StateGamePlay::highlightGlobalItem() {
    if (m_sprHighlightItem) m_sprHighlightItem->setVisible(true);
}

bool StateGamePlay::isInTutorial() const {
    return cTutorial::getInstance()->isInTutorial();
}

bool StateGamePlay::isTutorialWaitingForSun() const {
    return cTutorial::getInstance()->isStepTouchSun();
}

void StateGamePlay::onTutorialSunCollected() {
    cTutorial* tutorial = cTutorial::getInstance();
    if (tutorial->isStepTouchSun())
        tutorial->setStep(cTutorial::STEP_TOUCH_SUN2);
    else if (tutorial->isStepTouchSun2())
        tutorial->setStep(cTutorial::STEP_PLANT2);
}

void StateGamePlay::onTutorialSunLow() {
    cTutorial* tutorial = cTutorial::getInstance();
    if (tutorial->getStep() == cTutorial::STEP_SUN_FALLS) tutorial->setStep(cTutorial::STEP_TOUCH_SUN);
}

void StateGamePlay::onTutorialBucketZombie() {
    cTutorial* tutorial = cTutorial::getInstance();
    if (tutorial->getStep() == cTutorial::STEP_WAIT_BUCKET) tutorial->setStep(cTutorial::STEP_SELECT_BOOST);
}
