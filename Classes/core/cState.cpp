/*
 * Carries a screen from its layout to its removal. Initialisation resets the events, makes the
 * layout and sets the default timelines; onEnter then plays the start timeline, whose end calls
 * Start, and Hide plays the hide timeline, whose end calls onHide. Event handlers and other
 * timeline names must be set after init, which overwrites both.
 */
#include "core/cState.h"

#include "core/cUtils.h"
#include "engine/log.h"
#include "engine/ui/panel.h"
#include "engine/ui/widget_search.h"

namespace {
constexpr const char* kStartTimeline = "show";
constexpr const char* kHideTimeline = "hide";
constexpr const char* kLayoutFolder = "publish";
}  // namespace

cState::cState() = default;

cState::~cState() = default;

bool cState::init(const char* file) {
    return file ? initWithCustomPath(file, kLayoutFolder) : createEmptyLayout();
}

bool cState::initWithCustomPath(const char* file, const char* folder) {
    // Entries kept from an earlier init belong to the old layout and would be returned in place of
    // the new widgets.
    m_widgetCache.clear();
    InitEvent();
    m_layoutName = file ? file : "";
    const std::string path = std::string(folder ? folder : "") + "/" + m_layoutName;
    if (!InitLayout(path.c_str())) {
        engine::Log::debug("cState", "no layout from %s; the screen is not created", path.c_str());
        return false;
    }
    InitStateVars();
    return true;
}

bool cState::createEmptyLayout() {
    m_widgetCache.clear();
    InitEvent();
    m_layoutName.clear();
    engine::Panel* root = engine::Panel::create();
    m_rootWidget = root;
    addChild(root);
    InitStateVars();
    return true;
}

void cState::InitEvent() {
    m_onHidden = nullptr;
    m_onStart = nullptr;
}

void cState::InitStateVars() {
    m_startAnim = kStartTimeline;
    m_hideAnim = kHideTimeline;
    m_isAlwaysLive = false;
}

void cState::onEnter() {
    LayoutLayer::onEnter();
    cUtils::localizeScene(m_rootWidget);
    m_isStarted = false;
    Show(m_startAnim.c_str());
}

void cState::Show(const char* name) {
    PlayAnim(name, [this] { Start(); });
}

void cState::Start() {
    StopAnim(m_startAnim.c_str());
    m_isStarted = true;
    if (m_onStart) m_onStart(this);
}

void cState::Hide(HideCallback callback) {
    // Makes CanStart false at once, so touches during the hide timeline are not acted on.
    m_isStarted = false;
    // Stored before playing, so the end of the timeline always sees it.
    m_hideCallback = std::move(callback);
    PlayAnim(m_hideAnim.c_str(), [this] { onHide(); });
}

void cState::onHide() {
    // The parent may hold the last reference, and the timeline that called
    // this still runs.
    keepUntilFrameEnd(this);
    // With nobody to tell, the screen is removed with clean-up; with a callback or event set, its
    // owner may want to show it again, so it takes the path below.
    if (!m_hideCallback && !m_onHidden) {
        removeFromParent(true);
        return;
    }
    // Copies: either may call Hide again or replace the events.
    HideCallback callback = m_hideCallback;
    StateEvent onHidden = m_onHidden;
    if (callback) callback();
    if (onHidden) onHidden(this);
    // Without clean-up, so a screen its owner keeps works when added again.
    if (parent()) removeFromParent(false);
}

bool cState::isPlaying() const {
    return isPlayingAnim(m_startAnim.c_str()) || isPlayingAnim(m_hideAnim.c_str());
}

engine::Widget* cState::getWidgetFromLayoutRoot(const std::string& name) {
    auto it = m_widgetCache.find(name);
    if (it != m_widgetCache.end()) return it->second.get();
    engine::Widget* widget = engine::findWidgetByName(m_rootWidget, name);
    if (!widget) {
        engine::Log::debug("cState", "%s has no widget named %s", m_layoutName.c_str(), name.c_str());
        return nullptr;
    }
    // The cache holds a reference, so a widget taken off the layout later is still found under its
    // name until the next init.
    m_widgetCache.emplace(name, widget);
    return widget;
}
