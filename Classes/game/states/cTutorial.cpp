#include "game/states/cTutorial.h"

#include "core/SoundTables.h"
#include "core/cSoundManagement.h"
#include "core/cUtils.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/LevelTimeline.h"
#include "game/states/StateGamePlay.h"

namespace {

// update spends one call per tick and moves on in the call that finds 0, so 180 ticks mean 180
// waiting calls and the step changes on the 181st.
constexpr int kFirstStepTicks = 180;
constexpr int kSunStepTicks = 120;
constexpr int kStepTicks = 300;
constexpr const char* kStepText = "TXT_TUTORIAL_%d";
// The card items the tutorial teaches.
constexpr int kBoostItem = StateGamePlay::ITEM_BOOST;
constexpr int kWaterItem = StateGamePlay::ITEM_WATER;

// The tutorial panel's timelines it plays by name.
LevelTimeline panelTimeline(const char* name) {
    return LevelTimeline(StateGamePlay::TUTORIAL_LAYOUT, name);
}
constexpr const char* kShowButton = "showBtnTut";
constexpr const char* kCloseButton = "closBtnTut";
constexpr const char* kItemArrow = "showArrow_3";   // over the item card to select or use
constexpr const char* kWaterArrow = "showArrow_4";  // over the WATER card

// Must name the same steps that are meant to end by themselves: a step left out here waits for an
// event however its timer stands.
bool isTimedStep(int step) {
    return step == 0 || step == cTutorial::STEP_SUN_FALLS || step == cTutorial::STEP_WAVES_COME ||
           step == cTutorial::STEP_LAST;
}

}  // namespace

cTutorial* cTutorial::m_instance = nullptr;

// The class owns the object, so a pointer kept across DestroyInstance dangles; ask again for each
// use.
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
    // Steps that wait for events get 300 too, but update never counts it down for them.
    m_stepTimer = step == 0 ? kFirstStepTicks : step == STEP_SUN_FALLS ? kSunStepTicks : kStepTicks;
    showStep(step);
}

void cTutorial::showStep(int step) const {
    StateGamePlay* level = StateGamePlay::getInstance();
    if (step == 0) {
        panelTimeline(kShowButton).play();
        m_gp_showTutorial.play();
    }
    // Text keys count from 1: step 0 shows TXT_TUTORIAL_1 and step 13 shows TXT_TUTORIAL_14.
    // Without a level or label only the text is skipped; the animations still play.
    if (level && level->m_lbTutorial) level->m_lbTutorial->setString(cUtils::getText(kStepText, step + 1));
    // The arrows stop before the step's own one starts, so a step without an arrow does not keep
    // the last step's.
    m_gp_showTutorialArrow.stop();
    m_gp_showTutorialArrow2.stop();
    m_gp_showTutorialTextIn.play();
    panelTimeline(kItemArrow).stop();
    panelTimeline(kWaterArrow).stop();
    if (step == STEP_PLANT || step == STEP_PLANT2) {
        m_gp_showTutorialArrow.play();
    } else if (step == STEP_SELECT_BOOST || step == STEP_USE_BOOST2) {
        // The item panel opens on the card to use.
        panelTimeline(kItemArrow).play();
        LevelTimeline(StateGamePlay::BATTLE_LAYOUT, "showItem").play();
        if (level && level->m_btnItem) level->m_btnItem->setVisible(true);
    } else if (step == STEP_SELECT_WATER) {
        panelTimeline(kWaterArrow).play();
    }
}

void cTutorial::update() {
    // Steps -1 and 14 are not timed either, so calling this before the start or after the close
    // changes nothing.
    if (!isTimedStep(m_step)) return;
    if (m_stepTimer > 0) {
        m_stepTimer -= 1;
        return;
    }
    if (m_step == STEP_LAST)
        close();
    else
        setStep(m_step + 1);
}

void cTutorial::close() {
    if (!isInTutorial()) return;
    m_gp_showTutorialArrow.stop();
    panelTimeline(kItemArrow).stop();
    m_gp_closeTutorial.play();
    m_gp_showTutorialTextOut.play();
    panelTimeline(kCloseButton).play();
    setStep(STEP_CLOSED);
}

// A full run of the item steps goes 8 select BOOST, 9 use it, 10 select WATER, 11 use it, 12 use
// BOOST again, 13 last text. Step 12 waits for the use alone, so selecting the card there changes
// nothing.
void cTutorial::onItemCardSelected(int item) {
    if (item == kBoostItem && m_step == STEP_SELECT_BOOST)
        setStep(STEP_USE_BOOST);
    else if (item == kWaterItem && m_step == STEP_SELECT_WATER)
        setStep(STEP_USE_WATER);
    else
        return;
    // The arrow moves from the card to the lawn.
    m_gp_showTutorialArrow.stop();
    // Has to follow setStep, since showStep stops this arrow whenever it shows a step.
    m_gp_showTutorialArrow2.play();
}

void cTutorial::onItemUsed(int item) {
    if (item == kBoostItem && m_step == STEP_USE_BOOST)
        setStep(STEP_SELECT_WATER);
    else if (item == kWaterItem && m_step == STEP_USE_WATER)
        setStep(STEP_USE_BOOST2);
    else if (item == kBoostItem && m_step == STEP_USE_BOOST2)
        setStep(STEP_LAST);
}

void StateGamePlay::stopTutorial() {
    cTutorial* tutorial = cTutorial::getInstance();
    if (m_isIGM || !tutorial->isInTutorial()) return;
    cSoundManagement::GetInstance()->playSound(SOUND_CLICK);
    tutorial->close();
    // The item button is otherwise made visible by showStep at step 8 or 12, so a tutorial stopped
    // earlier may still have it hidden.
    if (m_btnItem && !m_btnItem->isVisible()) {
        LevelTimeline(BATTLE_LAYOUT, "showItem").play();
        m_btnItem->setVisible(true);
    }
}
