#include "game/states/cItemTutorial.h"

#include <string>

#include "engine/actions.h"
#include "engine/log.h"

const float TUTORIAL_DURATION[cItemTutorial::TYPE_COUNT] = {10.f, 2.f, -1.f};
const char* const TUTORIAL_ANIM_SUFFIX[cItemTutorial::TYPE_COUNT] = {"", "Arrr", "Tut2"};

namespace {
constexpr int kTimerTag = 7101;
}  // namespace

cItemTutorial* cItemTutorial::create() {
    return createWithInit<cItemTutorial>();
}

bool cItemTutorial::init() {
    if (!cState::init(LAYOUT)) return false;
    if (m_rootWidget)
        m_rootWidget->setTouchCallback(
            [this](engine::Widget* sender, engine::TouchEventType type) { touchEvent(sender, type); });
    return true;
}

void cItemTutorial::SetTutorialType(int type) {
    if (type < 0 || type >= TYPE_COUNT) {
        engine::Log::error("cItemTutorial", "no hint of type %d (types are 0..%d); the level help shows", type,
                           TYPE_COUNT - 1);
        type = TYPE_LEVEL_HELP;
    }
    m_tutorialType = type;
    const std::string suffix = TUTORIAL_ANIM_SUFFIX[type];
    SetStartAnim(("show" + suffix).c_str());
    SetHideAnim(("hide" + suffix).c_str());
}

void cItemTutorial::onEnter() {
    m_isEnding = false;
    cState::onEnter();
    const float seconds = TUTORIAL_DURATION[m_tutorialType];
    if (seconds >= 0.f) {
        engine::Action* timer = run(engine::Sequence::create(engine::DelayTime::create(seconds),
                                                             engine::CallFunc::create([this] { EndTutorial(); })));
        timer->setTag(kTimerTag);
    }
    const bool arrow = m_tutorialType == TYPE_BRAIN_ITEM;
    if (m_rootWidget) m_rootWidget->setTouchEnabled(!arrow);
    if (arrow) PlayAnim("showArrow");
}

void cItemTutorial::EndTutorial() {
    if (m_isEnding || !parent()) return;
    m_isEnding = true;
    stopActionsByTag(kTimerTag);
    if (m_tutorialType == TYPE_BRAIN_ITEM) {
        StopAnim("showArrow");
        PlayAnim("hideArrow");
    }
    Hide();
}

void cItemTutorial::touchEvent(engine::Widget* sender, engine::TouchEventType type) {
    if (!CanStart() || type != engine::TouchEventType::Ended || !sender) return;
    if (sender->name() == "Panel_1" && m_tutorialType == TYPE_LEVEL_HELP) EndTutorial();
}
