#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

#include "core/LayoutLayer.h"
#include "core/createWithInit.h"
#include "engine/ref.h"

// The base of every dialog, overlay panel and layout screen. On entering the
// scene it localises its layout and plays its start timeline ("show"); it
// takes touches (CanStart) only once that timeline has ended. Hide plays the
// hide timeline ("hide") and then takes the screen off its parent.
//
// Dialog flow: a subclass's init() calls cState::init with its layout file;
// its touchEvent acts only on a touch-ended event while CanStart() is true,
// calls its handler with the button's code and then calls Hide(nullptr).
class cState : public LayoutLayer {
  public:
    using HideCallback = std::function<void()>;
    using StateEvent = std::function<void(cState*)>;

    cState();
    ~cState() override;

    // The initialisation subclasses override; they call init(file) from it.
    virtual bool init() { return true; }
    // init(file) loads "publish/<file>"; a null file gives an empty layout.
    // False when the layout cannot be loaded: a screen without its layout is
    // of no use, so create() then yields null.
    bool init(const char* file);
    bool initWithCustomPath(const char* file, const char* folder);
    bool createEmptyLayout();
    void InitEvent();
    void InitStateVars();

    void onEnter() override;

    // Plays timeline name with Start() at its end.
    void Show(const char* name);
    // The end of the start timeline: touches are accepted from now on.
    virtual void Start();
    // Plays the hide timeline; at its end the screen leaves its parent (see onHide).
    void Hide(HideCallback callback = nullptr);
    void onHide();

    bool CanStart() const { return m_isStarted; }
    bool isPlaying() const;
    bool isPlayingAnim(const char* name) const { return LayoutLayer::isPlayingAnim(name); }
    void SetStartAnim(const char* name) { m_startAnim = name ? name : ""; }
    void SetHideAnim(const char* name) { m_hideAnim = name ? name : ""; }
    const std::string& getStartAnim() const { return m_startAnim; }
    const std::string& getHideAnim() const { return m_hideAnim; }
    virtual void Pause() {}
    virtual void Resume() {}
    bool IsAlwayLive() const { return m_isAlwaysLive; }

    // The widget of that name under the root, looked up once and then kept.
    // Null (and not kept, so a widget added later is found) when there is none.
    engine::Widget* getWidgetFromLayoutRoot(const std::string& name);
    // The same, as a widget class; null when the widget is of another class.
    template <class T>
    T* getWidgetAs(const std::string& name) {
        return dynamic_cast<T*>(getWidgetFromLayoutRoot(name));
    }

    void setOnHiddenEvent(StateEvent event) { m_onHidden = std::move(event); }
    void setOnStartEvent(StateEvent event) { m_onStart = std::move(event); }

  protected:
    bool m_isStarted = false;
    std::string m_startAnim;
    std::string m_hideAnim;
    bool m_isAlwaysLive = false;
    HideCallback m_hideCallback;
    std::unordered_map<std::string, engine::RefPtr<engine::Widget>> m_widgetCache;
    StateEvent m_onHidden;
    StateEvent m_onStart;
};
