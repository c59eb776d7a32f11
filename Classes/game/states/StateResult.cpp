#include "game/states/StateResult.h"

#include <string>

#include "core/GameStates.h"
#include "core/NodeText.h"
#include "core/SoundTables.h"
#include "core/TextFormat.h"
#include "core/cSoundManagement.h"
#include "core/cUtils.h"
#include "engine/actions.h"
#include "engine/log.h"
#include "game/states/LevelEnd.h"
#include "game/states/StateMinigameZombie.h"

namespace {
constexpr const char* kTag = "StateResult";
constexpr int kCountdownTag = 7001;

}  // namespace

StateResult* StateResult::create() {
    return createWithInit<StateResult>();
}

bool StateResult::init() {
    if (!cState::init(LAYOUT)) return false;
    if (m_rootWidget)
        m_rootWidget->setTouchCallback(
            [this](engine::Widget* sender, engine::TouchEventType type) { touchEvent(sender, type); });
    m_canContinue = false;
    return true;
}

void StateResult::SetWin(bool win) {
    m_win = win;
    stopActionsByTag(kCountdownTag);
    if (!win) {
        SetStartAnim("start_lose");
        SetHideAnim("hide_lose");
        ShowBuyBtn(true);
        StartCounting();
        cSoundManagement::GetInstance()->playSound(SOUND_LOSE);
    } else {
        SetStartAnim("start_win");
        SetHideAnim("hide_win");
        m_canContinue = false;
        cSoundManagement::GetInstance()->playSound(SOUND_WIN);
    }
}

void StateResult::ShowBuyBtn(bool show) {
    if (engine::Widget* buy = getWidgetFromLayoutRoot("btn_buy")) buy->setVisible(show);
    if (engine::Widget* menu = getWidgetFromLayoutRoot("btn_mm")) menu->setVisible(!show);
}

void StateResult::StartCounting() {
    m_seconds = 0;
    m_canContinue = false;
    SetSecond(0);
    engine::Action* tick = run(engine::Sequence::create(engine::DelayTime::create(1.f),
                                                        engine::CallFunc::create([this] { DoneOneSecond(); })));
    tick->setTag(kCountdownTag);
}

void StateResult::SetSecond(int seconds) {
    engine::Widget* caption = getWidgetFromLayoutRoot("lbl_buy");
    const int left = COUNTDOWN_SECONDS - seconds;
    const std::string text = cUtils::getText("TXT_BTN_I_WANT");
    setNodeText(caption, left >= 1 ? TextFormat::format("%s (%d)", {text, left}) : text);
}

void StateResult::DoneOneSecond() {
    ++m_seconds;
    SetSecond(m_seconds);
    if (m_seconds < COUNTDOWN_SECONDS) {
        engine::Action* tick = run(engine::Sequence::create(
            engine::DelayTime::create(1.f), engine::CallFunc::create([this] { DoneOneSecond(); })));
        tick->setTag(kCountdownTag);
    } else {
        ShowTouchToMM();
    }
}

void StateResult::ShowTouchToMM() {
    m_canContinue = true;
    PlayAnim("touch_to_continue");
}

void StateResult::Start() {
    cState::Start();
    if (m_win) {
        PlayAnim("touch_to_continue");
        engine::Log::debug(kTag, "hackyhack: show ads 4");
        showFullAds();
        m_canContinue = false;
    } else {
        // A start timeline longer than the countdown must not take back the
        // prompt the countdown already gave.
        m_canContinue = m_seconds >= COUNTDOWN_SECONDS;
    }
}

void StateResult::close() {
    Hide([this] {
        if (auto* puzzle = dynamic_cast<StateMinigameZombie*>(parent())) puzzle->FinishMinigame();
    });
}

void StateResult::touchEvent(engine::Widget* sender, engine::TouchEventType type) {
    if (!CanStart() || type != engine::TouchEventType::Ended || !sender) return;
    if (m_win) {
        playClickSound();
        close();
        return;
    }
    const std::string& name = sender->name();
    if (name == "btn_buy") {
        if (StateMinigameZombie* puzzle = StateMinigameZombie::GetInstance()) puzzle->ShowShopItem(true);
        ShowTouchToMM();
        playClickSound();
    } else if (name == "btn_mm") {
        setGameStateWithLoading(STATE_MAIN_MENU);
        playClickSound();
    } else if (m_canContinue) {
        close();
        playClickSound();
    }
}
