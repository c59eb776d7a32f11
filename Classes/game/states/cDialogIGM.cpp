/*
 * Runs the pause menu: open() keeps one unclosed menu per parent, the sliders set and save the
 * volumes, and the buttons answer the handler. The menu can end through close() or by being taken
 * off its parent, which arrives as onExit(). Both paths lead to reportClosed(), whose flag lets
 * the closed event go out only once. Ads are requested on entry and hidden on exit.
 */
#include "game/states/cDialogIGM.h"

#include "core/GameApplication.h"
#include "core/SaveStore.h"
#include "core/cSoundManagement.h"
#include "engine/log.h"
#include "engine/ui/slider.h"

namespace {
constexpr const char* kTag = "cDialogIGM";
constexpr float kPercent = 100.f;
}  // namespace

cDialogIGM* cDialogIGM::create() {
    return createWithInit<cDialogIGM>();
}

bool cDialogIGM::init() {
    if (!cState::init(LAYOUT)) return false;
    // Pairs a slider with its event method and the stored percent it starts at.
    struct SliderWiring {
        const char* name;
        void (cDialogIGM::*event)(engine::Widget*, int);
        int percent;
    };
    for (const SliderWiring& s :
         {SliderWiring{"slideMusic", &cDialogIGM::sliderEventMusic, m_musicVolumn},
          SliderWiring{"silderSound", &cDialogIGM::sliderEventSound, m_soundVolumn}}) {
        auto* slider = getWidgetAs<engine::Slider>(s.name);
        if (!slider) {
            engine::Log::error(kTag, "%s has no slider %s; that volume cannot be set here", LAYOUT, s.name);
            continue;
        }
        // The method pointer is copied into the callback, because s ends with the loop.
        slider->setEventCallback(
            [this, event = s.event](engine::Widget* sender, int type) { (this->*event)(sender, type); });
        slider->setPercent(s.percent);
    }
    m_handle = nullptr;
    return true;
}

cDialogIGM* cDialogIGM::findOpen(engine::Node* parent) {
    if (!parent) return nullptr;
    for (engine::Node* child : parent->children()) {
        auto* menu = dynamic_cast<cDialogIGM*>(child);
        // A menu playing its hide timeline is still a child but no longer counts, so a new one can
        // open meanwhile.
        if (menu && !menu->isClosing()) return menu;
    }
    return nullptr;
}

cDialogIGM* cDialogIGM::open(engine::Node* parent, Handle handle, ClosedEvent onClosed) {
    if (!parent) {
        engine::Log::error(kTag, "open: no screen to open the pause menu over");
        return nullptr;
    }
    // The handle and closed event passed in are not used then; the open menu keeps its own.
    if (cDialogIGM* menu = findOpen(parent)) {
        engine::Log::debug(kTag, "open: a pause menu is open already; it stays the only one");
        return menu;
    }
    cDialogIGM* menu = create();
    if (!menu) return nullptr;
    // Must follow create(), since init() clears m_handle.
    menu->setHandle(std::move(handle));
    menu->setOnClosed(std::move(onClosed));
    parent->addChild(menu, Z_ORDER);
    return menu;
}

void cDialogIGM::close() {
    if (m_isClosing) return;
    // Set before the closed event goes out, so a handler calling close() again returns at once.
    m_isClosing = true;
    Hide(nullptr);
    // Sent as the hide begins, not at its end; the later onExit() finds it already reported.
    reportClosed();
}

bool cDialogIGM::isClosing() const {
    // The second test catches a hide timeline started by some way other than close().
    return m_isClosing || isPlayingAnim(getHideAnim().c_str());
}

void cDialogIGM::reportClosed() {
    if (m_isClosedReported) return;
    // Set before the event, which may remove the menu and so lead back here through onExit().
    m_isClosedReported = true;
    keepUntilFrameEnd(this);
    // A copy: the event may give the menu another one.
    ClosedEvent onClosed = m_onClosed;
    if (onClosed) onClosed(this);
}

void cDialogIGM::onEnter() {
    cState::onEnter();
    // A process killed while paused keeps what was played up to here.
    RMS_Save();
    if (GameApplication* app = GameApplication::getInstance()) app->showAds();
}

void cDialogIGM::onExit() {
    cState::onExit();
    if (GameApplication* app = GameApplication::getInstance()) app->hideAds();
    // Taken away without close(): the holder still learns that it is gone.
    reportClosed();
}

void cDialogIGM::touchEvent(engine::Widget* sender, engine::TouchEventType type) {
    if (!isStartedRelease(sender, type)) return;
    const int code = answerOf(
        sender,
        {{"btnResume", ANSWER_RESUME}, {"btnMainMenu", ANSWER_MAIN_MENU}, {"btnRestart", ANSWER_RESTART}});
    if (code < 0) return;
    answer(code);
    // The other two answers leave the menu open unless the handler takes it away.
    if (code == ANSWER_RESUME) close();
}

void cDialogIGM::sliderEventMusic(engine::Widget* sender, int type) {
    setVolumeFromSlider(sender, type, m_musicVolumn, &cSoundManagement::setMusicVolume);
}

void cDialogIGM::sliderEventSound(engine::Widget* sender, int type) {
    setVolumeFromSlider(sender, type, m_soundVolumn, &cSoundManagement::setSoundEffectVolume);
}

// volume refers to the stored setting and apply is the matching sound call: a slider at 65 stores
// 65 and passes 0.65. Other slider events change nothing.
void cDialogIGM::setVolumeFromSlider(engine::Widget* sender, int type, int& volume,
                                     void (cSoundManagement::*apply)(float)) {
    if (type != engine::Slider::kPercentChanged) return;
    auto* slider = dynamic_cast<engine::Slider*>(sender);
    if (!slider) return;
    volume = slider->percent();
    (cSoundManagement::GetInstance()->*apply)(volume / kPercent);
    // Every step of a drag is kept.
    RMS_Save();
}
