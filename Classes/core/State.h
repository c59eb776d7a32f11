#pragma once
#include <functional>
#include <string>

#include "engine/layer.h"
#include "engine/ui/widget.h"

// A simpler layout screen: an 800 by 480 layout with a start and a hide
// timeline. Screens and dialogs use cState; this one is kept for layouts that
// need nothing more.
class State : public engine::Layer {
  public:
    static State* create(const std::string& file);
    virtual bool init(const std::string& file);

    void onEnter() override;
    void hide(std::function<void()> callback);
    // Pauses and resumes every running action of the screen and its layout.
    void pauseActions();
    void resumeActions();

    bool isStarted() const { return m_isStarted; }
    void setStartAnim(const std::string& name) { m_startAnim = name; }
    void setHideAnim(const std::string& name) { m_hideAnim = name; }
    engine::Widget* getRootWidget() const { return m_rootWidget; }

  private:
    engine::Widget* m_rootWidget = nullptr;
    std::string m_layoutName;
    std::string m_startAnim = "show";
    std::string m_hideAnim = "hide";
    bool m_isStarted = false;
};
